// Handlers that every object class shares.
#include "feature/CdObjCommon.h"

#include "access/CdObjMsg.h"
#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "pick/CdFilt.h"

using Halvern::Tarvo::Db::ObjMsgSend;

namespace {
// The pass in which objects that cannot tell their own hit leave it to the
// pick traversal.
constexpr int kDrawKindObjectPick = 8;
}  // namespace

int CdObjFiltFwdMsg(JsObjHandle* h, JsObjMsg* msg) {
  try {
    JsObjFilt* filt = msg ? reinterpret_cast<JsObjFilt*>(msg->arg1) : nullptr;
    JsObjMsg* carried = filt ? reinterpret_cast<JsObjMsg*>(filt->user) : nullptr;
    if (!h || !carried) return DbErrLog(kDbErrNullArg, "CdObjFiltFwdMsg");
    if (CdFiltObj(h, filt) != 0) return 0;
    return ObjMsgSend(h, carried);
  } catch (...) {
    return DbErrCaught("CdObjFiltFwdMsg");
  }
}

int CdObjCritPntDefault(JsObjHandle*, JsObjMsg* msg) {
  int* counter = msg ? reinterpret_cast<int*>(msg->arg1) : nullptr;
  double* point = msg ? reinterpret_cast<double*>(msg->arg2) : nullptr;
  if (!counter || !point) return DbErrLog(kDbErrNullArg, "CdObjCritPntDefault");
  if (*counter == 0) {
    point[0] = 0.0;
    point[1] = 0.0;
    point[2] = 0.0;
  } else {
    *counter = -1;
  }
  return 0;
}

namespace {
int DimAnswer(JsObjMsg* msg, int dim, const char* op) {
  int* out = msg ? reinterpret_cast<int*>(msg->arg2) : nullptr;
  if (!out) return DbErrLog(kDbErrNullArg, op);
  *out = dim;
  return 0;
}
}  // namespace

int CdObjDimAnswer2(JsObjHandle*, JsObjMsg* msg) { return DimAnswer(msg, 2, "CdObjDimAnswer2"); }
int CdObjDimAnswer3(JsObjHandle*, JsObjMsg* msg) { return DimAnswer(msg, 3, "CdObjDimAnswer3"); }

int CdClass14DispAnswer(JsObjHandle*, JsObjMsg*) { return 0; }

int CdClass14PickAnswer(JsObjHandle*, JsObjMsg*) {
  try {
    const YeDispPubVars* d = YeDispPubVars::get(nullptr);
    return d && d->drawKind == kDrawKindObjectPick ? kCdPickLeftToTraversal : 0;
  } catch (...) {
    // The answer is not a status: a failure answers 0, as outside the pick
    // pass.
    DbErrCaught("CdClass14PickAnswer");
    return 0;
  }
}
