// Coincident stretches of a curve on a surface, marched along the curve and
// bisected at their ends, and the same-point test of two curve parameters.
#include "geom/GeomMarchCoin.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFail.h"
#include "geom/GeomProject.h"
#include "geom/GeomSplit.h"

namespace {

// Samples a curve at even parameters, marks the samples whose gap to the surface is within
// tolerance, and turns runs of marked samples into records. CSiMarchCoin drives this: Gap measures
// one sample, Bisect sharpens the ends of a run, and AddStretch cuts out the piece, maps it into
// the surface's parameters and appends the record. The marks must all be set before runs are
// gathered, since a run ends where its neighbour is unmarked. JkSameCurvePt stands apart and
// compares two evaluated points.
constexpr int kSamplesPerSpan = 16;
constexpr int kMaxSamples = 4096;
constexpr int kBisections = 40;

// The gap from the curve's point at t to the surface; false when either
// cannot be evaluated.
bool Gap(const JsNurbCurv* crv, const JsNurbSurf* srf, double t, double* gap) {
  JsPoint p{};
  if (JkCrvEvalPnt(crv, t, &p) != 0) return false;
  JsPoint2 uv{};
  JsPoint foot{};
  double d = 0.0;
  if (DistPntSrf(&p, srf, 0, &uv, &foot, &d) != 0) return false;
  *gap = d;
  return true;
}

// The parameter between a (on) and b (off) where the curve leaves the
// surface.
bool Bisect(const JsNurbCurv* crv, const JsNurbSurf* srf, double tol, double on, double off, double* edge) {
  // The on parameter keeps its gap within tol through every halving, so the edge returned lies on
  // the coincident side. It may be larger or smaller than off, which lets one loop serve both ends
  // of a run.
  for (int k = 0; k < kBisections; ++k) {
    const double mid = 0.5 * (on + off);
    double g = 0.0;
    if (!Gap(crv, srf, mid, &g)) return false;
    (g <= tol ? on : off) = mid;
  }
  *edge = on;
  return true;
}

int AddStretch(const JsNurbCurv* crv, const JsNurbSurf* srf, double tol, double t0, double t1, JsListObj* list) {
  JsPoint p0{}, p1{};
  if (JkCrvEvalPnt(crv, t0, &p0) != 0 || JkCrvEvalPnt(crv, t1, &p1) != 0) return JK_GEOM_FAIL;
  JsNurbCurv* piece = nullptr;
  if (ExtractSubCurve(crv, t0, t1, &piece) != 0 || !piece) return JK_GEOM_FAIL;
  JsNurbCurv* uv = nullptr;
  if (CrvSpaceToUV(piece, srf, 0.01 * tol, 1e-9, 3, &uv) != 0 || !uv) {
    JkCrvFree(&piece);
    return JK_GEOM_FAIL;
  }
  JsGenIsect g{};
  g.kind = 1;
  g.side[0].type = JK_IGEOM_CURVE;
  g.side[0].par[0] = t0;
  g.side[0].par[1] = t1;
  g.side[1].type = JK_IGEOM_UVCURVE;
  g.side[1].crv = *uv;
  g.res.type = JK_IGEOM_CURVE;
  g.res.crv = *piece;
  // The records' contents now belong to g; only their shells are freed.
  JkMemFree(&uv);
  JkMemFree(&piece);
  // Until the list accepts the record, g is the sole owner of both curves' arrays, so a failure
  // here has to purge it.
  if (JkListSet(list, list->count, &g) != 0) {
    JkGenIsectPurge(&g);
    return JK_GEOM_FAIL;
  }
  return 0;
}

}  // namespace

int CSiMarchCoin(const JsNurbCurv* crv, const JsNurbSurf* srf, double tol, double marchTol, JsListObj** list) {
  const char* op = "CSiMarchCoin";
  if (!crv || !srf || !list || !(tol > 0.0)) return geomk::fail(kGeomNull, op);
  if (!*list && JkListMk(2, static_cast<int>(sizeof(JsGenIsect)), 4, 4, 0, list) != 0)
    return geomk::fail(kGeomNoMem, op);
  const double a = crv->kv.t0, b = crv->kv.t1;
  if (!(b > a)) return geomk::fail(kGeomInterval, op);
  const int spans = std::max(1, crv->kv.nknots - 2 * crv->kv.degree - 1);
  // A clamped cubic with 10 knots has 10 - 6 - 1 = 3 spans, so n is 48 and 49 points are tested. A
  // single span is raised to 32, and above 256 spans the cap of 4096 thins the sampling per span.
  const int n = std::clamp(spans * kSamplesPerSpan, 2 * kSamplesPerSpan, kMaxSamples);
  std::vector<double> ts(n + 1);
  std::vector<char> on(n + 1);
  for (int k = 0; k <= n; ++k) {
    // The last sample is b itself, because the rounded formula could land just beside the end of
    // the interval.
    ts[k] = k == n ? b : a + (b - a) * k / n;
    double g = 0.0;
    if (!Gap(crv, srf, ts[k], &g)) return geomk::fail(kGeomNoConverge, op, "projection onto the surface");
    on[k] = g <= tol;
  }
  for (int k = 0; k <= n;) {
    if (!on[k]) {
      ++k;
      continue;
    }
    int m = k;
    while (m < n && on[m + 1]) ++m;
    double t0 = ts[k], t1 = ts[m];
    // A run that reaches an end of the curve keeps that end, as no unmarked neighbour exists to
    // bisect against. For marked samples 5 to 9, the brackets are 5 with 4 and 9 with 10.
    if (k > 0 && !Bisect(crv, srf, tol, ts[k], ts[k - 1], &t0))
      return geomk::fail(kGeomNoConverge, op, "projection onto the surface");
    if (m < n && !Bisect(crv, srf, tol, ts[m], ts[m + 1], &t1))
      return geomk::fail(kGeomNoConverge, op, "projection onto the surface");
    JsPoint p0{}, p1{};
    if (JkCrvEvalPnt(crv, t0, &p0) != 0 || JkCrvEvalPnt(crv, t1, &p1) != 0)
      return geomk::fail(kGeomBadCurve, op, "curve evaluation");
    if (t1 > t0 && std::hypot(p1.x - p0.x, p1.y - p0.y, p1.z - p0.z) >= std::max(tol, marchTol)) {
      if (AddStretch(crv, srf, tol, t0, t1, *list) != 0) return geomk::fail(kGeomBadCurve, op, "stretch extraction");
    }
    k = m + 1;
  }
  return 0;
}

// A result of 0 means either distinct points or a logged failure, so the value alone does not tell
// them apart.
int JkSameCurvePt(const JsGeomEnt* ent, double t1, double t2, double tol) {
  if (!ent || !ent->crv || (ent->kind != JK_ENT_CURVE && ent->kind != JK_ENT_UVCURVE) ||
      (ent->kind == JK_ENT_UVCURVE && !ent->srf)) {
    geomk::fail(kGeomEntKind, "JkSameCurvePt");
    return 0;
  }
  JsEvalCurv e1{}, e2{};
  if (JkNrbEvalGeom(ent, &t1, 0, &e1) != 0 || JkNrbEvalGeom(ent, &t2, 0, &e2) != 0) {
    geomk::fail(kGeomBadCurve, "JkSameCurvePt", "evaluation");
    return 0;
  }
  const double d = std::hypot(e1.pnt.x - e2.pnt.x, e1.pnt.y - e2.pnt.y, e1.pnt.z - e2.pnt.z);
  return d <= tol ? 1 : 0;
}
