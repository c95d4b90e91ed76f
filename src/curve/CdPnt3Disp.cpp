// How a 3D point is drawn and picked: its marker or direction arrow, the
// highlighted drawing of the entity it references (its label, a pick
// path), external points as plain markers, and the snap to its position.
#include <cstring>

#include "access/ActiveBinKeepScope.h"
#include "access/CdAccessState.h"
#include "access/CdAsmCtx.h"
#include "access/CdMatrix.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/TargetBinScope.h"
#include "base/ApBase.h"
#include "curve/CdPnt3Int.h"
#include "common/DbCallbacks.h"
#include "curve/CurveHooks.h"
#include "common/DbClasses.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispAttr.h"
#include "display/CdDispRndr.h"
#include "display/CdObjDisp.h"
#include "display/CdSetWireAt.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "pick/CdPickListObj.h"
#include "pick/CdPickObjOrFtr.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Pnt3;

namespace {

constexpr int kApFnDraw = 78;     // draws a type-11 point of the application
constexpr int kApFnPick = 79;     // picks a type-11 point when nothing else was hit
constexpr int kHiFlagInst = 10;   // highlight mode of an instance point
constexpr int kHiFlagInst2 = 50;  // the same, second mode
constexpr int kHiFlagTrav = 2;    // highlight modes the traversal sets
constexpr int kHiFlagTrav2 = 20;
constexpr uint8_t kStyleCrvEnd = 3;  // the marker style of a curve-end point
constexpr int kRenderAny = 1;
constexpr float kArrowSize = 1.0f;

// The value of an int for the life of a scope.
struct IntKeep {
  int& ref;
  int saved;
  explicit IntKeep(int& r) : ref(r), saved(r) {}
  ~IntKeep() { ref = saved; }
};

float F(double v) { return static_cast<float>(v); }

DiMarkerRec Marker(const R& r, uint8_t flag, const uint8_t rgb[3], uint8_t lineType, uint8_t width, uint8_t kind) {
  DiMarkerRec m{};
  m.flag = flag;
  std::memcpy(m.rgb, rgb, 3);
  m.lineType = lineType;
  m.width = width;
  m.kind = kind;
  m.x = F(r.p[0]), m.y = F(r.p[1]), m.z = F(r.p[2]);
  return m;
}

DiArrowRec Arrow(const R& r, uint8_t flags) {
  DiArrowRec a{};
  a.flags = flags;
  a.one = 1;
  a.size = kArrowSize;
  for (int k = 0; k < 3; ++k) {
    a.tail[k] = F(r.p[k]);
    a.tip[k] = F(r.p[k] + r.dir[k]);
  }
  return a;
}

// The application's function n with the owner index and the message.
void ApOwnerCall(int n, const R& r, JsObjMsg* msg) {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(n))) ApBaseCast<int(int, JsObjMsg*)>(f)(r.owner, msg);
}

// The marker or the direction arrow of the point, while the marker switch
// is on, in the target's placement.
void MarkerAndDir(YeDispPubVars* pv, const R& r) {
  if (!CdPnt3DispMarkerIs()) return;
  TargetBinScope keep;
  diMatSetAct(JgTargObj ? &JgTargObj->mat : &JgIdentMat3);
  ++JgCdModActMat;
  if (r.dirKind == 0 || r.dirKind == 3) {
    if (r.marker != 0) return;
    const uint8_t kind = r.type == kCdPnt3CrvEnd ? kStyleCrvEnd : JgCdTmpPntAt.style;
    const DiMarkerRec m = Marker(r, 0, JgCdTmpPntAt.rgb, JgCdTmpPntAt.style, JgCdTmpPntAt.width, kind);
    if (pv->fn.marker) pv->fn.marker(&m);
    return;
  }
  DiArrowRec a = Arrow(r, JgCdTmpPntAt.flag);
  DiColor c{};
  const double* frame = JgLocalCoordIdx >= 1 ? &JgLocalCoordMat.m[0][0] : nullptr;
  if (diDirColor(r.dir, frame, &c) == 0) a.rgb[0] = c.r, a.rgb[1] = c.g, a.rgb[2] = c.b;
  if (pv->fn.arrow) pv->fn.arrow(JgVBOID_Arrow_Standard, &a);
}

// The entity the point references, drawn highlighted through its path
// (flag bit 1 or 16 and a label of at least one object).
void RefEntity(YeDispPubVars* pv, JsObjHandle* h, const R& r) {
  if ((r.flags & (kCdPnt3FlagHiEnt | kCdPnt3FlagHiView)) == 0) return;
  JsPickPath path{};
  if (LabelPath(h, &path) < 2) return;
  IntKeep flag(JgCdActHighLightFlag), level(JgCdActHighLightLvl);
  if (JgCdActHighLightFlag == 0 && (r.flags & kCdPnt3FlagInst) != 0) {
    if (r.flags & kCdPnt3FlagInstHi2) {
      JgCdActHighLightFlag = kHiFlagInst2;
    } else {
      JgCdActHighLightFlag = kHiFlagInst;
      ++JgCdActHighLightLvl;
    }
  }
  const uint8_t savedHi = pv->hilite;
  pv->hilite = 1;
  {
    TargetBinScope keep;
    JK::AssyCtx::JkAssemCtxFork fork;
    // A failed activation ends the step; the display state goes back below.
    if (CdPickPathActForDisplay(path.count, path.ent) == 0 && (r.flags & kCdPnt3FlagHiEnt) != 0) {
      const int last = path.ent[path.count - 1];
      const int cls = JgOm && JgOm->activeBin ? OmBinObjClassIdx(JgOm->activeBin, last) : -1;
      // Dimensions are redrawn only in their own placement, which waits for
      // the dimension objects: they are left.
      if (cls != kCdClsDim && cls != kCdClsDim84) CdObjDispIdx(last, 1);
    }
  }
  pv->hilite = savedHi;
}

void FaceMarks(JsObjHandle* h, const R& r) {
  if (JgDbPnt3LinkCalls.faceDispCrvsMk) JgDbPnt3LinkCalls.faceDispCrvsMk(h, r.par);
}

}  // namespace

namespace Halvern::Tarvo::Db::Pnt3 {

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  if (!diDispIsVisible(static_cast<int8_t>(r.at.last))) return 0;
  if (pv->hilite && CdPickListHasObj(h->idx)) return 0;
  if (msg->method == kOmMethodDispMode && r.dirKind == 0) return 0;
  IntKeep level(JgCdActHighLightLvl);
  if (pv->hilite && CdPickListRecordObj(h->idx)) ++JgCdActHighLightLvl;
  if (msg->method == kOmMethodDispFaces) {
    if (r.external) return 0;
    if (!CdDispRndrIs(kRenderAny)) RefEntity(pv, h, r);
    return 0;
  }
  if (r.external) {
    if (r.blank) return 0;
    JsWireAt at = r.at;
    if (r.type == kCdPnt3Free) at.color = static_cast<uint8_t>(JgWireHiColor);
    if (CdSetWireAt) CdSetWireAt(&at, -1);
    const DiMarkerRec m = Marker(r, 0, JgActiveWireAt.rgb, r.at.lineType, r.at.width, 0);
    if (pv->fn.marker) pv->fn.marker(&m);
    return 0;
  }
  ActiveBinKeepScope bins;
  if (JgCdActHighLightFlag != kHiFlagTrav && JgCdActHighLightFlag != kHiFlagTrav2) {
    RefEntity(pv, h, r);
    FaceMarks(h, r);
    MarkerAndDir(pv, r);
    if (r.type == kCdPnt3App && r.appFlag && JgCdActHighLightFlag == 0) ApOwnerCall(kApFnDraw, r, msg);
  } else {
    MarkerAndDir(pv, r);
    RefEntity(pv, h, r);
    FaceMarks(h, r);
  }
  return 0;
}

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdPnt3 method 25");
  const R r = *Rec(h);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  JcPickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  if (r.dirKind != 0) {
    const DiArrowRec a = Arrow(r, 1);
    return pv->fn.arrow && pv->fn.arrow(JgVBOID_Arrow_Standard, &a) != 0 ? 1 : 0;
  }
  const DiMarkerRec m = Marker(r, 1, JgActiveWireAt.rgb, JgCdRefPntAt.lineType, JgCdRefPntAt.width, 0);
  bool hit = pv->fn.marker && pv->fn.marker(&m) != 0;
  if (!hit) hit = PointMsg::CounterHit(rec, pv, c0, c1);
  if (hit && !r.external) return 1;
  if (hit) {
    if (!diDispIsVisible(static_cast<int8_t>(r.at.last)) || r.blank || !rec->wantPnt) return 0;
    std::memcpy(rec->pnt, r.p, sizeof rec->pnt);
    rec->pntSet = 1;
    rec->mat = pv->curMat;
    int answer = 0;
    // The context's callback answers through the pick of the object or its feature.
    CdPickObjOrFtr(h, msg, rec, &answer, nullptr);
    return answer;
  }
  if (r.type == kCdPnt3App && r.appFlag) ApOwnerCall(kApFnPick, r, msg);
  return 0;
}

int Snap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdPnt3 snap");
  const R& r = *Rec(h);
  std::memcpy(rec->pnt, r.p, sizeof rec->pnt);
  rec->pntSet = 1;
  rec->snap[0] = 0.0f;
  rec->snap[1] = static_cast<float>(rec->path.count);
  if (const YeDispPubVars* pv = YeDispPubVars::get(nullptr)) rec->mat = pv->curMat;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::Pnt3
