#pragma once
// What the break operations share (internal): the members of a group of
// the active bin, its head left out.
#include <vector>

#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"

namespace cdv3brk {

inline std::vector<int> Members(int group) {
  int n = 0;
  int* m = nullptr;
  std::vector<int> out;
  if (group >= 1 && JgOm && OmDocGrpList(JgOm, JgOm->activeBin, group, &n, &m) == 0 && m)
    for (int k = 0; k < n; ++k)
      if (m[k] != group) out.push_back(m[k]);  // the ring holds its head
  JkMemFree(&m);
  return out;
}

}  // namespace cdv3brk
