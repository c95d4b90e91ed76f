// Traversals of a root object by its class.
#include "access/CdObjTrav.h"

#include <initializer_list>

#include "access/CdTarg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmHandle.h"

namespace {

// The hooks in order; the first non-zero status ends.
int Chain(JsObjHandle* h, JsObjMsg* msg, std::initializer_list<JfDbTargTrav> hooks, const char* op) {
  for (JfDbTargTrav hook : hooks) {
    if (!hook) return DbErrLog(kDbErrBadArg, op);
    const int st = hook(h, msg);
    if (st != 0) return st;
  }
  return 0;
}

const JfDbTargTrav* Of(int cls) { return JgDbTargCalls.trav[cls]; }
}  // namespace

int CdObjTravEq(JsObjHandle* h, JsObjMsg* record) {
  try {
    if (!h || !record) return DbErrLog(kDbErrNullArg, "CdObjTravEq");
    if (OmUpdHandle(h) != 0) return 1;
    const char* op = "CdObjTravEq";
    switch (h->obj->classId) {
      case kCdClsSketch: return Chain(h, record, {Of(kDbTargSketch)[kDbTravEq]}, op);
      case kCdClsPart: {
        const JfDbTargTrav* p = Of(kDbTargPart);
        return Chain(h, record, {p[kDbTravEq], p[kDbTravHistObj], p[kDbTravHist]}, op);
      }
      case kCdClsSheet: {
        const JfDbTargTrav* s = Of(kDbTargSheet);
        return Chain(h, record, {s[kDbTravAllEq], s[kDbTravEq]}, op);
      }
      case kCdClsEqns: return Chain(h, record, {JgDbTargCalls.eqnsTravEq}, op);
      case kCdClsBlock2d: return Chain(h, record, {JgDbTargCalls.block2dTravEq}, op);
      default: return 0;
    }
  } catch (...) {
    return DbErrCaught("CdObjTravEq");
  }
}

int CdObjTravAssy(JsObjHandle* h, JsObjMsg* context) {
  try {
    if (!h) return DbErrLog(kDbErrNullArg, "CdObjTravAssy");
    if (OmUpdHandleErr(h) != 0) return 1;
    switch (h->obj->classId) {
      case kCdClsPart: return Chain(h, context, {Of(kDbTargPart)[kDbTravAssy]}, "CdObjTravAssy");
      case kCdClsAnim: return Chain(h, context, {Of(kDbTargAnim)[kDbTravAssy]}, "CdObjTravAssy");
      default: return 0;
    }
  } catch (...) {
    return DbErrCaught("CdObjTravAssy");
  }
}

int CdObjTravLyr(JsObjHandle* h, JsObjMsg* msg) {
  try {
    if (!h || !msg) return DbErrLog(kDbErrNullArg, "CdObjTravLyr");
    if (OmUpdHandle(h) != 0) return 1;
    switch (h->obj->classId) {
      case kCdClsPart: return Chain(h, msg, {Of(kDbTargPart)[kDbTravLyr]}, "CdObjTravLyr");
      case kCdClsSheet: return Chain(h, msg, {Of(kDbTargSheet)[kDbTravLyr]}, "CdObjTravLyr");
      case kCdClsAnim: return Chain(h, msg, {Of(kDbTargAnim)[kDbTravLyr]}, "CdObjTravLyr");
      default: return 0;
    }
  } catch (...) {
    return DbErrCaught("CdObjTravLyr");
  }
}
