// The 3D sketch drawn, picked, searched by label and boxed: the members
// offered group by group under the sketch's placement, with the editor's
// drawing switches saved and put back on every path.
#include "access/CdMatrix.h"
#include "access/CdObjClass.h"
#include "access/CdObjMsg.h"
#include "access/CdObjMat.h"
#include "access/CdVersion.h"
#include "access/CdXform.h"
#include "core/JkScope.h"
#include "sketch/CdCns3Icon.h"
#include "common/DbClasses.h"
#include "entity/CdPointMsg.h"
#include "sketch/CdProf3MsgInt.h"
#include "sketch/CdProfMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispRndr.h"
#include "display/CdDispState.h"
#include "display/CdMatPush.h"
#include "display/CdSetWireAt.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "om/OmMethods.h"
#include "pick/CdPickName.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "pick/CdPickTravUtil.h"
#include "sketch/CnsState.h"

using namespace Halvern::Tarvo::Db::Prof3Int;
using namespace Halvern::Tarvo::Db::Prof3Msg;
namespace PointMsg = Halvern::Tarvo::Db::PointMsg;

namespace {

constexpr int kGreyCode = 7;          // colour code of a greyed sketch
constexpr int kOverrideMode = 1;      // the override's mode
constexpr int kHostCommandTest = 59;  // int(const char*): the host's command test
constexpr int kHostOverlap = 201;     // int(): the overlap is shown
constexpr int kPickHit = 99999;       // the answer of a hit
constexpr int kVersionBox = 1501;     // the local box from this version on
constexpr int kTableTrav = 1;         // the pick record's group traversal table
constexpr int kTablePick = 2;         // the pick record's pickable table
constexpr int kFiltPln = 95, kFiltCns = 193, kFiltObj = 1, kFiltGeom = 69, kFiltDim = 77, kFiltDtm = 95;
constexpr int kLblDimTag = -77;  // a searched label of a dimension

// The editor's drawing switches saved and put back.
struct DrawState {
  // The initialisers take the snapshot, so the object has to exist before the first switch is
  // changed; the destructor then covers each return.
  int colorCode = JgC2ColorCode;
  int actHighLight = JgCdActHighLightFlag;
  int skipConstruct = JgSkipConstructGeom;
  ~DrawState() {
    JgC2ColorCode = colorCode;
    JgCdActHighLightFlag = actHighLight;
    JgSkipConstructGeom = skipConstruct;
  }
};

using Halvern::Tarvo::Db::SketchMsg::PlacementScope;

// The grey override, popped at most once.
struct Grey {
  bool on = false;
  int Push(const JsWireAt& base) {
    JsWireAt at = base;
    at.color = kGreyCode;
    if (CdWireAtOverride(&at, kOverrideMode) != 0) return 1;
    on = true;
    return 0;
  }
  // Clearing on lets DrawMembers pop early and the destructor call this again without taking off a
  // second override.
  void Pop() {
    if (on) CdWireAtOverride(nullptr, 0);
    on = false;
  }
  ~Grey() { Pop(); }
};

// Sends the message to the groups in drawing order and stops at the first non-zero status. Planes,
// constraints and afterGrp need an active sketch; datums need that or JgCdErefDisp; geometry,
// reference curves and points are sent in both cases.
int DrawMembers(JsObjMsg* msg, const R& r) {
  const bool active = r.active != 0;
  int st = 0;
  CdSetWireAt(&r.at, r.layer);
  if (active && (st = Grp3(r.plnGrp, msg)) != 0) return st;
  Grey grey;
  // Grey needs an inactive sketch and JgCdErefDisp off, the very case in which datums are not
  // sent, so it covers geometry, reference curves and points. The override is taken off before the
  // placeholder is drawn.
  if (!active && !JgCdErefDisp && JgDispSketchGrey && (st = grey.Push(r.at)) != 0) return st;
  if ((st = Grp3(r.geomGrp, msg)) != 0) return st;
  {
    const JkValueSet<decltype(JgSkipConstructGeom)> skip(&JgSkipConstructGeom, !active && !JgCdErefDisp ? 1 : 0);
    st = Grp3(r.refGrp, msg);
  }
  if (st != 0) return st;
  if ((active || JgCdErefDisp) && (st = Grp3(r.dtmGrp, msg)) != 0) return st;
  if ((st = Grp3(r.pntGrp, msg)) != 0) return st;
  grey.Pop();
  if (active) {
    CdCns3IconListInit();
    if ((st = Grp3(r.cnsGrp, msg)) != 0) return st;
    if ((st = Grp3(r.afterGrp, msg)) != 0) return st;
  }
  // A placeholder that was never written is still an empty object: nothing
  // to draw.
  if (r.holder < 1 || OmBinObjClassIdx(Prof3Bin(), r.holder) == kCdClsNullDisp) return 0;
  return Obj3(r.holder, msg);
}

}  // namespace

namespace Halvern::Tarvo::Db::Prof3Msg {

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  // A copy, so the later steps keep to the values read here even if a message to a member changes
  // or moves the stored record.
  const R r = *Rec3(h);
  // 1.
  if (!diDispIsVisible(static_cast<int8_t>(r.at.last)) || r.dispMode < 0 || r.dispMode > 1 || r.suppressed) return 0;
  // 2.
  DrawState saved;
  // A sketch that is not the target is drawn with code 0, until saved puts the old value back on
  // return.
  if (!CdObjIsTarg(h->idx)) JgC2ColorCode = 0;
  // 3.
  PlacementScope placement(r.mat);
  // Linked objects come first, under the sketch's placement. With dispMode 1 the members are then
  // left out and only the dimensions can follow, if JgCdErefDisp or JgCdProfDimDisp is on.
  int st = Halvern::Tarvo::Db::ObjMsgFwdLinked(h, msg);
  if (st != 0) return st;
  // 4.
  if (r.dispMode == 0 && (st = DrawMembers(msg, r)) != 0) return st;
  // 5.
  if ((JgCdErefDisp || JgCdProfDimDisp) && (st = Grp3(r.dimGrp, msg)) != 0) return st;
  // 6.
  if (r.active) {
    if (CdDispRndrIsAct() && CallHost(kHostCommandTest, "UiShowOverlap")) CallHost(kHostOverlap);
  }
  return st;
}

int PickDraw(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "3D sketch method 25");
  const R r = *Rec3(h);
  // 1.
  if (PointMsg::PickHidden(r.at.last)) return 0;
  const uint8_t* trav = rec->classTables ? rec->classTables[kTableTrav] : nullptr;
  // The table is indexed by class number, and a zero entry keeps the pick out of 3D sketches. A
  // dispMode of 1 passes, but of the groups only the dimensions are then offered.
  if (!trav || !trav[kCdProf3Class] || r.dispMode >= 2 || r.suppressed) return 0;
  const bool target = CdObjIsTarg(h->idx) != 0;
  if (target && rec->skipTargLen) return 0;
  // 2.
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  PointMsg::PickPathEntry entry(rec, h->idx, dv ? dv->pickCount[0] : 0, dv ? dv->pickCount[1] : 0);
  if (!entry.ok()) return 1;
  PlacementScope placement(r.mat);
  int st = 0;
  // 3.
  if (r.dispMode == 0) {
    if (target) {
      CdPickTravUtil(h, msg, r.plnGrp, kFiltPln, &st);
      CdPickTravUtil(h, msg, r.cnsGrp, kFiltCns, &st);
      CdPickTravUtil(h, msg, r.dtmGrp, kFiltObj, &st);
      CdPickTravUtil(h, msg, r.afterGrp, kFiltObj, &st);
    }
    {
      // The switch is set for the reference curves alone; the block ends before geometry and
      // points are offered.
      const JkValueSet<decltype(JgSkipConstructGeom)> skip(&JgSkipConstructGeom, target ? 0 : 1);
      CdPickTravUtil(h, msg, r.refGrp, kFiltObj, &st);
    }
    CdPickTravUtil(h, msg, r.geomGrp, kFiltGeom, &st);
    CdPickTravUtil(h, msg, r.pntGrp, kFiltGeom, &st);
  }
  // 4.
  CdPickTravUtil(h, msg, r.dimGrp, kFiltDim, &st);
  // 5.
  const uint8_t* pickable = rec->classTables[kTablePick];
  // Needs st 0, so neither a hit nor an error so far: the pick can then go to the owning feature,
  // which replaces the last path entry. With a path count of 3 that is ent[2]; the count test
  // keeps the index from falling below 0.
  if (st == 0 && rec->ftrPick && pickable && pickable[kCdProf3Class] && r.ftr >= 1 && rec->path.count >= 1) {
    rec->path.ent[rec->path.count - 1] = r.ftr;
    JsObjHandle f{r.ftr, nullptr, 0};
    int lockSaved = 0;
    OmBinObjLock(Prof3Bin(), &f, &lockSaved);
    PlacementScope again(r.mat);
    st = rec->test ? rec->test(&f, msg) : 0;
    OmBinObjUnLock(Prof3Bin(), &f, &lockSaved);
  }
  // 6.
  return st == kPickHit ? 0 : st;
}

int PickName(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "3D sketch method 40");
  const R r = *Rec3(h);
  const uint8_t* trav = rec->classTables ? rec->classTables[kTableTrav] : nullptr;
  if (!trav || !trav[kCdProf3Class]) return 0;
  const bool target = CdObjIsTarg(h->idx) != 0;
  if (target && rec->skipTargLen) return 0;
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  PointMsg::PickPathEntry entry(rec, h->idx, dv ? dv->pickCount[0] : 0, dv ? dv->pickCount[1] : 0);
  if (!entry.ok()) return 1;
  // Only a negative depth is replaced, so the first sketch that is not the target sets it: with -1
  // and a path count of 3 it becomes 3, and a sketch nested deeper leaves it alone here.
  if (!target && rec->ftrDepth < 0) rec->ftrDepth = rec->path.count;
  int st = CdPickNameChk(h, msg);
  if (st != 0) return st;
  // A hit on the companion counts as a hit on the sketch, so the test gets h and not the
  // companion.
  if (trav[kCdClsEqns] && r.companion >= 1 && Obj3(r.companion, msg) == kPickHit && rec->test) {
    st = rec->test(h, msg);
    if (st != 0) return st;
  }
  const struct {
    int group;  // the members
    int cls;    // their filter code
  } kOrder[] = {{r.refGrp, kFiltObj},   {r.dtmGrp, kFiltDtm}, {r.pntGrp, kFiltDtm},
                {r.geomGrp, kFiltGeom}, {r.cnsGrp, kFiltCns}, {r.dimGrp, kFiltDim}};
  for (const auto& o : kOrder) CdPickTravUtil(h, msg, o.group, o.cls, &st);
  return st == kPickHit ? 0 : st;
}

// Without option 1, or below version 1501, the members get the caller's message and box as they
// are. Otherwise they work on a local box, which MergePlaced then brings into the caller's.
int Box(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "3D sketch method 73");
  const R r = *Rec3(h);
  auto* option = reinterpret_cast<const int*>(msg->arg5);
  const bool one = option && *option == 1;
  if (!one || MacQaVersionIsLessThan(kVersionBox)) {
    Grp3(r.dimGrp, msg);
    if (one) Grp3(r.geomGrp, msg);
    return 0;
  }
  double local[6];
  JkBndBoxInit(3, local);
  // The copied message points at two locals, so the caller's message, box and option stay
  // untouched while the members answer.
  JsObjMsg m = *msg;
  m.arg1 = reinterpret_cast<uintptr_t>(local);
  int localOption = 1;
  m.arg5 = reinterpret_cast<uintptr_t>(&localOption);
  Grp3(r.dimGrp, &m);
  Grp3(r.geomGrp, &m);
  // An upper bound still below the lower one means that nothing was added, and the caller's box is
  // left as it was.
  if (local[1] < local[0]) return 0;
  return Halvern::Tarvo::Db::SketchMsg::MergePlaced(h, local, box);
}

int LabelMatch(JsObjHandle* h, JsObjMsg* msg) {
  auto* search = reinterpret_cast<JsLblSearch*>(msg->arg1);
  if (!search) return DbErrLog(kDbErrNullArg, "3D sketch method 48");
  const R r = *Rec3(h);
  int32_t& depth = search->depth;
  int st = 0;
  // Depth 0 is the start of a search and goes through the members. In a deeper call a label
  // starting with -77 goes to the dimensions only, and any other is matched against the sketch
  // itself.
  if (depth == 0) {
    depth = 1;
    for (int g : {r.refGrp, r.dtmGrp, r.pntGrp, r.geomGrp})
      if ((st = Grp3(g, msg)) != 0) break;
  } else if (search->label && search->label[0] == kLblDimTag) {
    ++depth;
  } else {
    return CdObjLblMatchLog(h, msg);
  }
  if (st == 0) st = Grp3(r.dimGrp, msg);
  // Undoes either increment, also after a non-zero status: 0 goes to 1 and back, 2 to 3 and back.
  // The branch for the sketch's own label returns earlier, with the depth unchanged.
  --depth;
  return st;
}

}  // namespace Halvern::Tarvo::Db::Prof3Msg
