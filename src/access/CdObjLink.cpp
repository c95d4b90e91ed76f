#include "access/CdObjLink.h"

#include "access/CdObjMsg.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr uint32_t kMethodParent = 33;
}  // namespace

int CdObjGetPar(JsObjHandle* h, JsObjHandle* parent) {
  try {
    if (!parent) return ObjNullArg("CdObjGetPar");
    *parent = JsObjHandle{-1, nullptr, 0};
    JsObjMsg m;
    ObjMsgMake(&m, kMethodParent, nullptr, parent);
    return ObjMsgSend(h, &m);
  } catch (...) {
    return 1;
  }
}
