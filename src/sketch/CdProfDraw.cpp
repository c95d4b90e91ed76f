// The 2D sketch drawn, picked, searched by name and label, and boxed: the
// members offered group by group under the sketch's placement, with the
// editor's drawing switches saved and put back on every path.
#include <cstring>
#include <initializer_list>

#include "access/CdMatrix.h"
#include "access/CdObjMat.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "access/CdVersion.h"
#include "access/CdXform.h"
#include "feature/CdPrfOpenVer.h"
#include "sketch/CdCns2Icon.h"
#include "entity/CdPointMsg.h"
#include "sketch/CdProfMsgInt.h"
#include "sketch/CdSketchMsg.h"
#include "common/DbCallbacks.h"
#include "curve/CurveHooks.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispAttr.h"
#include "display/CdDispAxes.h"
#include "display/CdDispGrid.h"
#include "display/CdDispRndr.h"
#include "display/CdDispState.h"
#include "display/CdDraw.h"
#include "display/CdMatPush.h"
#include "display/CdSetWireAt.h"
#include "display/CdTargLimits.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "om/OmMethods.h"
#include "pick/CdPickName.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "pick/CdLayer.h"
#include "pick/CdPickTravUtil.h"
#include "sketch/CnsState.h"

using namespace Halvern::Tarvo::Db::ProfMsg;
namespace PointMsg = Halvern::Tarvo::Db::PointMsg;

namespace {

constexpr int kModeEref = 254;         // display mode of reference geometry drawn while shown
constexpr int kRenderNoPicture = 16;   // the render word under which no background is drawn
constexpr int kGreyCode = 7;           // colour code of a greyed sketch's curves
constexpr int kGreyPointCode = 14;     // ... and of its points
constexpr int kHostCommandTest = 59;   // the host's command test (a command name)
constexpr int kHostCnsStatus = 185;    // the constraint status is shown
constexpr int kHostOverlap = 201;      // the overlap is shown
constexpr int kPickHit = 99999;        // the answer of a hit
constexpr int kVersionBoxMode = 1501;  // the box of mode 1 from this version on
constexpr int kTableTrav = 1;          // the pick record's group traversal table
constexpr int kTablePick = 2;          // the pick record's pickable table
constexpr int kFiltCns = 98, kFiltDtm = 95, kFiltTrc = 133, kFiltObj = 1, kFiltGeom = 69, kFiltTac = 185,
              kFiltBlk = 198, kFiltHat = 111, kFiltDim = 77, kFiltTxt = 76, kFiltSym = 123;
constexpr int kBoxFilterAll = 4;        // a box filter that takes hidden sketches too
constexpr uint8_t kStateNoDisp = 0x04;  // state bit 2: a view's sketch keeps its own attribute
constexpr int kLblDimTag = -77;         // a searched label of a dimension

// The mode byte is read as signed, so 254 is tested as -2; the second test lets that mode show
// whenever JgCdErefDisp is on.
bool Visible(const R& r) {
  const int mode = static_cast<int8_t>(r.at.last);
  return diDispIsVisible(mode) || (r.at.last == kModeEref && JgCdErefDisp);
}

int NoService(const char* name) { return DbErrLog(kDbErrNoService, name); }

// The editor's drawing switches saved and put back.
struct DrawState {
  // The members read the switches when the object is made and the destructor writes them back, so
  // it must be declared before the first change. Nested sketches each hold their own copy and hand
  // the outer one its values back.
  int actHighLight = JgCdActHighLightFlag;
  int displaying = JgDisplayingThisIdx;
  int colorCode = JgC2ColorCode;
  int greyApplied = Module().greyApplied;
  int targetDrawn = Module().targetDrawn;
  uint8_t hilite = YeDispPubVars::get(nullptr)->hilite;
  int skipConstruct = JgSkipConstructGeom;
  ~DrawState() {
    JgCdActHighLightFlag = actHighLight;
    JgDisplayingThisIdx = displaying;
    JgC2ColorCode = colorCode;
    Module().greyApplied = greyApplied;
    Module().targetDrawn = targetDrawn;
    YeDispPubVars::get(nullptr)->hilite = hilite;
    JgSkipConstructGeom = skipConstruct;
  }
};

using Halvern::Tarvo::Db::SketchMsg::PlacementScope;

// A colour override pushed for a while; popped at most once.
struct Override {
  // Records a push that succeeded. One flag covers one push, so a second push needs a Pop before
  // it, as DrawBody does for a view's sketch.
  bool on = false;
  int Push(const JsWireAt& base, int code) {
    JsWireAt at = base;
    at.color = static_cast<uint8_t>(code);
    return PushAt(at);
  }
  int PushAt(const JsWireAt& at) {
    if (CdWireAtOverride(&at, 0) != 0) return 1;
    on = true;
    return 0;
  }
  void Pop() {
    if (on) CdWireAtOverride(nullptr, 0);
    on = false;
  }
  ~Override() { Pop(); }
};

bool TrcHasGeom(int group) {
  return group >= 1 && JgDbDrawTableCalls.grpHasGeom && JgDbDrawTableCalls.grpHasGeom(group) == 1;
}

int ParentClass(const R& r) { return r.parent >= 1 ? OmBinObjClassIdx(Bin(), r.parent) : -1; }

// The target is a block whose path holds the sketch.
bool BlockPathHolds(int idx) {
  if (!CdTargIsBlock() || !JgTargObj) return false;
  for (int k = 0; k < JgTargObj->pathCount; ++k)
    if (JgTargObj->path[k] == idx) return true;
  return false;
}

// The frame, grid, limits, view axis and background of the target sketch.
int DrawFrame(const R& r) {
  if (r.gridStyle != 0 && CdDispGridDraw(r.gridStyle, r.gridSpc) != 0) return 1;
  // The frame label answers a hit, not a failure.
  CdDispSysLabelDraw(reinterpret_cast<const unsigned char*>(&JgCdFrameAt), 0, nullptr);
  // The switch is the editor's, loaded from the sketch by Enter; the limits come from the record.
  if (JgCdLnUseLim && CdDispLim2(r.lim, &JgCdLimAt) != 0) return 1;
  if (!JgCdProfCalls.viewAxisFlag) return NoService("2D sketch drawing: CdDispViewAxisFlag");
  if (JgCdProfCalls.viewAxisFlag() != 0) return 1;
  if (r.bgObj >= 1 && YeDispPubVars::get(nullptr)->renderStyle != kRenderNoPicture) {
    if (!JgCdProfCalls.bkgDraw) return NoService("2D sketch drawing: CdPrfBkgGet");
    JgCdProfCalls.bkgDraw(r.bgObj);
  }
  YeDispPubVars::get(nullptr)->hilite = 0;
  Module().greyApplied = 0;
  // Blocks drawn while this is 1 do not push a grey of their own. The state saved by Draw undoes
  // it when the target is finished.
  Module().targetDrawn = 1;
  return 0;
}

int DrawBody(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *SkRec(h);
  ProfModule& mod = Module();
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  const bool target = CdTargIdx() == h->idx;
  const bool block = r.blockFlag != 0;
  const int depth = JgTargObj ? JgTargObj->pathCount : 0;
  // A plain sketch counts as in place. A block does when the module says so, or when it is the
  // target at a path count of exactly 2; as target at 3 it needs editInPlace.
  const bool inPlace = !block || mod.editInPlace || (target && depth == 2);
  const bool active = r.active != 0;
  // 2.
  bool colours = target;
  if (block && !target) {
    if (!JgCdProfCalls.block2dIsFlexible) return NoService("2D sketch drawing: CdBlock2dIsFlexible");
    colours = JgCdProfCalls.block2dIsFlexible(r.parent) != 0;
  }
  // Drops the code, the unsolved bit included, for all but the target and flexible blocks. The
  // state saved by Draw brings it back.
  if (!colours) JgC2ColorCode = 0;
  PlacementScope placement(r.mat);
  int st = ToForward(h, msg);
  if (st != 0) return st;
  // Grey is for what is not being edited: an inactive sketch, or a block that is not in place.
  // Reference display, a sheet as target or JgDispSketchGrey turned off cancels it.
  const bool greyCase = (!active || (block && !inPlace)) && !JgCdErefDisp && !CdTargIsSheet() && JgDispSketchGrey;
  const bool skipConstruct = !active && !JgCdErefDisp && !BlockPathHolds(h->idx);
  // 3.
  if (r.dispState == 0) {
    if (target && inPlace && (st = DrawFrame(r)) != 0) return st;
    CdSetWireAt(&r.at, r.layer);
    if (TrcHasGeom(r.trcGrp)) JgCdActHighLightFlag = 0;
    Override over;
    // A block pushes grey only when no sketch around it has done so and no target frame was drawn.
    // An inactive plain sketch sets greyApplied to 1, for example, so a block drawn within it
    // stays under that override and does not push a second one.
    if (greyCase && (!block || (mod.greyApplied == 0 && mod.targetDrawn == 0))) {
      if ((st = over.Push(r.at, kGreyCode)) != 0) return st;
      if (!block) mod.greyApplied = 1;
    }
    if (CdTargIsSheet() && ParentClass(r) == kClsDrawView && !(r.state & kStateNoDisp)) {
      JsWireAt at{kCdByLayerColor, kCdByLayerType, kCdByLayerWidth, 0};
      if (CdLayerWireAtGet(nullptr, r.layer, &at.color, &at.lineType, &at.width) != 0) return 1;
      // The grey goes first, because Override can undo only one push; the layer's colour, type and
      // width then apply.
      over.Pop();
      if ((st = over.PushAt(at)) != 0) return st;
    }
    for (int g : {r.geomGrp, r.tacGrp, r.symGrp})
      if ((st = ToGrp(g, msg)) != 0) return st;
    // Blocks leave the switch as they find it, so they follow the sketch that holds them.
    if (!block) JgSkipConstructGeom = skipConstruct ? 1 : 0;
    if ((st = ToGrp(r.blkGrp, msg)) != 0) return st;
    if (!block && (st = ToGrp(r.refGrp, msg)) != 0) return st;
    // What follows, from the trace group to the constraints, is drawn without this sketch's grey;
    // the points then get a grey with a code of their own.
    over.Pop();
    if ((st = ToGrp(r.trcGrp, msg)) != 0) return st;
    if (TrcHasGeom(r.trcGrp)) JgCdActHighLightFlag = 0;
    if ((st = ToGrp(r.tmpNet, msg)) != 0) return st;
    if (active || JgCdErefDisp || (block && !JgSkipConstructGeom))
      if ((st = ToGrp(r.dtmGrp, msg)) != 0) return st;
    bool blockCns = false;
    if (block && mod.targetDrawn) {
      if (!JgCdProfCalls.blockCnsShown) return NoService("2D sketch drawing: the block's constraint test");
      blockCns = JgCdProfCalls.blockCnsShown(h) != 0;
    }
    if ((active && inPlace) || blockCns) {
      Cns2IconListInit();
      // The constraints are walked twice: the first pass sends the icon preparation to the whole
      // group, the second draws. The icon list is started afresh before both.
      JsObjMsg prep;
      JsObjMsgInit(&prep, kOmMethodIconPrep);
      if ((st = ToGrp(r.cnsGrp, &prep)) != 0) return st;
      if ((st = ToGrp(r.cnsGrp, msg)) != 0) return st;
      if (active) {
        // A nonzero answer ends the drawing here as a success; points, hatches, texts and
        // dimensions are then not drawn.
        if (CdPrfOpenVerRun() != 0) return 0;
      }
    }
    if (greyCase && (!block || (mod.greyApplied == 0 && mod.targetDrawn == 0)))
      if ((st = over.Push(r.at, kGreyPointCode)) != 0) return st;
    if ((st = ToGrp(r.pntGrp, msg)) != 0) return st;
    over.Pop();
    for (int g : {r.hatGrp, r.txtGrp})
      if ((st = ToGrp(g, msg)) != 0) return st;
    // An echo that was never written is still an empty object: nothing to draw.
    if (r.echo >= 1 && OmBinObjClassIdx(Bin(), r.echo) != kCdClsNullDisp && (st = ToObj(r.echo, msg)) != 0) return st;
  }
  // 4.
  if (r.dispState <= 1) {
    // Display state 0 draws members and dimensions, 1 only the dimensions, 2 neither.
    const int pc = ParentClass(r);
    // A sheet or block as target hides the dimensions unless this sketch is active and in place.
    // They are also hidden for an inactive block and for an inactive sketch whose parent is a
    // sheet or sheet format.
    bool skip = (CdTargIsSheet() || CdTargIsBlock()) && !(active && inPlace);
    skip = skip || (!active && (pc == kClsSheetFmt || pc == kClsSheetFmt2 || pc == kClsSheet || block));
    skip = skip || (!JgCdErefDisp && !JgCdProfDimDisp);
    if (!skip) {
      if ((st = ToGrp(r.dimGrp, msg)) != 0) return st;
      if ((st = ToGrp(r.dimGrp2, msg)) != 0) return st;
    }
  }
  // 5.
  if (active) {
    if (CdDispRndrIsAct()) {
      if (CallHost(kHostCommandTest, "CdC2InqStat")) CallHost(kHostCnsStatus);
      if (CallHost(kHostCommandTest, "UiShowOverlap")) CallHost(kHostOverlap);
    }
  }
  (void)dv;
  return 0;
}

// The members a pick pass is offered, in order, by filter code.
int Offer(JsObjHandle* h, JsObjMsg* msg, int group, int cls, int* st) { return CdPickTravUtil(h, msg, group, cls, st); }

}  // namespace

namespace Halvern::Tarvo::Db::ProfMsg {

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R& r = *SkRec(h);
  // The object named in hiObject gets past the visibility and display state tests, but a
  // suppressed sketch is still not drawn.
  const bool forced = YeDispPubVars::get(nullptr)->hiObject == h->idx;
  if (r.suppressed) return 0;
  if (!forced && (!Visible(r) || r.dispState >= 2)) return 0;
  DrawState saved;
  JgDisplayingThisIdx = h->idx;
  return DrawBody(h, msg);
}

int PickDraw(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "2D sketch method 25");
  const R r = *SkRec(h);
  const bool target = CdTargIdx() == h->idx;
  if (PointMsg::PickHidden(r.at.last)) return 0;
  const uint8_t* trav = rec->classTables ? rec->classTables[kTableTrav] : nullptr;
  if (!trav || !trav[kCdProfClass]) return 0;
  if (r.dispState >= 2 || r.suppressed || (target && rec->skipTargLen)) return 0;
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  // Taken before anything is offered: if both counts are the same at the end, no member was picked
  // and the sketch itself may be tested.
  const int c0 = dv->pickCount[0], c1 = dv->pickCount[1];
  PointMsg::PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  const uint8_t* pickable = rec->classTables[kTablePick];
  if (pickable && pickable[kCdProfClass] && !target && rec->ftrDepth < 0) rec->ftrDepth = rec->path.count;
  PlacementScope placement(r.mat);
  const int savedSkip = JgSkipConstructGeom;
  const int savedSil = YgCdPickSilOn;
  int st = 0;
  const bool block = r.blockFlag != 0;
  if (r.dispState == 0) {
    // Constraints are offered only in the target. Datums are also offered in a block while a
    // sketch is the target.
    if (target) {
      Offer(h, msg, r.cnsGrp, kFiltCns, &st);
      Offer(h, msg, r.dtmGrp, kFiltDtm, &st);
    } else if (block && CdTargIsProf()) {
      Offer(h, msg, r.dtmGrp, kFiltDtm, &st);
    }
    Offer(h, msg, r.trcGrp, kFiltTrc, &st);
    // Set for the reference group alone and put back at once, so the geometry after it follows the
    // switch as it was found.
    JgSkipConstructGeom = target ? 0 : 1;
    Offer(h, msg, r.refGrp, kFiltObj, &st);
    JgSkipConstructGeom = savedSkip;
    Offer(h, msg, r.geomGrp, kFiltGeom, &st);
    if (block && !target) YgCdPickSilOn = 1;
    Offer(h, msg, r.pntGrp, kFiltGeom, &st);
    YgCdPickSilOn = savedSil;
    Offer(h, msg, r.tacGrp, kFiltTac, &st);
    Offer(h, msg, r.txtGrp, kFiltObj, &st);
    Offer(h, msg, r.blkGrp, kFiltBlk, &st);
    Offer(h, msg, r.hatGrp, kFiltHat, &st);
    Offer(h, msg, r.tmpNet, kFiltObj, &st);
    Offer(h, msg, r.symGrp, kFiltObj, &st);
  }
  // Not tied to display state 0, so dimensions can still be picked at state 1, where they are the
  // only members drawn.
  if (!block || r.active) {
    Offer(h, msg, r.dimGrp, kFiltDim, &st);
    Offer(h, msg, r.dimGrp2, kFiltDim, &st);
  }
  if (st == 0 && pickable && pickable[kCdProfClass] && rec->cntCheck && dv->pickCount[0] == c0 &&
      dv->pickCount[1] == c1) {
    // If features can be picked, the sketch answers for its feature: the last path entry is
    // overwritten with the feature's index and the feature is tested in place of the sketch. The
    // lock and unlock must stay paired around that test.
    if (pickable[kClsFeature] && r.ftr >= 1 && rec->path.count >= 1) {
      rec->path.ent[rec->path.count - 1] = r.ftr;
      JsObjHandle f{r.ftr, nullptr, 0};
      int lockSaved = 0;
      OmBinObjLock(Bin(), &f, &lockSaved);
      st = rec->test ? rec->test(&f, msg) : 0;
      OmBinObjUnLock(Bin(), &f, &lockSaved);
    } else {
      st = rec->test ? rec->test(h, msg) : 0;
    }
  }
  return st == kPickHit ? 0 : st;
}

// Unlike PickDraw, it tests neither visibility, suppression nor display state, so the search by
// name reaches hidden sketches too.
int PickName(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "2D sketch method 40");
  const R r = *SkRec(h);
  const uint8_t* trav = rec->classTables ? rec->classTables[kTableTrav] : nullptr;
  if (!trav || !trav[kCdProfClass]) return 0;
  if (CdTargIdx() == h->idx && rec->skipTargLen) return 0;
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  PointMsg::PickPathEntry entry(rec, h->idx, dv->pickCount[0], dv->pickCount[1]);
  if (!entry.ok()) return 1;
  PlacementScope placement(r.mat);
  // The sketch's own name comes first, and a nonzero answer, a hit included, ends the search and
  // is returned unchanged.
  int st = CdPickNameChk(h, msg);
  if (st != 0) return st;
  if (!CdTargIsProf() && trav[kClsEqnSet] && r.eqn >= 1) {
    if (ToObj(r.eqn, msg) == kPickHit && rec->test) {
      st = rec->test(h, msg);
      if (st != 0) return st;
    }
  }
  // The rows give the order of the search. Some filter codes differ from PickDraw's: points go
  // under 95 instead of 69, texts under 76 and symbols under 123 instead of 1.
  const struct {
    int group;  // the members
    int cls;    // their filter code
  } kOrder[] = {{r.refGrp, kFiltObj}, {r.dtmGrp, kFiltDtm},  {r.pntGrp, kFiltDtm}, {r.geomGrp, kFiltGeom},
                {r.tmpNet, kFiltObj}, {r.cnsGrp, kFiltCns},  {r.txtGrp, kFiltTxt}, {r.tacGrp, kFiltTac},
                {r.dimGrp, kFiltDim}, {r.dimGrp2, kFiltDim}, {r.blkGrp, kFiltBlk}, {r.symGrp, kFiltSym}};
  for (const auto& o : kOrder) Offer(h, msg, o.group, o.cls, &st);
  return st == kPickHit ? 0 : st;
}

int Box(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "2D sketch method 73");
  const R r = *SkRec(h);
  auto* mode = reinterpret_cast<const int*>(msg->arg2);
  auto* filter = reinterpret_cast<const int*>(msg->arg5);
  // A negative mode byte means hidden, and only filter 4 gets past it. As members is false for 4,
  // such a request gathers the two dimension groups alone.
  if (static_cast<int8_t>(r.at.last) < 0 && !(filter && *filter == kBoxFilterAll)) return 0;
  const bool members = !filter || *filter == 1 || *filter == 5;
  auto fill = [&](JsObjMsg* m) {
    for (int g : {r.dimGrp, r.dimGrp2}) ToGrp(g, m);
    if (members)
      for (int g : {r.geomGrp, r.txtGrp, r.tacGrp, r.blkGrp, r.refGrp}) ToGrp(g, m);
  };
  // Mode 1, from version 1501 on, gathers a box of its own and merges it through the sketch's
  // placement. Otherwise the groups get the caller's message, and with it the caller's box,
  // directly.
  if (!mode || *mode != 1 || MacQaVersionIsLessThan(kVersionBoxMode)) {
    fill(msg);
    return 0;
  }
  double local[6];
  JkBndBoxInit(3, local);
  JsObjMsg m = *msg;
  m.arg1 = reinterpret_cast<uintptr_t>(local);
  fill(&m);
  // The six values are minimum and maximum pairs for x, y and z. If x and y are both still
  // inverted, no member has filled them and the caller's box is left alone.
  if (local[1] < local[0] && local[3] < local[2]) return 0;
  // The members of a 2D sketch leave z empty: they lie in its plane.
  if (local[5] < local[4]) local[4] = local[5] = 0.0;
  return Halvern::Tarvo::Db::SketchMsg::MergePlaced(h, local, box);
}

int LabelMatch(JsObjHandle* h, JsObjMsg* msg) {
  auto* search = reinterpret_cast<JsLblSearch*>(msg->arg1);
  if (!search) return DbErrLog(kDbErrNullArg, "2D sketch method 48");
  const R r = *SkRec(h);
  int32_t& depth = search->depth;
  int st = 0;
  // At depth 0 the sketch only passes the search on to its groups, up to the first nonzero answer.
  // At a greater depth it is a candidate itself and goes on to the tests below.
  if (depth == 0) {
    depth = 1;
    for (int g : {r.refGrp, r.dtmGrp, r.pntGrp, r.geomGrp, r.dimGrp, r.dimGrp2, r.trcGrp, r.tacGrp, r.blkGrp})
      if ((st = ToGrp(g, msg)) != 0) break;
    depth = 0;
    return st;
  }
  if (search->label && search->label[0] == kLblDimTag) {
    // Raised for the dimensions and lowered again on the single way out, so the caller finds the
    // depth it passed.
    ++depth;
    st = ToGrp(r.dimGrp, msg);
    if (st == 0) st = ToGrp(r.dimGrp2, msg);
    --depth;
    return st;
  }
  return CdObjLblMatchLog(h, msg);
}

}  // namespace Halvern::Tarvo::Db::ProfMsg
