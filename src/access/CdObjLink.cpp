// Links between objects: the parent, through method 33.
#include "access/CdObjLink.h"

#include "access/CdObjMsg.h"
#include "common/DbMsg.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr uint32_t kMethodParent = 33;
}  // namespace

int CdObjGetPar(JsObjHandle* h, JsObjHandle* parent) {
  try {
    if (!parent) return DbErrLog(kDbErrNullArg, "CdObjGetPar");
    *parent = JsObjHandle{-1, nullptr, 0};
    JsObjMsg m;
    ObjMsgMake(&m, kMethodParent, nullptr, parent);
    return ObjMsgSend(h, &m);
  } catch (...) {
    return DbErrCaught("CdObjGetPar");
  }
}
