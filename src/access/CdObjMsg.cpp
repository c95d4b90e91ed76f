// Building the accessor message and delivering it to the current document's
// active bin.
#include "access/CdObjMsg.h"

#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"

namespace Halvern::Tarvo::Db {

void ObjMsgMake(JsObjMsg* m, uint32_t method, const void* arg1, const void* arg2) {
  JsObjMsgInit(m, method);
  m->arg1 = reinterpret_cast<uintptr_t>(arg1);
  m->arg2 = reinterpret_cast<uintptr_t>(arg2);
}

JsObjBin* ObjActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

int ObjMsgSend(JsObjHandle* h, JsObjMsg* m) { return OmDocObjMsg(JgOm, ObjActiveBin(), h, m); }

int ObjMsgSendOp(JsObjHandle* h, uint32_t method, const void* a1, const void* a2, const char* op) {
  try {
    if (!h) return DbErrLog(kDbErrNullArg, op);
    JsObjMsg m;
    ObjMsgMake(&m, method, a1, a2);
    return ObjMsgSend(h, &m);
  } catch (...) {
    return DbErrCaught(op);
  }
}

int ObjMsgFwdLinked(JsObjHandle* h, JsObjMsg* m) {
  if (!h || OmUpdHandle(h) != 0) return 1;
  const int next = h->obj->linkIdx;
  if (next < 1 || next == h->idx) return 0;
  JsObjHandle linked{next, nullptr, 0};
  return ObjMsgSend(&linked, m);
}

}  // namespace Halvern::Tarvo::Db
