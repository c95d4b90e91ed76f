// Blank and unblank requests over everything the active target holds
// (optionally one layer), recorded for undo and redrawn, the walks of the
// target's collections, and the blanking of a sketch's dimensions.
#include <cstdint>
#include <iterator>

#include "access/CdObjLink.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "base/ApBase.h"
#include "block/BlockHooks.h"
#include "block/CdBlank.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "disp/DispPubVars.h"
#include "disp/DispVbo.h"
#include "display/CdDispTrav.h"
#include "display/CdDraw.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmUndo.h"
#include "pick/CdFilt.h"
#include "pick/CdLayer.h"
#include "sketch/CdProf3Trav.h"
#include "sketch/CdProfTrav.h"

// Runs a blank or unblank request as one message carrying a filter, sent through the collections
// of the active target. CdBlankAll activates the target, opens a RequestScope, sets the global
// switches, sends the message through CdBlankTravTarg, and then records undo and redraws. The
// switches are globals that the walks and handlers read, so the scope has to exist before the
// first one changes. The dimension functions work on one given sketch and build their own message,
// without that scope.
int JgCdBlankWholeSheet = 0;

namespace {

constexpr int kApBlankBracket = 163;  // the application told a request starts (1) and ends (0)
constexpr int kApDimShown = 169;      // the application's test of a sketch dimension to show
constexpr int kLayerMax = 255;
constexpr int kLayerRead = 0;        // CdLayerFrozenVisible: read the entry
constexpr int kUndoShowLayer = -31;  // undo step: a layer's objects shown
constexpr int kUndoHideLayer = -30;  // undo step: a layer's objects blanked
constexpr uint8_t kFiltLayer = 7;    // filter codes besides CdBlank.h's: the layer,
constexpr uint8_t kFiltNotPmi = 98;  // the owner is no manufacturing-information entity

void App(int n, int arg) {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(n))) ApBaseCast<int(int)>(f)(arg);
}

// Runs the walks in table order and stops at the first non-zero status, so later collections are
// not visited after a failure.
int Walk(int (*const* walks)(JsObjHandle*, JsObjMsg*), int n, JsObjHandle* t, JsObjMsg* msg) {
  for (int k = 0; k < n; ++k) {
    if (int st = walks[k](t, msg)) return st;
  }
  return 0;
}

// The switches a request sets, put back on every way out once the target
// is active.
class RequestScope {
 public:
  explicit RequestScope(int noRedraw) : noRedraw_(noRedraw) {}
  // Covers early exits and exceptions: the flags tell which brackets are still open, so one
  // already closed by CloseEsc or CloseRedraw is not ended twice. JgNoUnblank goes to 0, not to an
  // earlier value.
  ~RequestScope() {
    if (redrawOpen_) {
      JgDispUpdOff = updOff_;
      JgCdLogDispOp = logOp_;
      CdRedrawEnd();
    }
    if (escOpen_) JkEscEnd();
    if (JgOm) JgOm->undoOn = undoOn_;
    JgNoUnblank = 0;
    App(kApBlankBracket, 0);
    JgCdBlankWholeSheet = whole_;
  }
  RequestScope(const RequestScope&) = delete;
  RequestScope& operator=(const RequestScope&) = delete;
  void OpenEsc() {
    JkEscStart(-1);
    escOpen_ = true;
  }
  void OpenRedraw() {
    if (noRedraw_) return;
    CdRedrawStart();
    redrawOpen_ = true;
    JgDispUpdOff = 1;
    JgCdLogDispOp = 0;
  }
  void CloseEsc() {
    if (escOpen_) JkEscEnd();
    escOpen_ = false;
  }
  // The closing redraw: the display switches back, a full redraw.
  void CloseRedraw() {
    if (!redrawOpen_) return;
    // The caller's display switches return before the redraw call, which would otherwise run with
    // updates still off.
    JgDispUpdOff = updOff_;
    JgCdLogDispOp = logOp_;
    if (YeDispPubVars* pv = YeDispPubVars::get(nullptr)) pv->redraw = 1;
    CdDispRedraw2();
    CdRedrawEnd();
    redrawOpen_ = false;
  }
  int32_t undoOn() const { return undoOn_; }

 private:
  int noRedraw_;
  // These initialisers take the caller's values at construction, so a switch changed before the
  // scope is built would be restored to the changed value.
  int updOff_ = JgDispUpdOff;
  int logOp_ = JgCdLogDispOp;
  int whole_ = JgCdBlankWholeSheet;
  int32_t undoOn_ = JgOm ? JgOm->undoOn : 0;
  bool escOpen_ = false;
  bool redrawOpen_ = false;
};

}  // namespace

int CdBlankTravTarg(int mode, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdBlankTravTarg");
  if (!JgTargObj || !JgOm || !JgOm->activeBin) return DbErrLog(kDbErrBadArg, "CdBlankTravTarg: no target");
  // The walks get a local copy, so what they write into the handle does not reach JgTargObj.
  JsObjHandle t = JgTargObj->handle;
  switch (JgTargObj->cls) {
    case kCdClsPart:
      if (!JgCdBlankCalls.partTrav) return DbErrLog(kDbErrNoService, "CdBlankTravTarg: CdPartBlankTrav");
      return JgCdBlankCalls.partTrav(&t, msg, mode);
    case kCdClsSketch: {
      static int (*const walks[])(JsObjHandle*, JsObjMsg*) = {
          CdProfTravDtm, CdProfTravGeom, CdProfTravDim, CdProfTravCons,  CdProfTravHat,
          CdProfTravTrc, CdProfTravText, CdProfTravSym, CdProfTravRdTxt, CdProfTravBlk};
      return Walk(walks, static_cast<int>(std::size(walks)), &t, msg);
    }
    case kCdClsSketch3: {
      static int (*const walks[])(JsObjHandle*, JsObjMsg*) = {CdProf3TravDtm, CdProf3TravGeom, CdProf3TravDim,
                                                              CdProf3TravCons, CdProf3TravPln};
      return Walk(walks, static_cast<int>(std::size(walks)), &t, msg);
    }
    case kCdClsSheet:
      if (!JgCdBlankCalls.sheetTrav) return DbErrLog(kDbErrNoService, "CdBlankTravTarg: sheet walk");
      return JgCdBlankCalls.sheetTrav(&t, msg, JgCdBlankWholeSheet);
    default: return OmDocNetMsg(JgOm, JgOm->activeBin, &t, msg);
  }
}

int CdBlankAll(int mode, int layer, int noRedraw) {
  try {
    const int whole = JgCdBlankWholeSheet;
    // Activation comes before the scope: on failure the application hears neither the start nor
    // the end of a request.
    if (CdTargActivate() != 0 || !JgTargObj || !JgOm) {
      JgCdBlankWholeSheet = whole;
      return 1;
    }
    RequestScope scope(noRedraw);
    App(kApBlankBracket, 1);
    const int cls = JgTargObj->cls;
    if (cls == kCdClsPart) JgNoUnblank = 1;
    // A layer is 0 to 255; anything else (an absent layer too) names none.
    const bool onLayer = layer >= 0 && layer <= kLayerMax;
    if ((onLayer || mode == -2 || mode == -3) && cls == kCdClsSheet) JgCdBlankWholeSheet = 1;
    JsObjFilt filt{};
    // The mode travels as a byte, so -1 becomes 255, -2 becomes 254 and -3 becomes 253.
    filt.nameNoCase = static_cast<uint8_t>(mode);
    if (onLayer) {
      filt.codes[0] = kFiltLayer;
      filt.layer = static_cast<uint8_t>(layer);
      if (mode != kCdBlankModeBlanked) JgOm->undoOn = 0;
    }
    JsObjMsg msg;
    JsObjMsgInit(&msg, kOmMethodBlank);
    // The message holds only the address of filt, which must therefore outlive the walk.
    msg.arg1 = reinterpret_cast<uintptr_t>(&filt);
    scope.OpenEsc();
    JgAsmVisChanged = 0;
    scope.OpenRedraw();
    int st = CdBlankTravTarg(mode, &msg);
    // Recording must be back before the next test, which reads undoOn and would otherwise see the
    // 0 set for a layer request.
    JgOm->undoOn = scope.undoOn();
    // OpenRedraw has set JgCdLogDispOp to 0, so under automatic play a request with a redraw
    // records no step; with noRedraw the caller's value decides.
    if (onLayer && mode != kCdBlankModeBlanked && JgOm->undoOn && (!JgCdPlayAuto || JgCdLogDispOp)) {
      int visible = 1;
      // A failed lookup counts as visible. Mode -2 on layer 5 thus records -31 with 5 unless the
      // entry reads hidden, which gives -30.
      if (mode == -2 && CdLayerFrozenVisible(layer, kLayerRead, nullptr, &visible) != 0) visible = 1;
      const bool show = mode == 1 || (mode == -2 && visible != 0);
      if (OmDocXnAddOp(JgOm, JgOm->activeBin, layer, show ? kUndoShowLayer : kUndoHideLayer) != 0) st = 1;
    }
    if (JgAsmVisChanged) {
      // The second path entry is the root when the path has at least two; otherwise the target
      // itself is.
      JsObjHandle root{JgTargObj->pathCount >= 2 ? JgTargObj->path[1] : JgTargObj->handle.idx, nullptr, 0};
      if (!JgCdBlankCalls.asmOwnAtRebuild) {
        DbErrLog(kDbErrNoService, "CdBlankAll: CdAssemblyCtxNetRebuildAssOwnAt");
      } else {
        JgCdBlankCalls.asmOwnAtRebuild(JgOm->activeBin, &root);
      }
    }
    scope.CloseEsc();
    // The buffers go before the closing redraw, so that it does not run over those filled before
    // the request.
    diVBOClearFile(OmFileName(kCdTargSlot));
    scope.CloseRedraw();
    return st;
  } catch (...) {
    return DbErrCaught("CdBlankAll");
  }
}

int CdProfUnblankDimCb(JsObjHandle* h, JsObjMsg*) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdProfUnblankDimCb");
  try {
    // The handle is refreshed before its object is read; anything but a dimension answers 0, which
    // is no failure to the walk.
    if (OmUpdHandle(h) != 0 || !h->obj || h->obj->classId != kCdClsDim) return 0;
    ApBaseFunc f = ApBaseGetFunction(ApBase(kApDimShown));
    if (!f) return 0;
    const int* label = OmLblPtr(h);
    const int lbl = label ? label[0] : -1;
    // The application accepts with 0; any other answer leaves the dimension as it is, also with
    // status 0.
    if (ApBaseCast<int(int, int, int)>(f)(CdObjParent(h->idx), -1, lbl) != 0) return 0;
    int changed = 0;
    return CdBlankUtil(h, 0, &changed);
  } catch (...) {
    return DbErrCaught("CdProfUnblankDimCb");
  }
}

int CdProfBlankDim(JsObjHandle* sketch, int mode) {
  if (!sketch) return DbErrLog(kDbErrNullArg, "CdProfBlankDim");
  try {
    if (OmUpdHandle(sketch) != 0 || !sketch->obj) return 1;
    const int cls = sketch->obj->classId;
    if (cls != kCdClsSketch && cls != kCdClsSketch3) return 1;
    auto dims = cls == kCdClsSketch ? CdProfTravDim : CdProf3TravDim;
    JsObjMsg msg;
    if (mode == 3) {
      JsObjMsgInit(&msg, kOmMethodTrav);
      // Mode 3 sends a traversal message with the callback in arg2 and no filter, so the callback
      // does its own class test.
      msg.arg2 = reinterpret_cast<uintptr_t>(&CdProfUnblankDimCb);
      return dims(sketch, &msg);
    }
    if (mode < 0 || mode > 2) return DbErrLog(kDbErrBadArg, "CdProfBlankDim: mode");
    JsObjFilt filt{};
    filt.all = 1;
    filt.cls = kCdClsDim;
    filt.codes[0] = kCdBlankFiltClass;
    filt.codes[1] = kFiltNotPmi;
    if (mode == 2) filt.codes[2] = kCdBlankFiltVar304;
    // Modes 1 and 2 both send 1, the unblank byte; only the third filter code tells them apart.
    // Mode 0 sends 0 with the first two codes.
    filt.nameNoCase = static_cast<uint8_t>(mode == 2 ? 1 : mode);
    JsObjMsgInit(&msg, kOmMethodBlank);
    msg.arg1 = reinterpret_cast<uintptr_t>(&filt);
    return dims(sketch, &msg);
  } catch (...) {
    return DbErrCaught("CdProfBlankDim");
  }
}
