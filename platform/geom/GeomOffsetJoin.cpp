// Offset uv curves of one loop met again: two neighbours joined at their
// common end, and an offset curve's overhang beyond its neighbours cut off.
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFail.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomOffset.h"
#include "geom/GeomParTol.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {

// The tolerance of srf's parameter space for model tolerance tol (tol
// itself without a surface or when the surface gives none).
double UvTol(const JsNurbSurf* srf, double tol) {
  if (!srf) return tol;
  const double t = SfParamTol(srf, tol);
  return t > 0.0 ? t : tol;
}

// The parameters on crv of the point crossings of crv with other (uv
// curves), ascending order not promised.
int Crossings(const JsNurbCurv* crv, const JsNurbCurv* other, double tol, std::vector<double>* ts) {
  JsGeomEnt a{}, b{};
  a.kind = b.kind = JK_ENT_CURVE;
  a.crv = const_cast<JsNurbCurv*>(crv);
  b.crv = const_cast<JsNurbCurv*>(other);
  a.id = a.id2 = b.id = b.id2 = -1;
  int n = 0;
  JsGenIsect* recs = nullptr;
  if (int st = JkNrbIsect(1, &a, 1, &b, 1, tol, &n, &recs)) return st;
  for (int k = 0; k < n; ++k) {
    const JsGenIsect& h = recs[k];
    const int s = h.ent[0].crv == crv ? 0 : 1;
    if (h.kind == 0 && h.side[s].type == 0) ts->push_back(h.side[s].par[0]);
  }
  if (recs) FreeGenIsecTbl(n, recs);
  return 0;
}

}  // namespace

int OffCvJoinAdjCv(const JsNurbSurf* srf, JsNurbCurv* cj, JsNurbCurv* ci, double tol, int method, int mode) {
  (void)mode;
  return Op("OffCvJoinAdjCv", Out(cj), Out(ci)).run([&](const Op& op) -> int {
    if (int f = GeomCheckCrv(cj, op)) return f;
    if (int f = GeomCheckCrv(ci, op)) return f;
    if (srf) {
      if (int f = GeomCheckSrf(srf, op)) return f;
    }
    if (GeomCrvDim(cj) != GeomCrvDim(ci)) return fail(kGeomDimMismatch, op);
    if (method != JK_OFFJOIN_MEET && method != JK_OFFJOIN_TRIM) return fail(kGeomBadKind, op, method);
    if (!op.tol(tol)) return 1;
    const double uvTol = UvTol(srf, tol);
    const JsPoint e = nrb::CrvAt(cj, cj->kv.t1), s = nrb::CrvAt(ci, ci->kv.t0);
    if (dist(e, s) <= uvTol || method == JK_OFFJOIN_MEET) {
      const JsPoint mid = 0.5 * (e + s);
      if (int f = JkCrvOwriteCpt(cj, 1, &mid)) return f;
      return JkCrvOwriteCpt(ci, 0, &mid);
    }
    double m1 = 0.0, m2 = 0.0;
    return JkCrvExtndTrim(cj, cj->kv.t1, ci, ci->kv.t0, 0, 0, uvTol, &m1, &m2);
  });
}

int FixOffsetUvCrvOnSrf(const JsNurbCurv* prev, const JsNurbCurv* next, JsNurbCurv* ci, const JsNurbSurf* srf) {
  return Op("FixOffsetUvCrvOnSrf", Out(ci)).run([&](const Op& op) -> int {
    if (int f = GeomCheckCrv(ci, op)) return f;
    if (prev) {
      if (int f = GeomCheckCrv(prev, op)) return f;
    }
    if (next) {
      if (int f = GeomCheckCrv(next, op)) return f;
    }
    const double a = ci->kv.t0, b = ci->kv.t1, third = (b - a) / 3.0;
    const double ptol = GeomCrvParTol(ci);
    const double tol = UvTol(srf, JgTolPoint);
    double t0 = a, t1 = b;
    std::vector<double> ts;
    if (prev) {
      if (int f = Crossings(ci, prev, tol, &ts)) return f;
      // The crossing nearest the start, past the start itself.
      for (double t : ts) {
        if (t > a + ptol && t <= a + third && (t0 == a || t < t0)) t0 = t;
      }
    }
    ts.clear();
    if (next) {
      if (int f = Crossings(ci, next, tol, &ts)) return f;
      for (double t : ts) {
        if (t < b - ptol && t >= b - third && (t1 == b || t > t1)) t1 = t;
      }
    }
    if (t0 == a && t1 == b) return 0;
    JsNurbCurv* piece = nullptr;
    if (int f = ExtractSubCurve(ci, t0, t1, &piece)) return f;
    piece->kind = JK_CRV_FREE;
    nrb::TakeCrv(ci, *piece);
    JkMemFree(&piece);
    return 0;
  });
}
