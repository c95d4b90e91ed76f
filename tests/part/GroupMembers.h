#pragma once
// The members of an object group in ring order, for the part tests.
#include <vector>

#include "core/JkMem.h"
#include "om/OmGrp.h"

// Members of the group whose first member is group, in ring order (none
// for a group below 1 or one that cannot be listed).
inline std::vector<int> GroupMembers(JsObjDoc* doc, JsObjBin* bin, int group) {
  std::vector<int> out;
  int n = 0;
  int* arr = nullptr;
  if (group < 1 || OmDocGrpList(doc, bin, group, &n, &arr) != 0) return out;
  out.assign(arr, arr + n);
  JkMemFree(reinterpret_cast<void**>(&arr));
  return out;
}
