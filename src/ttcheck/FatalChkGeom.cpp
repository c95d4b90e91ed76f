// The geometry steps of the fatal-error check: every live curve and surface
// record must hold valid geometry. A curve whose only fault is a knot vector
// too tight to use is repaired by scaling its parameter range, and the
// intervals of the pre-edges and edges on it are scaled with it.
#include <cmath>

#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "ttcheck/FatalChk.h"

namespace fatalchk {

namespace {

constexpr const char* kFile = "ttcheck/FatalChkGeom";
constexpr double kSnap = 1e-9;

// The curve owned by a copy that the step may throw past.
struct CurveGuard {
  JsNurbCurv* crv = nullptr;
  CurveGuard() = default;
  ~CurveGuard() { JkCrvFree(&crv); }
  CurveGuard(const CurveGuard&) = delete;
  CurveGuard& operator=(const CurveGuard&) = delete;
};

void ScaleInterval(double interval[2], double lo, double hi, double f) {
  interval[0] = std::fabs(interval[0] - lo) <= kSnap ? f * lo : f * interval[0];
  interval[1] = std::fabs(interval[1] - hi) <= kSnap ? f * hi : f * interval[1];
}

// The intervals of the live pre-edges of live loops and of the live edges
// that lie on geometry record g.
void ScaleUsers(JsApplTopTable* tt, int g, double lo, double hi, double f) {
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
    JsLoop* lp = FetchOr<JsLoop>(tt->tbl_loop, l, tt, kFile, __LINE__, 301, l);
    if (lp->mod == JK_TT_DELETED) continue;
    for (int p = 0; p < JkTtCount(lp->list_uvcv); ++p) {
      JsPreEdge* pe = FetchOr<JsPreEdge>(lp->list_uvcv, p, tt, kFile, __LINE__, 314, l, p);
      if (pe->mod == JK_TT_DELETED || pe->uvcv != g) continue;
      ScaleInterval(pe->interval, lo, hi, f);
      JkTtTouch(pe);
    }
  }
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) {
    JsEdge* ed = FetchOr<JsEdge>(tt->tbl_edge, e, tt, kFile, __LINE__, 201, e);
    if (ed->mod == JK_TT_DELETED || ed->geom_idx != g) continue;
    ScaleInterval(ed->interval, lo, hi, f);
    JkTtTouch(ed);
  }
}

// A curve the validity test refuses, repaired when healing and only its knots
// are at fault; otherwise the check stops.
void RepairCurve(JsApplTopTable* tt, int g, int heal) {
  JsLocGeomDat* rec = nullptr;
  if (JkTtGetPtr(tt->list_geom, g, &rec) != 0) Stop(kFile, __LINE__);
  JsNurbCurv* old = rec->geom_ent.crv;
  if (!heal || JkKnotValid(old)) Stop(kFile, __LINE__);
  double lo = 0.0, hi = 0.0;
  CurveDomain(old, &lo, &hi);
  CurveGuard copy;
  copy.crv = JkCrvCpy(old);
  if (!copy.crv) Stop(kFile, __LINE__);
  double f = 100.0;
  bool ok = false;
  for (int attempt = 0; attempt < 3; ++attempt, f *= 100.0) {
    if (ReparmCurve01(copy.crv, lo * f, hi * f) != 0) Stop(kFile, __LINE__);
    if (JkKnotValid(copy.crv)) {
      ok = true;
      break;
    }
    if (JkKntRepair(copy.crv) != 0) Stop(kFile, __LINE__);
    ok = JkKnotValid(copy.crv) != 0;
    if (ok) break;
  }
  if (!ok || !JkCrvValid(copy.crv)) Stop(kFile, __LINE__);
  ScaleUsers(tt, g, lo, hi, f);
  if (JkTtGetPtr(tt->list_geom, g, &rec) != 0) Stop(kFile, __LINE__);
  JkCrvFree(&rec->geom_ent.crv);
  rec->geom_ent.crv = copy.crv;
  copy.crv = nullptr;
  if (rec->mod == JK_TT_UN_MODIFIED) rec->mod = JK_TT_MODIFIED;
}

}  // namespace

void FatalErrChkCurves(JsApplTopTable* tt, int heal, int level) {
  const int n = JkTtCount(tt->list_geom);
  if (n == 0) {
    PuErrSet(1, 4, tt);
    return;
  }
  for (int g = 0; g < n; ++g) {
    JsLocGeomDat* rec = nullptr;
    if (JkTtGetPtr(tt->list_geom, g, &rec) != 0) Stop(kFile, __LINE__);
    if (rec->mod == JK_TT_DELETED || (level == 0 && rec->mod == JK_TT_UN_MODIFIED)) continue;
    if (rec->geom_ent.kind != JK_TTGEOM_CURVE || !rec->geom_ent.crv) continue;
    if (!rec->geom_ent.crv->kv.knots) Stop(kFile, __LINE__);
    if (JkCrvValid(rec->geom_ent.crv)) continue;
    RepairCurve(tt, g, heal);
  }
}

void FatalErrChkSurfs(JsApplTopTable* tt, int level) {
  const int n = JkTtCount(tt->list_geom);
  if (n == 0) {
    PuErrSet(1, 4, tt);
    return;
  }
  for (int g = 0; g < n; ++g) {
    JsLocGeomDat* rec = nullptr;
    if (JkTtGetPtr(tt->list_geom, g, &rec) != 0) Stop(kFile, __LINE__);
    if (rec->mod == JK_TT_DELETED || (level == 0 && rec->mod == JK_TT_UN_MODIFIED)) continue;
    if (rec->geom_ent.kind != JK_TTGEOM_SURF || !rec->geom_ent.blk) continue;
    if (!JkSrfValid(static_cast<const JsNurbSurf*>(rec->geom_ent.blk))) Stop(kFile, __LINE__);
  }
}

}  // namespace fatalchk
