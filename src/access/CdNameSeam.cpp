// The neighbouring access operations that names and target look-ups call.
#include "access/CdNameSeam.h"

#include "access/CdTargMsg.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"

namespace Halvern::Tarvo::Db {

int SeamTargHistIdx(int* idx) { return CdTargHistIdx(idx); }

int SeamGrpFindName(int group, const char* name, JsObjHandle* out) {
  if (JgDbPickSearchCalls.grpFindName) return JgDbPickSearchCalls.grpFindName(group, name, out);
  if (out) *out = JsObjHandle{-1, nullptr, 0};
  return DbErrLog(kDbErrNoService, "CdGrpFindName");
}

int SeamTargViewFind(const char* name, int* found) {
  if (JgDbPickSearchCalls.targViewFind) return JgDbPickSearchCalls.targViewFind(name, found);
  if (found) *found = -1;
  return DbErrLog(kDbErrNoService, "CdTargTravViews");
}

}  // namespace Halvern::Tarvo::Db
