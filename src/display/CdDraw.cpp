// Drawing and erasing single objects, the display message and the redraw.
#include "display/CdDraw.h"

#include "access/CdObjMsg.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "common/JsAttr.h"
#include "core/JkMem.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "display/CdSetWireAt.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kDrawOpDraw = 1;
constexpr int kDrawOpErase = 2;
constexpr int kAppRedraw = 107;

// The display message to h with the display's draw operation set to op for
// the call; the log flushed after.
int Pass(JsObjHandle* h, int op, const char* name) {
  try {
    if (!h) return DbErrLog(kDbErrNullArg, name);
    if (h->idx < 1) return 0;
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    const int saved = v->drawOp;
    v->drawOp = op;
    uint8_t out[8] = {};
    JsObjMsg m;
    CdDispObjInitMsg(&m, out);
    const int st = ObjMsgSend(h, &m);
    v->drawOp = saved;
    diFlushLog();
    return st;
  } catch (...) {
    return DbErrCaught(name);
  }
}
}  // namespace

void CdDispObjInitMsg(JsObjMsg* msg, void* out) {
  if (!msg) return;
  JsObjMsgInit(msg, kOmMethodDisp);
  msg->arg1 = reinterpret_cast<uintptr_t>(out);
}

int CdDraw(JsObjHandle* h) { return Pass(h, kDrawOpDraw, "CdDraw"); }

int CdDraw(int index) {
  JsObjHandle h{index, nullptr, 0};
  return CdDraw(&h);
}

int CdErase(JsObjHandle* h) { return Pass(h, kDrawOpErase, "CdErase"); }

int CdEraseGrpIdx(int group) {
  try {
    if (group < 1 || !JgOm) return 0;
    int count = 0;
    int* members = nullptr;
    if (OmDocGrpList(JgOm, JgOm->activeBin, group, &count, &members) != 0) return 1;
    int st = 0;
    for (int i = 0; i < count && st == 0; ++i) {
      JsObjHandle h{members[i], nullptr, 0};
      st = CdErase(&h);
    }
    JkMemFree(&members);
    return st;
  } catch (...) {
    return DbErrCaught("CdEraseGrpIdx");
  }
}

int CdDispRedraw() {
  try {
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    const int saved = v->redraw;
    v->redraw = 1;
    int st = 0;
    if (ApBaseFunc f = ApBaseGetFunction(ApBase(kAppRedraw))) st = ApBaseCast<int()>(f)();
    v->redraw = saved;
    return st;
  } catch (...) {
    return DbErrCaught("CdDispRedraw");
  }
}

int CdDispLim2(const double lim[4], const JsWireAt* at) {
  try {
    if (!lim) return DbErrLog(kDbErrNullArg, "CdDispLim2");
    if (at && CdSetWireAt) CdSetWireAt(at, 0);
    const double pts[10] = {lim[0], lim[2], lim[1], lim[2], lim[1], lim[3], lim[0], lim[3], lim[0], lim[2]};
    DiPlineRec rec{};
    rec.precision = 2;
    rec.count = 5;
    rec.points = pts;
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    if (!v->fn.polyline2) return 0;
    return v->fn.polyline2(0, &rec) == 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdDispLim2");
  }
}
