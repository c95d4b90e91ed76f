// Points, feet and orientation for the healing (see GeomHealPts.h).
#include "geom/GeomHealPts.h"

#include <cmath>

#include "geom/GeomKnots.h"
#include "geom/GeomEval.h"
#include "geom/GeomFail.h"
#include "geom/GeomProject.h"
#include "geom/GeomVec.h"

using namespace geomk;

// Measures points against lines, segments, planes and curves, lifts a uv curve's point onto its
// surface, and turns one curve to run like another. The functions share no state and do not call
// each other. Feet come from dot products, while curve distances and evaluations are handed to the
// projection and evaluation routines. Apart from JkDistPntSeg, which returns the distance itself,
// they return a status with 0 for success.
int ProjPtToLine(const JsPoint* p, const JsPoint* a, const JsPoint* b, int mode, JsPoint* foot, double* t) {
  return Op("ProjPtToLine", Out(foot)).run([&](const Op& op) -> int {
    if (!op.given(p, a, b, foot)) return 1;
    if (mode != kJkLineTwoPts && mode != kJkLinePtDir) return fail(kGeomBadKind, op, mode);
    const JsPoint d = mode == kJkLineTwoPts ? *b - *a : *b;
    const double dd = dot(d, d);
    // Written as a negated comparison so that a NaN length is refused too; the finite test catches
    // a square that overflows.
    if (!(dd > 0.0) || !std::isfinite(dd)) return fail(kGeomZeroVec, op);
    // With a = (0,0,0), b = (4,0,0) in two-point mode and p = (1,3,0), s is 4/16 = 0.25 and the
    // foot is (1,0,0). It is not clamped, so feet beyond a or b are allowed.
    const double s = dot(*p - *a, d) / dd;
    *foot = *a + s * d;
    if (t) *t = s;
    return 0;
  });
}

double JkDistPntSeg(const JsPoint* p, const JsPoint* a, const JsPoint* b, double* t, JsPoint* foot) {
  if (!p || !a || !b) {
    fail(kGeomNull, "JkDistPntSeg");
    return 0.0;
  }
  const JsPoint d = *b - *a;
  const double dd = dot(d, d);
  // A segment of zero length keeps s at 0, which makes a the foot and avoids dividing by 0.
  double s = dd > 0.0 ? dot(*p - *a, d) / dd : 0.0;
  s = s < 0.0 ? 0.0 : (s > 1.0 ? 1.0 : s);
  const JsPoint f = *a + s * d;
  if (t) *t = s;
  if (foot) *foot = f;
  return dist(*p, f);
}

int JkDistPntPln2(const JsPoint* p, const JsPoint* o, const JsPoint* n, JsPoint* foot, double* d) {
  return Op("JkDistPntPln2", Out(foot)).run([&](const Op& op) -> int {
    if (!op.given(p, o, n, foot)) return 1;
    JsPoint u = *n;
    // The normal is scaled in a copy, so the caller's vector keeps its length and h is a true
    // signed distance. The foot needs that sign; d gets only the size.
    if (!unit(u)) return fail(kGeomZeroVec, op);
    const double h = dot(*p - *o, u);
    *foot = *p - h * u;
    if (d) *d = std::fabs(h);
    return 0;
  });
}

int DistMltPntCrv(int n, const JsPoint* pts, const JsGeomEnt* ent, double* ts, double* d) {
  return Op("DistMltPntCrv", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(pts, ent, ts)) return 1;
    if (n < 1) return fail(kGeomCount, op, n);
    if (ent->kind != JK_ENT_CURVE && ent->kind != JK_ENT_UVCURVE) return fail(kGeomEntKind, op, ent->kind);
    for (int k = 0; k < n; ++k) {
      ts[k] = 0.0;
      if (d) d[k] = 0.0;
    }
    for (int k = 0; k < n; ++k) {
      double t = 0.0, dk = 0.0;
      JsPoint foot{};
      if (JkDistPntCrv(&pts[k], ent, 1, &t, &foot, &dk) != 0) {
        // One failed point discards the results already found, so a caller never sees a
        // half-filled array.
        for (int i = 0; i < n; ++i) {
          ts[i] = 0.0;
          if (d) d[i] = 0.0;
        }
        return 1;
      }
      ts[k] = t;
      if (d) d[k] = dk;
    }
    return 0;
  });
}

int EvalSfCvXyz(const JsNurbSurf* srf, const JsNurbCurv* uv, double t, JsPoint* xyz, JsPoint2* uvOut) {
  return Op("EvalSfCvXyz", Out(xyz)).run([&](const Op& op) -> int {
    if (!op.given(srf, uv, xyz)) return 1;
    JsEvalCurv ec{};
    if (int st = JkCrvEvalGeom(uv, t, 0, 0, &ec)) return st;
    JsEvalSurf es{};
    // The uv curve's point carries u in x and v in y, and these are the surface parameters.
    if (int st = JkSrfEvalGeom(srf, ec.pnt.x, ec.pnt.y, 0, 1, 1, 0, &es)) return st;
    *xyz = es.pnt;
    if (uvOut) *uvOut = {ec.pnt.x, ec.pnt.y};
    return 0;
  });
}

int JkOrientCvsSame(const JsNurbCurv* ref, JsNurbCurv* crv) {
  if (!ref) return 0;
  return Op("JkOrientCvsSame", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(crv)) return 1;
    JsPoint r0{}, r1{}, c0{}, c1{};
    // Each evaluation runs only while st is 0, so the first failing status is the one returned.
    int st = JkCrvEvalEndPnt(ref, 0, &r0);
    if (st == 0) st = JkCrvEvalEndPnt(ref, 1, &r1);
    if (st == 0) st = JkCrvEvalEndPnt(crv, 0, &c0);
    if (st == 0) st = JkCrvEvalEndPnt(crv, 1, &c1);
    if (st != 0) return st;
    // The strict comparison leaves crv alone on a tie. Two closed curves always tie, because each
    // one's start and end coincide.
    if (dist(r0, c1) + dist(r1, c0) < dist(r0, c0) + dist(r1, c1)) return JkCrvRvrsDir(crv);
    return 0;
  });
}
