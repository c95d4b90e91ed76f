// The neighbouring access operations that names and target look-ups call.
#include "access/CdNameSeam.h"

#include "access/CdObjMsg.h"
#include "common/DbMsg.h"
#include "core/JkId.h"

namespace Halvern::Tarvo::Db {

int SeamTargHistIdx(int* idx) {
  if (idx) *idx = -1;
  return DbErrLog(kDbErrNoService, "CdTargHistIdx");
}

int SeamGrpFindName(int, const char*, JsObjHandle* out) {
  if (out) *out = JsObjHandle{-1, nullptr, 0};
  return DbErrLog(kDbErrNoService, "CdGrpFindName");
}

// Message 15 asking for the identifier (word 2), the output unset first.
int SeamObjUid(JsObjHandle* h, JsUid* uid) {
  if (!h || !uid) return DbErrLog(kDbErrNullArg, "CdObjUid");
  JkIdMinusOne(uid);
  JsObjMsg m;
  ObjMsgMake(&m, 15, nullptr, uid);
  return ObjMsgSend(h, &m);
}

int SeamPartFtrByUid(JsObjHandle*, const JsUid*, JsObjHandle* out, char*) {
  if (out) *out = JsObjHandle{-1, nullptr, 0};
  return DbErrLog(kDbErrNoService, "CdPartFtrByUid");
}

int SeamObjReuse(int, int* idx) {
  if (idx) *idx = -1;
  return DbErrLog(kDbErrNoService, "CdObjReuse");
}

int SeamTargViewFind(const char*, int* found) {
  if (found) *found = -1;
  return DbErrLog(kDbErrNoService, "CdTargTravViews");
}

}  // namespace Halvern::Tarvo::Db
