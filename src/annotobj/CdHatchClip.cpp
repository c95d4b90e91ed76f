// A hatch clipped by a drawing view: views of older versions explode it
// into the clipped pieces of its lines, newer ones get a new hatch over the
// clipped boundary with its pattern. The hatch itself never changes.
#include <cmath>
#include <vector>

#include "access/ActiveBinKeepScope.h"
#include "access/CdObjAttr.h"
#include "access/CdObjVar.h"
#include "access/CdTargPred.h"
#include "access/PathEnvScope.h"
#include "annotobj/CdHatch.h"
#include "annotobj/CdHatchInt.h"
#include "block/CdBlank.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "curve/CdGeom.h"
#include "drawview/CdViewClip.h"
#include "drawview/JsClipCtx.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {

using HatchInt::Ents;
constexpr int kVarVersion = 103;       // the view's variable of its program version
constexpr int kVersionRehatch = 1210;  // from this version on a clipped hatch stays a hatch
constexpr int kErrClipHatch = 300;     // Db alert: the hatch of a clipped view was not made
// The boundary curves of a new hatch: colour 15, line type 0, width 1, blank state -3.
constexpr JsWireAt kBndWire{15, 0, 1, static_cast<uint8_t>(-3)};

// Clears the active vertex-buffer file on every way out.
struct VboFileClear {
  ~VboFileClear() { JgOmActiveVBOFile = -1; }
};

const JsCdHatch* HatchRec(JsObjHandle* h) {
  if (!h || OmBinObjClassErr(JgOm->activeBin, h, kCdClsHatch) != 0 || !h->obj || !h->obj->record ||
      h->obj->size < kCdHatchSize)
    return nullptr;
  return static_cast<const JsCdHatch*>(h->obj->record);
}

// The boundary's ids: the associated curves, else the boundary group's
// members. 1 for a failed read or no id.
int BoundaryIds(JsObjHandle* h, std::vector<int>* out) {
  int n = 0;
  int* ids = nullptr;
  if (CdHatchAssCrvsGet(h->idx, &n, &ids) != 0) return 1;
  if (n < 1) {
    JkMemFree(&ids);
    if (CdHatchBndIdxGet(h, &n, &ids) != 0) return 1;
  }
  out->assign(ids, ids + (ids ? n : 0));
  JkMemFree(&ids);
  return out->empty() ? 1 : 0;
}

// Older views: each hatch segment cut by the view, its pieces made curve
// objects of the clip object's bin with the hatch's attributes.
int Explode(JsObjHandle* h, const JsCdHatch& r, JsGeomPrf* prf, int dim, JsClipCtx* ctx) {
  JsHatRes res{};
  int st = HatchInt::HatchSegs(r, prf, &res);
  if (st == kHatNothing) st = 0;
  for (int i = 0; st == 0 && i < res.count; ++i) {
    const double* s = res.seg + 4 * i;
    const double a[3] = {s[0], s[1], 0.0}, b[3] = {s[2], s[3], 0.0};
    JsNurbCurv* line = nullptr;
    if ((st = MakeLine(a, b, dim, &line)) != 0) break;
    int k = 0;
    JsNurbCurv** pieces = nullptr;
    st = CdClipCrv(line, ctx, &k, &pieces);
    if (st == 0 && k > 0 && ctx->bin != JgOm->activeSlot && OmBinSetActive(ctx->bin) != 0) st = 1;
    for (int p = 0; st == 0 && p < k; ++p) {
      int idx = -1;
      st = CdGeomCreateFrom(h, kCdGeomCurve, pieces[p], &idx);
      if (st == 0) st = CdClipListAdd(ctx, idx);
    }
    for (int p = 0; pieces && p < k; ++p) JkCrvFree(&pieces[p]);
    JkMemFree(&pieces);
    JkCrvFree(&line);
  }
  HatResFree(&res);
  return st;
}

// The identity of a source handed to a copy; a source without one is no
// failure.
int CarryIds(int src, int copy) {
  JsObjHandle s{src, nullptr, 0}, c{copy, nullptr, 0};
  const int st = CdClipPieceId(&s, kCdClipNoPiece, &c);
  return st == kCdClipNoLabel ? 0 : st;
}

// Newer views: the loops cut by the view become hidden boundary curves and
// a new hatch over them with the hatch's style, pattern, angle and spacing
// from the origin (0, 0).
int Rehatch(JsObjHandle* h, const JsCdHatch& r, JsGeomPrf* prf, double tol, JsClipCtx* ctx) {
  JsGeomPrf cut{};
  JsListObj* list = nullptr;
  std::vector<int> made;
  auto done = [&](int st) {
    if (list) JkCrvEntPurge(list->count, static_cast<JsPrfCrvEnt*>(list->data));
    JkListDel(&list);
    JkPrfFree(&cut);
    return st;
  };
  if (const int st = CdClipPrf(prf, ctx, tol, &cut)) return done(st);
  if (!cut.loops) return done(0);
  if (JkListMk(2, sizeof(JsPrfCrvEnt), 20, 20, 0, &list) != 0 || JkPrfToCrvList(&cut, list) != 0) return done(1);
  if (list->count < 1) return done(0);
  const auto* ents = static_cast<const JsPrfCrvEnt*>(list->data);
  for (int i = 0; i < list->count; ++i) {
    int idx = -1;
    if (CdGeomCreate(kCdGeomCurve, ents[i].crv, &kBndWire, &idx) != 0 || idx < 1) return done(1);
    made.push_back(idx);
    if (CdClipListAdd(ctx, idx) != 0) return done(1);
    if (ents[i].src > 0 && CarryIds(ents[i].src, idx) != 0) return done(1);
  }
  JsObjGenAt ga{};
  if (CdObjGenAt(h, 0, &ga) != 0) return done(1);
  JsHatchBndInfo bnd{};
  bnd.count = static_cast<int32_t>(made.size());
  bnd.ids = made.data();
  JsHatAtInfo at{};
  at.styleId = r.styleId;
  at.pattern = r.pattern;
  at.angle = r.angle;
  at.spacing = r.spacing;
  at.wire = ga.wire;
  JsObjHandle fresh{-1, nullptr, 0};
  const int st = CdHatchCreate(&bnd, &at, ga.layer, &fresh);
  if (st != 0 || fresh.idx < 1) {
    JkErrLogNum(JkDbErrID(), kErrClipHatch, "", 0);
    return done(st);
  }
  int blanked = 0;
  CdBlankIfLayerOff(&fresh, &blanked);
  if (CarryIds(h->idx, fresh.idx) != 0) return done(1);
  return done(CdClipListAdd(ctx, fresh.idx) != 0 ? 1 : 0);
}

}  // namespace

int CdHatchClip(JsObjHandle* h, JsObjMsg* msg) {
  constexpr const char* kOp = "CdHatchClip";
  if (!h || !msg || !msg->arg1 || !JgOm) return DbErrLog(kDbErrNullArg, kOp);
  auto* ctx = reinterpret_cast<JsClipCtx*>(msg->arg1);
  try {
    VboFileClear vbo;
    ActiveBinKeepScope back;
    const int dim = CdTargDim();
    const JsCdHatch* rec = HatchRec(h);
    if (!rec) return 1;
    const JsCdHatch r = *rec;
    JsObjHandle view{ctx->viewWord, nullptr, 0};
    if (view.idx < 1 || OmBinObjClassErr(JgOm->activeBin, &view, kCdClsView) != 0) return 1;
    int32_t version = 0;
    if (const int st = CdObjVarGet(&view, kVarVersion, &version)) return st;
    std::vector<int> ids;
    if (BoundaryIds(h, &ids) != 0) return 1;
    Ents ents;
    for (int id : ids) {
      JsPrfCrvEnt x{};
      if (!HatchInt::CurveEntry(id, &x)) return 1;
      ents.e.push_back(x);
    }
    // Lines at no positive finite spacing would run without end: nothing
    // is made, as for a boundary without a loop.
    if (!std::isfinite(r.spacing) || r.spacing <= 0.0) return 0;
    JsTol2 tol{};
    JsGeomPrf prf{};
    int st = 0;
    {
      PathEnvScope env;
      if (r.tol > 0.0) JgTolPoint = r.tol;
      st = HatchInt::HatchLoops(r, ents, &tol, &prf);
    }
    ents.Clear();
    if (st == 0 && prf.loops)
      st = version < kVersionRehatch ? Explode(h, r, &prf, dim, ctx) : Rehatch(h, r, &prf, tol.tol, ctx);
    JkPrfFree(&prf);
    JkTol2Del(&tol);
    return st;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}
