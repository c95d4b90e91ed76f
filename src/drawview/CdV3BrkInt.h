#pragma once
// What the break operations share (internal): the members of a group of
// the active bin, its head left out, and the run of an operation in the
// drawing root's bin.
#include <vector>

#include "access/ActiveSlotScope.h"
#include "common/DbMsg.h"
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

// f() with the drawing root's bin (slot 4) current, put back on every
// path; a throw is caught and logged as op's.
template <class F>
int InRoot(const char* op, F f) {
  try {
    Halvern::Tarvo::Db::ActiveSlotScope root(4);
    if (root.status() != 0) return DbErrLog(kDbErrBadArg, op);
    return f();
  } catch (...) {
    return DbErrCaught(op);
  }
}

}  // namespace cdv3brk
