// The neighbouring access operations that names and target look-ups call.
#include "access/CdNameSeam.h"

#include "common/DbMsg.h"

namespace Halvern::Tarvo::Db {

int SeamTargHistIdx(int* idx) {
  if (idx) *idx = -1;
  return DbErrLog(kDbErrNoService, "CdTargHistIdx");
}

int SeamGrpFindName(int, const char*, JsObjHandle* out) {
  if (out) *out = JsObjHandle{-1, nullptr, 0};
  return DbErrLog(kDbErrNoService, "CdGrpFindName");
}

int SeamTargViewFind(const char*, int* found) {
  if (found) *found = -1;
  return DbErrLog(kDbErrNoService, "CdTargTravViews");
}

}  // namespace Halvern::Tarvo::Db
