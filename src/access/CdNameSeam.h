#pragma once
// The operations of the neighbouring access families (target traversals,
// groups) that names and target look-ups call, reached through this one
// place. Each fails with 1 and logs the missing service until it is bound
// to its operation. Internal to the library.
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db {

// The history group of the target's part (idx -1 first; 0 for a non-part).
int SeamTargHistIdx(int* idx);
// The member of group named name, {index or -1, null, 0}.
int SeamGrpFindName(int group, const char* name, JsObjHandle* out);
// The first view of the target named name (found -1 when none); a positive
// traversal status fails.
int SeamTargViewFind(const char* name, int* found);

}  // namespace Halvern::Tarvo::Db
