// Drawing a picked object in a highlight mode: the pick list and the
// object's highlight counter kept in step, the host told, the state of the
// drawing put back on every way out.
#include "display/CdPickDisp.h"

#include <cstdint>
#include <initializer_list>

#include "access/CdAsmCtx.h"
#include "access/CdMatrix.h"
#include "access/CdObjClass.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "disp/DispShader.h"
#include "display/CdDispAttrSet.h"
#include "display/CdDispTrav.h"
#include "display/CdDrawPasses.h"
#include "display/CdObjDisp.h"
#include "display/CdPickHiliteList.h"
#include "display/CdPickListEdit.h"
#include "display/CdPickPathDisp.h"
#include "display/CdPickStdPath.h"
#include "display/DisplayHooks.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "pick/CdPickPathCvt.h"
#include "pick/CdPickState.h"
#include "pick/JsPickPath.h"

using namespace Halvern::Tarvo::Db;

namespace {

// Draws the object at the end of a pick path in a highlight mode and keeps the pick list and the
// object's highlight counter in step with it. CdPickDisp only builds the colour; CdPickDispCol
// guards the call and passes on to Body, which activates the path, resolves the object, updates
// counter and list, and then lets Draw choose between echo, highlight, erase and plain draw. Much
// of the changed state sits in globals and display variables held by scope objects, so their order
// of declaration decides the order in which it is put back.
constexpr int kHostBegin = 110;     // before a pick is drawn (with 6)
constexpr int kHostEnd = 111;       // after it
constexpr int kHostEcho = 230;      // the host's own echo (with 2)
constexpr int kHostSheetObj = 173;  // a class-144 object on a sheet (object, on)
constexpr int kHostDrawn = 222;     // an object drawn highlighted
constexpr int kHostPlan = 226;      // unhighlighted on a drawing plan (object, -1)
constexpr int kHostBeginArg = 6;
constexpr int kHostEchoArg = 2;
constexpr int kClsSheetObj = 144;
constexpr int kClsDatum = 84;
constexpr int kSectionEcho = 3;
constexpr int kDrawOpDraw = 1;
constexpr int kDrawOpErase = 2;
constexpr int kUnhighlightArg = -1;
// Classes that draw their own highlight (beside the curves): in modes 2, 3
// and 20 only the host is told.
constexpr int kSelfHilite[] = {48, 41, 42, 43, 46, 95, 77, 88, 89, 70, 87, 76, 144, 126, 85, 111, 83, 451, 123, 86};
// Classes for which modes 3 and 20 only tell the host.
constexpr int kSelfClear[] = {98, 193};

bool In(int v, std::initializer_list<int> set) {
  for (int s : set) {
    if (s == v) return true;
  }
  return false;
}

template <size_t N>
bool In(int v, const int (&set)[N]) {
  for (int s : set) {
    if (s == v) return true;
  }
  return false;
}

// The host functions are optional: when the look-up gives none the call is skipped, and the answer
// of one that exists is ignored. The cast fixes the signature, hence one helper for each argument
// list.
void Host(int n, int arg) {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(n))) ApBaseCast<int(int)>(f)(arg);
}
void HostEnd() {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(kHostEnd))) ApBaseCast<int()>(f)();
}
void HostObj(int n, JsObjHandle* h) {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(n))) ApBaseCast<int(JsObjHandle*)>(f)(h);
}
void HostObjArg(int n, JsObjHandle* h, int arg) {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(n))) ApBaseCast<int(JsObjHandle*, int)>(f)(h, arg);
}

// What the call changes around it, put back on every way out (the last
// steps of the drawing).
class Keep {
 public:
  explicit Keep(YeDispPubVars* v) : v_(v), align_(JgCdAlignState), std_(JgCdStdDispPpath) {
    if (v_) {
      pathCount_ = v_->hiPathCount;
      for (int i = 0; i < kJsPickPathMax; ++i) path_[i] = v_->hiPath[i];
    }
    // Comes after all the copies are taken, so a change the host makes to these values during its
    // function is undone as well.
    Host(kHostBegin, kHostBeginArg);
  }
  ~Keep() {
    HostEnd();
    // The alignment state must be back before diShdrSetAlign runs below, the same set-then-call
    // order as in PathState.
    JgCdAlignState = align_;
    if (v_) v_->hiObject = 0;
    if (JgAsAlnColorCode) diShdrSetAlign();
    if (v_) {
      v_->hiPathCount = pathCount_;
      for (int i = 0; i < kJsPickPathMax; ++i) v_->hiPath[i] = path_[i];
    }
    JgCdStdDispPpath = std_;
  }
  Keep(const Keep&) = delete;
  Keep& operator=(const Keep&) = delete;

 private:
  YeDispPubVars* v_;
  JsCdAlignState align_;
  JsPickPath std_;
  int32_t pathCount_ = 0;
  int32_t path_[kJsPickPathMax] = {};
};

// The render mode and display attribute the path brought, undone when the
// drawing ends.
class PathState {
 public:
  // The flag is remembered as it was on entry, so the destructor resets the render mode exactly
  // when the constructor set it, even if the display's flag changes during the draw.
  PathState(YeDispPubVars* v, int count, const int* words) : compRender_(v && v->compRender) {
    if (compRender_) CdPickPathDispModeSet(1, count, words);
    if (JgAsAlnColorCode) {
      JgCdAlignState.state = CdPickTargLevelSet(count, words);
      diShdrSetAlign();
    }
    // Only an answer of 1 counts as an override to undo; after any other answer the destructor
    // leaves the display attribute alone.
    over_ = CdPickPathEnter(count, words) == 1;
  }
  ~PathState() {
    if (compRender_) CdPickPathDispModeReset();
    if (over_) CdDispAttrSet(nullptr);
  }
  PathState(const PathState&) = delete;
  PathState& operator=(const PathState&) = delete;

 private:
  bool compRender_;
  bool over_ = false;
};

// Two picks take a counter of 0 to 99999 and then 100000; two unpicks take it back to 99999 and
// then 0. The mark itself therefore stands for one highlight, and values below it never build up.
// Modes other than 1, 2 and 3 leave the counter as it is.
void Counter(JsObjHandle* h, int mode) {
  int32_t& c = h->obj->procIdx;
  if (mode == kCdPickDispPick) {
    c = c < kCdPickHiliteMark ? kCdPickHiliteMark : c + 1;
  } else if (mode == kCdPickDispUnpick) {
    c = c < kCdPickHiliteMark + 1 ? 0 : c - 1;
  } else if (mode == kCdPickDispClear) {
    c = 0;
  }
}

void PickList(int count, const int* words, int mode, int cls, int colour) {
  if (In(mode, {kCdPickDispPick, kCdPickDispAdd, kCdPickDispAdd2})) {
    // The colour is split as unsigned: 0x01FF8040 gives colour 0xFF8040 and depth flag 1. Shifting
    // the signed int instead could give a negative flag for a top byte of 0x80 or more.
    CdPickListAdd(count, words, cls, static_cast<int>(static_cast<uint32_t>(colour) & 0xFFFFFFu),
                  static_cast<int>(static_cast<uint32_t>(colour) >> 24));
  } else if (In(mode, {kCdPickDispUnpick, kCdPickDispClear, kCdPickDispRemove})) {
    CdPickListDel(count, words);
  }
}

// On a sheet: the nearest drawing view before the object on the path that
// is no definition view and holds no picked objects has its display
// limits added (the path up to it activated, then the object's again).
void SheetViewLimits(int count, const int* words) {
  if (!JgCdPickDispCalls.view3DispLimAdd) return;
  // The search runs from the word before the object towards the root and stops short of word 0,
  // which holds the kind of path. With four words it looks at word 2, then word 1.
  for (int k = count - 2; k >= 1; --k) {
    // The class look-up needs the path to end at the view, so it gets k + 1 words; the activation
    // further down gets k, the words in front of the view.
    if (CdPickPathClass(k + 1, words) != kCdClsView) continue;
    const int view = words[k];
    if (JgCdPickListCalls.v3IsDefn && JgCdPickListCalls.v3IsDefn(view) != 0) continue;
    if (CdPickListHasId(view) != 0) continue;
    if (CdPickPathActForDisplay(k, words) == 0) {
      JsObjHandle vh{view, nullptr, 0};
      JgCdPickDispCalls.view3DispLimAdd(&vh);
    }
    // The search ends at the first view that qualifies, even when the path to it could not be
    // activated and no limits were added.
    break;
  }
  // The class look-ups walked shorter paths: the object's own again.
  CdPickPathActForDisplay(count - 1, words);
}

void DrawHighlighted(YeDispPubVars* v, JsObjHandle* h, int count, const int* words, int mode, int cls) {
  // These modes take a highlight away. For a curve or a listed class the host echo replaces the
  // draw, and the return comes before any display variable is touched.
  const bool self =
      (CdObjIsCrv(cls) || In(cls, kSelfHilite)) && In(mode, {kCdPickDispUnpick, kCdPickDispClear, kCdPickDispRemove});
  const bool selfClear = In(cls, kSelfClear) && In(mode, {kCdPickDispClear, kCdPickDispRemove});
  if (self || selfClear) {
    Host(kHostEcho, kHostEchoArg);
    return;
  }
  // Read before CdObjSetDispAll so that the last step can put the earlier value back.
  const int allSub = JgCdDispAllSubObj;
  const bool sheet = CdTargIsSheet() != 0;
  CdObjSetDispAll(h);
  v->drawOp = kDrawOpDraw;
  JgCdActHighLightFlag = mode;
  if (mode == kCdPickDispAdd || mode == kCdPickDispAdd2) JgCdActHighLightLvl = 1;
  v->hilite = 1;
  if (sheet && cls != kCdClsView && count >= 3 && words) SheetViewLimits(count, words);
  int pushed = 0;
  if (cls == kClsDatum && JgCdPickListCalls.dimMatPush) JgCdPickListCalls.dimMatPush(h, &pushed);
  // While a dynamic section is enabled the object is drawn only in section mode 3, yet the host is
  // still told about it below.
  if (!DynSection::isEnabled() || v->dynSection.mode == kSectionEcho) CdDrawObjDepth(h, JgCdHiDepth);
  v->hilite = 0;
  HostObj(kHostDrawn, h);
  // dimMatPush reports through pushed whether a matrix went on the stack; popping without that
  // would remove a matrix belonging to the caller.
  if (pushed) CdPopMat();
  // Class 144 is also in kSelfHilite, so modes 2, 3 and 20 have returned by now; the 0 is sent for
  // mode -2, the 1 for modes 4, 10 and 50.
  if (sheet && cls == kClsSheetObj)
    HostObjArg(kHostSheetObj, h, In(mode, {kCdPickDispAdd, kCdPickDispAdd2, kCdPickDispHiList}) ? 1 : 0);
  JgCdActHighLightLvl = 0;
  JgCdActHighLightFlag = 0;
  JgCdDispAllSubObj = allSub;
}

void Draw(YeDispPubVars* v, JsObjHandle* h, int count, const int* words, int mode, int cls) {
  // Picking and leaving the highlight list draw nothing here; the host's echo does the showing.
  if (mode == kCdPickDispPick || mode == kCdPickDispHiListOff) {
    Host(kHostEcho, kHostEchoArg);
    if (CdTargIsSheet() && cls == kClsSheetObj) HostObjArg(kHostSheetObj, h, mode == kCdPickDispPick ? 1 : 0);
  } else if (In(mode, {-2, kCdPickDispUnpick, kCdPickDispClear, kCdPickDispAdd, kCdPickDispAdd2, kCdPickDispRemove,
                       kCdPickDispHiList})) {
    DrawHighlighted(v, h, count, words, mode, cls);
  } else if (mode == kCdPickDispErase) {
    const int32_t op = v->drawOp;
    v->drawOp = kDrawOpErase;
    CdObjDisp(h, JgCdHiDepth);
    v->drawOp = op;
    JgCdDispAllSubObj = 0;
  } else {
    // Modes without a branch of their own, such as 0, end here: drawn with the highlight flag on,
    // but without the highlight mode and level that DrawHighlighted sets.
    CdObjSetDispAll(h);
    const int32_t op = v->drawOp;
    const uint8_t hilite = v->hilite;
    v->drawOp = kDrawOpDraw;
    v->hilite = 1;
    CdDrawObjDepth(h, JgCdHiDepth);
    v->hilite = hilite;
    v->drawOp = op;
  }
  diFlushLog();
}

int Body(YeDispPubVars* v, int count, const int* words, int mode, int noDraw, int unhighlight, int colour) {
  // Without words, count is an object index and may be any size, so the length limits apply only
  // when there is a path.
  if (words && count > kJsPickPathMax) return DbErrLog(kDbErrBadArg, "CdPickDispCol");
  if (words && count < 2) return 0;  // a path without an object
  JK::AssyCtx::JkAssemCtxFork fork;
  PathState state(v, count, words);
  int obj = count;
  // Stays empty for a path rooted elsewhere, such as one in the global bin; its count of 0 then
  // keeps the context matrices below from being pushed.
  JsPickPath stdPrefix{};
  if (words) {
    if (CdPickPathActForDisplay(count - 1, words) != 0) return 0;
    obj = words[count - 1];
    if (words[0] == kCdPathTarget || words[0] == kCdPathAbsolute) {
      stdPrefix = CdPickStdDispPath(count, words);
      JgCdStdDispPpath = stdPrefix;
    }
  }
  v->hiObject = obj;
  const int cls = JgOm && JgOm->activeBin ? OmBinObjClassIdx(JgOm->activeBin, obj) : -1;
  int pushed = 0;
  // A component gets the prefix as the display's highlighted path, while other objects get it as
  // matrices on the stack, and not when the target is a plan.
  if (cls == kCdClsComp) {
    v->hiPathCount = stdPrefix.count;
    for (int i = 0; i < stdPrefix.count; ++i) v->hiPath[i] = stdPrefix.ent[i];
  } else if (!CdTargIsPlan() && JgCdPickDispCalls.ctxMovePush && stdPrefix.count > 0) {
    pushed = JgCdPickDispCalls.ctxMovePush(&stdPrefix);
  }
  // Declared after state and fork, so it is destroyed first: the matrices come off before the
  // render mode and the assembly context are undone, also on the early return below.
  struct Pop {
    int n;
    ~Pop() {
      for (; n > 0; --n) CdPopMat();
    }
  } pop{pushed};
  JsObjHandle h{obj, nullptr, 0};
  // Must come before Counter, which writes through h.obj.
  if (OmUpdHandleErr(&h) != 0 || !h.obj) return 0;
  Counter(&h, mode);
  PickList(count, words, mode, cls, colour);
  // Counter and list are already updated, so noDraw or a target without graphics suppresses only
  // the picture.
  if (!noDraw && CdTargHasGraphics()) Draw(v, &h, count, words, mode, cls);
  if (unhighlight) {
    CdPickHiList(&h, kUnhighlightArg);
    if (CdTargIsPlan()) HostObjArg(kHostPlan, &h, kUnhighlightArg);
  }
  return 0;
}

}  // namespace

int CdPickDispCol(int count, const int* words, int mode, int noDraw, int unhighlight, int colour) {
  try {
    if (JgDispUpdOff) return 0;
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    if (!v) return 0;
    // Built after the two quiet returns and before the count check, so the host's 110 and 111 stay
    // paired even for an empty path. It lies inside the try, so the state is back before the catch
    // logs.
    Keep keep(v);
    if (count < 1) return 0;
    return Body(v, count, words, mode, noDraw, unhighlight, colour);
  } catch (...) {
    return DbErrCaught("CdPickDispCol");
  }
}

int CdPickDisp(int count, const int* words, int mode, int noDraw, int unhighlight, int colourTop) {
  const uint32_t rgb = static_cast<uint32_t>(JgColorEnv.pickList.r) |
                       static_cast<uint32_t>(JgColorEnv.pickList.g) << 8 |
                       static_cast<uint32_t>(JgColorEnv.pickList.b) << 16;
  // Red is the lowest byte: r 255, g 128, b 0 gives 0x0080FF. Only the top byte of colourTop
  // counts; 0x01000000 makes the entry's depth flag 1.
  const uint32_t colour = rgb | (static_cast<uint32_t>(colourTop) & 0xFF000000u);
  return CdPickDispCol(count, words, mode, noDraw, unhighlight, static_cast<int>(colour));
}
