// Drawing and erasing single objects and groups, the display messages,
// the redraw-operation log and the host's repaint.
#include "display/CdDraw.h"

#include "access/CdObjMsg.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "access/CdVersion.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "common/JsAttr.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispShader.h"
#include "disp/DispSetup.h"
#include "display/CdDispRndr.h"
#include "display/CdDispState.h"
#include "display/CdGroupVbo.h"
#include "display/CdDispTrav.h"
#include "display/CdDrawPasses.h"
#include "display/CdSetWireAt.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmUndo.h"
#include "pick/CdGroup.h"
#include "pick/CdPickState.h"

using namespace Halvern::Tarvo::Db;

// Turns requests to draw, erase or repaint into render passes, group messages and host calls.
// Single objects go through DrawOrErase, which logs the operation, stops if display updates are
// off, and otherwise has Pass run the render passes. Groups are erased through CdGrpDisp, and
// display messages are chosen by CdDispObjInitMsg and sent by CdDispObjMsg. The display's public
// variables are the shared state: a draw operation or redraw flag is set there for one call and
// then put back.
int JgDispEscape = 0;
int JgInRedraw = 0;
int Jg3DInitRotateCenter = 0;

namespace {
constexpr int kDrawOpDraw = 1;
constexpr int kDrawOpErase = 2;
constexpr int kRenderWire = 1;
constexpr int kOutputNoVbo = 5;
constexpr int kHostRedraw = 107;
constexpr int kHostRotateAsk = 66;
constexpr int kHostRotateSet = 194;
constexpr int kFiltEchoContext = 17;
constexpr int kGrpAnsweredStop = -1;

// The redraw operation code logged into the transaction while the object
// manager records one and the log switch is on.
void LogOp(int index, int code) {
  if (!JgCdLogDispOp || !JgOm || !JgOm->undoOn) return;
  OmDocXnAddOp(JgOm, JgOm->activeBin, index, code);
}

// The render passes for h with the display's draw operation set to op for
// the call; the log flushed after.
int Pass(JsObjHandle* h, int op) {
  YeDispPubVars* v = YeDispPubVars::get(nullptr);
  // The operation is kept and put back so that a pass started during another one leaves the outer
  // operation in force when it returns.
  const int saved = v->drawOp;
  v->drawOp = op;
  const int st = CdDrawObj(h);
  v->drawOp = saved;
  diFlushLog();
  return st;
}

// Draw or erase: logged, then (with display updates on) passed.
int DrawOrErase(JsObjHandle* h, int op, int code, bool wireOnly, const char* name) {
  try {
    if (!h) return DbErrLog(kDbErrNullArg, name);
    // Drawing an index below 1 is a quiet 0 that is not logged either. Erasing has no such test
    // here, which is why CdEraseIdx makes its own.
    if (op == kDrawOpDraw && h->idx < 1) return 0;
    LogOp(h->idx, code);
    if (JgDispUpdOff) return 0;
    // Comes after the log entry, so a wire draw is recorded even when the mode in force is not 1
    // and nothing is drawn.
    if (wireOnly && CdDispRndrIs(kRenderWire) == 0) return 0;
    return Pass(h, op);
  } catch (...) {
    return DbErrCaught(name);
  }
}

// Relies on the numeric order of the message codes: whatever lies from the faces code to the edges
// code counts as a display message.
bool IsDispMsg(uint32_t m) { return m == kOmMethodDisp || (m >= kCdDispMsgFaces && m <= kCdDispMsgEdges); }

int HostRedraw() {
  // A repaint asked for during a redraw is dropped, not queued, which keeps the host from being
  // called again from inside its own repaint.
  if (JgDispUpdOff || JgInRedraw) return 0;
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(kHostRedraw))) return ApBaseCast<int()>(f)();
  return 0;
}
}  // namespace

void CdDispObjInitMsg(JsObjMsg* msg, void* arg) {
  if (!msg) return;
  const YeDispPubVars* v = YeDispPubVars::get(nullptr);
  const int ctx = v->drawContext;
  uint32_t method = kOmMethodDisp;
  // Must be tested before the context list, which also holds 17. In context 17 with filtEcho and
  // skipFilter set the edges message is chosen; with filtEcho 0 the context message is. The phase
  // counts only outside the listed contexts, and a phase other than 1 to 3 keeps the plain display
  // message.
  if (v->filtEcho != 0 && (v->skipFilter != 0 || v->filter2 != 0) && ctx == kFiltEchoContext) {
    method = kCdDispMsgEdges;
  } else if (ctx == 7 || ctx == 9 || ctx == 11 || ctx == kFiltEchoContext) {
    method = kCdDispMsgContext;
  } else if (v->msgPhase == 1) {
    method = kCdDispMsgFaces;
  } else if (v->msgPhase == 2) {
    method = kCdDispMsgEdges;
  } else if (v->msgPhase == 3) {
    method = kCdDispMsgColour;
  }
  JsObjMsgInit(msg, method);
  msg->arg1 = reinterpret_cast<uintptr_t>(arg);
}

int CdDispObjMsg(int group, const JsObjMsg* msg) {
  try {
    if (group < 1 || !msg || !JgOm) return 0;
    const YeDispPubVars* v = YeDispPubVars::get(nullptr);
    // A pick rules out the instanced buffer unless drawKind is set: pickMode 1 with drawKind 0
    // sends the message to the members.
    const bool instOk = !JgPrintActive && v->outputMode != kOutputNoVbo && (v->pickMode <= 0 || v->drawKind != 0);
    if (IsDispMsg(msg->method) && instOk && CdGrpInstDraw(group) == 0) return 0;
    // The send takes a message it may write to, so it gets a copy and the caller can use the same
    // message for the next group.
    JsObjMsg copy = *msg;
    return OmDocGrpMsgIdx(JgOm, JgOm->activeBin, group, &copy) == kGrpAnsweredStop ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdDispObjMsg");
  }
}

int CdDraw(JsObjHandle* h) { return DrawOrErase(h, kDrawOpDraw, kCdLogDraw, false, "CdDraw"); }

int CdDraw(int index) {
  JsObjHandle h{index, nullptr, 0};
  return CdDraw(&h);
}

int CdErase(JsObjHandle* h) { return DrawOrErase(h, kDrawOpErase, kCdLogErase, false, "CdErase"); }

int CdDrawWire(JsObjHandle* h) { return DrawOrErase(h, kDrawOpDraw, kCdLogDraw, true, "CdDrawWire"); }

int CdEraseIdx(int index) {
  if (index < 1) return 0;
  JsObjHandle h{index, nullptr, 0};
  return CdErase(&h);
}

int CdEraseGrp(JsObjHandle* h) {
  try {
    if (!h) return DbErrLog(kDbErrNullArg, "CdEraseGrp");
    LogOp(h->idx, kCdLogEraseGrp);
    if (JgDispUpdOff) return 0;
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    // Same save and restore as in Pass, but around the group display call.
    const int saved = v->drawOp;
    v->drawOp = kDrawOpErase;
    const int st = CdGrpDisp(h->idx, 0);
    v->drawOp = saved;
    diFlushLog();
    return st;
  } catch (...) {
    return DbErrCaught("CdEraseGrp");
  }
}

int CdEraseGrpIdx(int group) {
  if (group < 1) return 0;
  JsObjHandle h{group, nullptr, 0};
  return CdEraseGrp(&h);
}

int CdRedrawStart() {
  // Index -1 is logged because the entry belongs to no object; it opens the stretch that
  // CdRedrawEnd closes.
  LogOp(-1, kCdLogRedrawStart);
  return 0;
}

int CdRedrawEnd() {
  LogOp(-1, kCdLogRedrawEnd);
  return 0;
}

int CdDispRedraw() {
  try {
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    const int saved = v->redraw;
    v->redraw = 1;
    const int st = HostRedraw();
    ApBaseFunc ask = ApBaseGetFunction(ApBase(kHostRotateAsk));
    // The host is asked at each redraw, but the centre is set only while Jg3DInitRotateCenter is
    // 0, and the flag is raised afterwards so later redraws leave the centre alone.
    if (ask && ApBaseCast<int()>(ask)() != 0 && Jg3DInitRotateCenter == 0 && CdTargAct_NoErr() == 0 &&
        MacQaIsRunning() == 0) {
      if (ApBaseFunc set = ApBaseGetFunction(ApBase(kHostRotateSet))) ApBaseCast<int()>(set)();
      Jg3DInitRotateCenter = 1;
    }
    v->redraw = saved;
    return st;
  } catch (...) {
    return DbErrCaught("CdDispRedraw");
  }
}

int CdDispRedraw2() {
  try {
    return HostRedraw();
  } catch (...) {
    return DbErrCaught("CdDispRedraw2");
  }
}

int CdDispShdrAlignSet(int value) {
  if (!JgTargObj || CdTargIdx() < 1) return 1;
  const int n = JgTargObj->pathCount;
  if (n > kJsPickPathMax) return 0;
  // Leaves out the last entry, so components under the same parent match: for a target path of 3,
  // 8, 5 only 3 and 8 are compared, and a path of one entry passes without a comparison.
  for (int i = 0; i + 1 < n; ++i) {
    if (JgTargObj->path[i] != JgCdCompRenderPpath.ent[i]) return 0;
  }
  // The second byte wins when it is not 0: 0x0302 gives state 3, while 0x0002 has nothing there
  // and is stored whole as 2.
  const int bits = (value >> 8) & 0xFF;
  JgCdAlignState.state = bits != 0 ? bits : value;
  diShdrSetAlign();
  return 1;
}

int CdDispLim2(const double lim[4], const JsWireAt* at) {
  try {
    if (!lim) return DbErrLog(kDbErrNullArg, "CdDispLim2");
    if (at && CdSetWireAt) CdSetWireAt(at, 0);
    // The limits are low and high of the first coordinate, then of the second. {0, 4, 0, 3} gives
    // (0,0), (4,0), (4,3), (0,3) and (0,0) again; the repeated fifth point closes the outline.
    const double pts[10] = {lim[0], lim[2], lim[1], lim[2], lim[1], lim[3], lim[0], lim[3], lim[0], lim[2]};
    DiPlineRec rec{};
    rec.precision = 2;
    rec.count = 5;
    // The record only points at the local array, so it must not be used after this function
    // returns.
    rec.points = pts;
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    if (!v->fn.polyline2) return 0;
    // Turns the status round: 0 from the callback becomes 1 and other values become 0, which is
    // also the answer when no callback is set.
    return v->fn.polyline2(0, &rec) == 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdDispLim2");
  }
}
