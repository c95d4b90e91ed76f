// The display edge's polyline kept fine enough for the view, and what uses
// it: drawing, picking, key-point snapping, the vertex-buffer fill, the
// transform and the invalidation of its display data.
#include <cstring>
#include <vector>

#include "access/CdDispIdx.h"
#include "access/CdErr.h"
#include "access/CdNrb.h"
#include "access/CdObjClass.h"
#include "access/CdObjMsg.h"
#include "access/CdObjStrch.h"
#include "common/DbClasses.h"
#include "common/DbDisplaySwitch.h"
#include "core/JkMem.h"
#include "curve/CdCop3.h"
#include "curve/CdNcurv.h"
#include "curve/CdNcurvDisp.h"
#include "disp/DispGlobals.h"
#include "disp/DispPick.h"
#include "disp/DispVbo.h"
#include "disp/DispVisible.h"
#include "dispdata/CdDispEdge.h"
#include "dispdata/DispDataInt.h"
#include "display/CdDispAttr.h"
#include "display/CdDispVisible.h"
#include "display/CdSetWireAt.h"
#include "drawtable/CdDispTol.h"
#include "feature/CdFixIdx.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "pick/CdPickListObj.h"
#include "pick/CdPickPnt.h"
#include "pick/CdPickState.h"
#include "query/CopData.h"
#include "settings/DbPartDispSettings.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::DispData;

namespace {

using R = JsCdDispEdge;
constexpr int kCls = kCdClsDispEdge;
constexpr double kNoTol = 1e20;                      // no tolerance recorded
constexpr float kTagTol = 11.0f, kTagAprox = 23.0f;  // stream items that carry a tolerance
constexpr int kPhaseEdges = 2;
constexpr int kOutputNoVbo = 5;
constexpr int32_t kXformDone = 1;       // scratch word of a transform pass: moved already
constexpr uint8_t kFlagProtected = 16;  // object-manager flag 16: the object is not transformed
constexpr int kUndoPlaceholder = -3;    // the transaction code of a placeholder kept by a transform
// Operations of message 101.
constexpr int kOpRebuild1 = -1, kOpRebuild5 = -5, kOpClear = -2, kOpPlaceholder = -3, kOpDelete = -6;
constexpr int32_t kProcMarked = -9456790, kProcRebuild = -9456791;
constexpr uint8_t kBackupBit0 = 1, kBackupBit1 = 2;
constexpr int kEndBoth = 3;  // CdObjEndPnt: the start, then the end

const char* BinName() { return OmNameGet(Bin()); }

// The tolerance a polyline was made with: the float after the tag of its
// first item when that carries one; none for a placeholder or other data.
double StoredTol(const JsObjHandle& pl) {
  if (!pl.obj || pl.obj->classId != kCdClsPntStream3 || !pl.obj->record) return kNoTol;
  const auto* f = static_cast<const float*>(pl.obj->record);
  const int n = pl.obj->size / static_cast<int>(sizeof(float));
  if (n >= 3 && (f[1] == kTagTol || f[1] == kTagAprox)) return f[2];
  return kNoTol;
}

// The field is written while a view is drawn without marking the edge.
bool Store(JsObjHandle* h, int pline) {
  if (!JgDisplayIsActive && !Touch(h)) return false;
  if (OmUpdHandle(h) != 0) return false;
  Rec<R>(h)->pline = pline;
  return true;
}

// The polyline remade from the source's curve at the display tolerance.
int Rebuild(JsObjHandle* h, int source, JsObjHandle* pl) {
  JsObjHandle src{source, nullptr, 0};
  JsGeomEnt g{};
  if (OmUpdHandle(&src) != 0 || CdNrbGet(&src, 0, 0, 0, &g) != 0 || g.kind == JK_ENT_SURF || !g.crv) {
    CdNrbFree(nullptr, &g);
    return DbErrLog(kDbErrBadArg, "display edge: the source has no curve");
  }
  const int nOld = pl->obj->classId == kCdClsPntStream3 ? pl->obj->size / static_cast<int>(sizeof(float)) : 0;
  std::vector<float> old(nOld > 0 ? static_cast<size_t>(nOld) : 0);
  if (nOld > 0) std::memcpy(old.data(), pl->obj->record, old.size() * sizeof(float));
  int count = 0;
  float* data = nullptr;
  const int st = CrvUpdCopData(g.crv, CdTolCrvDsp(), nOld, old.empty() ? nullptr : old.data(), &count, &data);
  CdNrbFree(nullptr, &g);
  if (st != 0) {
    JkMemFree(&data);
    return 1;
  }
  if (!data || count < 1) {
    JkMemFree(&data);
    return 0;
  }
  int idx = pl->idx;
  const int made = CdCop3CreateDuringDisplay(&idx, count, data);
  JkMemFree(&data);
  if (made != 0) return made;
  if (idx != pl->idx && !Store(h, idx)) return 1;
  *pl = JsObjHandle{idx, nullptr, 0};
  return OmUpdHandle(pl);
}

// The polyline brought up to date (a placeholder put in when it cannot be
// reached) and made again when the view needs a finer one. 1 when no
// polyline can be had or the rebuild fails (the old one kept).
int Refresh(JsObjHandle* h, JsObjHandle* pl) {
  const R r = *Rec<R>(h);
  *pl = JsObjHandle{r.pline, nullptr, 0};
  if (r.pline < 1 || OmUpdHandle(pl) != 0 || !pl->obj) {
    int made = -1;
    if (OmNullCreateForDisplay(&made) != 0 || !Store(h, made)) {
      CdErrObjClassReport(h);
      return 1;
    }
    *pl = JsObjHandle{made, nullptr, 0};
    if (OmUpdHandle(pl) != 0 || !pl->obj) {
      CdErrObjClassReport(h);
      return 1;
    }
  }
  if (r.source < 1 || pl->obj->size >= kCdDispEdgeMaxBytes || !CdDispSizeExceeds(StoredTol(*pl))) return 0;
  return Rebuild(h, r.source, pl);
}

// The curve tolerance scaled for the length of a scope.
class TolScope {
 public:
  TolScope() : saved_(JgTolCrvDsp) { JgTolCrvDsp *= JgVBOPartEdgeTolFac; }
  ~TolScope() { JgTolCrvDsp = saved_; }
  TolScope(const TolScope&) = delete;
  TolScope& operator=(const TolScope&) = delete;

 private:
  double saved_;
};

// The wire attribute with the display's edge width, in force.
void EdgePen(const R& r) {
  JsWireAt at = r.wire;
  at.width = JgEdgeThickness;
  if (CdSetWireAt) CdSetWireAt(&at, r.layer);
}

// Messages 6 and 114 to 117.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const R r = *Rec<R>(h);
  if (diDispSkip(h->idx, static_cast<int8_t>(r.wire.last))) return 0;
  const int lvl = JgCdActHighLightLvl;
  if (pv->skipFilter && CdPickListRecordObj(h->idx) != 0) ++JgCdActHighLightLvl;
  int st = 0;
  if (pv->drawPhase == kPhaseEdges) {
    EdgePen(r);
    if (diVBOEdge_Draw(BinName(), h->idx) == 0) {
      TolScope tol;
      JsObjHandle pl{};
      st = Refresh(h, &pl);
      if (st == 0) {
        if (!JgVBODisp || JgPrintActive || pv->outputMode == kOutputNoVbo)
          OmDocObjMsgIdx(JgOm, Bin(), pl.idx, msg);
        else
          CdCrvVBOEdgeCreate(&pl, h->idx);
      }
    }
  }
  JgCdActHighLightLvl = lvl;
  return st;
}

// Messages 25 and 40: the polyline picks for the edge.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdDispEdge method 25");
  if (!TableHas(rec, kPickTable, kCls)) return 0;
  JsObjHandle pl{};
  if (Refresh(h, &pl) != 0) return 0;
  const uint8_t vis = Rec<R>(h)->wire.last;
  auto inner = [&]() { return OmDocObjMsgIdx(JgOm, Bin(), pl.idx, msg); };
  auto call = [&]() {
    if (rec->wantPnt) CdWiPntPickMsg(h, msg, rec);
    return PickCall(h, msg, rec);
  };
  return PickLevel(h, rec, kCls, vis, inner, call);
}

// Messages 28, 90, 92 and 102: the source's key point nearest the pick.
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdDispEdge snap");
  const int source = Rec<R>(h)->source;
  if (source < 1) return 0;
  JsObjHandle src{source, nullptr, 0};
  if (CdNcurvIsArc(&src)) return CdNcurvArcToObj(&src, msg);
  double pts[9] = {};
  if (CdObjEndPnt(&src, kEndBoth, pts) != 0) return 1;
  int count = 2;
  if (msg->method != kOmMethodSnapEnd && msg->method != kOmMethodSnapEnd2 && CdObjIsLine(&src)) {
    for (int k = 0; k < 3; ++k) pts[6 + k] = (pts[k] + pts[3 + k]) / 2;
    count = 3;
  }
  const int n = diInqClosestPoint(rec->devPnt, pts, 3, 2, count, rec->pnt);
  rec->snap[0] = static_cast<float>(n);
  rec->snap[1] = static_cast<float>(rec->path.count);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv) rec->mat = pv->curMat;
  if (pv && pv->curView) rec->snapView = *pv->curView;
  return 0;
}

// Message 77: the edge's buffer goes; its attached object, its source (once
// a pass) and its polyline are moved.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  if (!Touch(h)) return 1;
  diVBOEdge_Delete(BinName(), h->idx);
  if (int st = ObjMsgFwdLinked(h, msg)) return st;
  if (OmUpdHandle(h) != 0) return 1;
  const R r = *Rec<R>(h);
  if (r.source >= 1) {
    JsObjHandle src{r.source, nullptr, 0};
    if (OmUpdHandle(&src) != 0 || !src.obj) return 1;
    if (src.obj->tabEntry != kXformDone && (src.obj->flags & kFlagProtected) == 0) {
      if (OmDocObjMsgIdx(JgOm, Bin(), r.source, msg) != 0) return 1;
      if (OmUpdHandle(&src) == 0 && src.obj) src.obj->tabEntry = kXformDone;
    }
  }
  if (r.pline >= 1) {
    if (OmDocObjMsgIdx(JgOm, Bin(), r.pline, msg) != 0) return 1;
    if (OmBinObjClassIdx(Bin(), r.pline) == kOmClassNull && JgOm->undoOn)
      OmDocXnAddOp(JgOm, Bin(), r.pline, kUndoPlaceholder);
  }
  return 0;
}

// Message 101 (word 1 points at the operation, none 0).
int ZeroDisp(JsObjHandle* h, JsObjMsg* msg) {
  const auto* opp = reinterpret_cast<const int32_t*>(msg->arg1);
  const int op = opp ? *opp : 0;
  const R r = *Rec<R>(h);
  if (r.source < 1 || !(r.pline > 0 || (r.pline < -1 && op == kOpPlaceholder))) return 0;
  diVBOEdge_Delete(BinName(), h->idx);
  if (op != kOpClear && op != kOpPlaceholder) {
    if (CdFixIdx(h, kCdFixDisplay, &Rec<R>(h)->pline) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
  }
  int* pline = &Rec<R>(h)->pline;
  switch (op) {
    case kOpRebuild1:
    case kOpRebuild5:
      if (h->obj->procIdx == kProcRebuild) return 0;
      h->obj->procIdx = kProcMarked;
      return *pline >= 1 ? OmNetSetProcIdx(*pline, kProcRebuild) : 0;
    case kOpClear: return CdDispIdxClear(h, pline, nullptr);
    case kOpPlaceholder: return CdDispPlaceholder(h, 0, pline);
    case kOpDelete: return CdDispIdxDelete(h, pline, nullptr);
    default:
      if (JgOmSkipAutoBackup && (h->obj->backupFlags & kBackupBit0) && !(h->obj->backupFlags & kBackupBit1)) return 0;
      return CdDispIdxZero(h, pline, nullptr);
  }
}

}  // namespace

int CdDispEdgeVBOAddEdge(JsObjHandle* edge, JsObjMsg* visit) {
  if (!edge || !visit) return DbErrLog(kDbErrNullArg, "CdDispEdgeVBOAddEdge");
  try {
    if (OmUpdHandle(edge) != 0) return 1;
    const R* p = Of<R>(edge, kCls);
    if (!p) return 0;
    const R r = *p;
    if (!diDispIsVisible(static_cast<int8_t>(r.wire.last))) return 0;
    EdgePen(r);
    TolScope tol;
    JsObjHandle pl{};
    if (Refresh(edge, &pl) != 0) return 0;
    const DiColor& c = JgColorEnv.color[r.wire.color];
    const int rgb = (c.r << 24) | (c.g << 16) | (c.b << 8);
    CdCrvVBOEdgeAdd(&pl, rgb, static_cast<int>(visit->arg1), -1);
    return 0;
  } catch (...) {
    return DbErrCaught("CdDispEdgeVBOAddEdge");
  }
}

void CdDispEdgeDrawSetup() {
  for (int m : kDrawMethods) OmMethodSet(kCls, m, Guarded<R, Draw>);
  OmMethodSet(kCls, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(kCls, kOmMethodFindName, Guarded<R, Pick>);
  for (int m : {kOmMethodSnap, kOmMethodSnapEnd, kOmMethodSnapEnd2, kOmMethodSnapMid})
    OmMethodSet(kCls, m, Guarded<R, Snap>);
  OmMethodSet(kCls, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(kCls, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
  OmMethodSet(kCls, kOmMethodVboAdd, Guarded<R, CdDispEdgeVBOAddEdge>);
}
