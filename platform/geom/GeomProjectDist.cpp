// Closest points of two entities: points, curves, uv curves and surfaces.
#include "geom/GeomProject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/GeomIsectKern.h"
#include "geom/GeomKern.h"
#include "geom/GeomProjectKern.h"

using namespace geomk;
using namespace geomprj;
// ---- exported: closest points of two entities ------------------------------------------
namespace {

// Result of one pair, in the order the pair is worked on: a and pa belong to the first entity, b
// and pb to the second. A curve fills only the first parameter and a surface both, so unused ones
// stay 0. The start value of d is so large that the first real distance replaces it.
struct DistRes {
  double pa[2] = {0, 0}, pb[2] = {0, 0};
  JsPoint a{}, b{};
  double d = 1e300;
};

// Searches the range t0 to t1 of the curve, and writes par[0] only when a foot was found.
bool pointCurve(JsPoint P, const CrvEnt& e, double* par, JsPoint& foot, double& d) {
  double t;
  if (!nearestOnCrv(e, P, e.c.t0, e.c.t1, t, foot, d)) return false;
  par[0] = t;
  return true;
}

// Only kFootNotFound counts as failure; with every other status the foot is taken as the answer.
bool pointSurf(JsPoint P, const Srf& s, double* par, JsPoint& foot, double& d) {
  double box[4];
  knotBox(s, box);
  double u, v;
  if (nearestOnSrf(s, P, box, u, v, foot, d) == geomprj::kFootNotFound) return false;
  par[0] = u;
  par[1] = v;
  return true;
}

// Nearest points of two curves: a grid of samples, then Gauss-Newton.
void curveCurve(const CrvEnt& A, const CrvEnt& B, DistRes& r) {
  // The grid grows with the control points up to a cap: 10 of them give 96 steps, 48 or more give
  // 400. B is sampled once up front, so the double loop below only measures distances.
  int na = 8 * (A.c.ncp + 2), nb = 8 * (B.c.ncp + 2);
  na = std::min(na, 400);
  nb = std::min(nb, 400);
  std::vector<JsPoint> pb(nb + 1);
  for (int j = 0; j <= nb; ++j) pb[j] = B.point(B.c.t0 + (B.c.t1 - B.c.t0) * j / nb);
  std::vector<std::pair<double, std::pair<double, double>>> best;
  for (int i = 0; i <= na; ++i) {
    double s = A.c.t0 + (A.c.t1 - A.c.t0) * i / na;
    JsPoint p = A.point(s);
    // Each sample of A keeps its nearest sample of B; on a tie the lower parameter of B stays.
    double bd = 1e300, bt = B.c.t0;
    for (int j = 0; j <= nb; ++j) {
      double d = dist(p, pb[j]);
      if (d < bd) {
        bd = d;
        bt = B.c.t0 + (B.c.t1 - B.c.t0) * j / nb;
      }
    }
    best.push_back({bd, {s, bt}});
  }
  // Pairs compare by distance, then by the two parameters, so ties sort the same way each time.
  // Several starts are refined because the closest samples need not lie in the basin of the least
  // distance.
  std::sort(best.begin(), best.end());
  if (best.size() > 6) best.resize(6);
  for (auto& c : best) {
    double s = c.second.first, t = c.second.second;
    double d = geomisx::refineCC(A, B, A.c.t0, A.c.t1, B.c.t0, B.c.t1, s, t);
    if (d < r.d) {
      r.d = d;
      r.pa[0] = s;
      r.pb[0] = t;
      r.a = A.point(s);
      r.b = B.point(t);
    }
  }
}

// Nearest points of a curve and a surface: samples of the curve projected,
// then a golden-section search on the distance about the best sample.
void curveSurf(const CrvEnt& A, const Srf& s, DistRes& r) {
  double box[4];
  knotBox(s, box);
  int n = std::min(400, 8 * (A.c.ncp + 2));
  double u = 0, v = 0;
  bool seeded = false;
  // uu and vv are both start and result. Once seeded, Newton starts from the foot they hold, which
  // follows the surface cheaply from sample to sample; the very first call has no such foot and
  // searches the whole box.
  auto distAt = [&](double t, double& uu, double& vv, JsPoint& p, JsPoint& f) {
    p = A.point(t);
    double d;
    if (seeded) {
      newtonSrf(s, p, box, uu, vv, 40, 0.0);
      f = pointSrf(s, uu, vv);
      d = dist(f, p);
    } else {
      nearestOnSrf(s, p, box, uu, vv, f, d);
    }
    return d;
  };
  double bt = A.c.t0, bd = 1e300;
  double bu = 0, bv = 0;
  for (int i = 0; i <= n; ++i) {
    double t = A.c.t0 + (A.c.t1 - A.c.t0) * i / n;
    JsPoint p{}, f{};
    double d = distAt(t, u, v, p, f);
    seeded = true;
    // Every few samples a global look keeps the track honest.
    if (i % 16 == 0) {
      double uu, vv, dg;
      JsPoint fg{};
      if (nearestOnSrf(s, p, box, uu, vv, fg, dg) != geomprj::kFootNotFound && dg < d) {
        d = dg;
        // The track moves to the nearer foot, so the samples that follow start from there as well.
        u = uu;
        v = vv;
      }
    }
    if (d < bd) {
      bd = d;
      bt = t;
      bu = u;
      bv = v;
    }
  }
  // The bracket reaches one sample step to either side of the best sample, cut at the ends of the
  // curve.
  double h = (A.c.t1 - A.c.t0) / n;
  double lo = std::max(A.c.t0, bt - h), hi = std::min(A.c.t1, bt + h);
  // Each pass keeps about 0.618 of the bracket, so 80 passes shrink it by a factor near 2e-17,
  // down to rounding.
  for (int k = 0; k < 80; ++k) {
    double m1 = lo + 0.381966011250105 * (hi - lo), m2 = lo + 0.618033988749895 * (hi - lo);
    // Both trials start from the best sample's foot, so neither depends on an earlier trial.
    double u1 = bu, v1 = bv, u2 = bu, v2 = bv;
    JsPoint p{}, f{};
    double d1 = distAt(m1, u1, v1, p, f), d2 = distAt(m2, u2, v2, p, f);
    if (d1 < d2)
      hi = m2;
    else
      lo = m1;
  }
  double t = 0.5 * (lo + hi);
  JsPoint p{}, f{};
  double d = distAt(t, bu, bv, p, f);
  r.d = d;
  r.pa[0] = t;
  r.pb[0] = bu;
  r.pb[1] = bv;
  r.a = p;
  r.b = f;
}

}  // namespace

int JkNrbEvalDist(const JsGeomEnt* a, const JsGeomEnt* b, int mode, double parA[2], double parB[2], JsPoint* ptA,
                  JsPoint* ptB, double* d) {
  (void)mode;
  return Op("JkNrbEvalDist", Out(parA, 2), Out(parB, 2), Out(ptA), Out(ptB), Out(d)).run([&](const Op& op) -> int {
    if (!a || !b) return fail(kGeomNull, op, "null entity");
    DistRes r;
    bool swap = false;
    const JsGeomEnt* x = a;
    const JsGeomEnt* y = b;
    // Order the pair: point first, then curves, then surfaces.
    auto rank = [](int k) { return k == JK_ENT_POINT ? 0 : (k == JK_ENT_SURF ? 2 : 1); };
    // A kind that is neither point nor surface ranks as a curve here; unknown kinds are refused in
    // the branches below.
    if (rank(x->kind) > rank(y->kind)) {
      std::swap(x, y);
      swap = true;
    }
    int kx = x->kind, ky = y->kind;
    bool cx = isCurveKind(kx), cy = isCurveKind(ky);
    if (kx == JK_ENT_POINT) {
      if (!x->pnt) return fail(kGeomNull, op, "null point");
      if (!finite(*x->pnt)) return fail(kGeomNonFinite, op, "point");
      JsPoint P = *x->pnt;
      r.a = P;
      if (ky == JK_ENT_POINT) {
        if (!y->pnt || !finite(*y->pnt)) return fail(kGeomNonFinite, op, "point");
        r.b = *y->pnt;
        r.d = dist(r.a, r.b);
      } else if (cy) {
        CrvEnt e;
        if (!op.curve(y, e)) return 1;
        // The reported point is flattened too, so it agrees with the distance: (3, 4, 7) is
        // answered as (3, 4, 0).
        if (e.dim() == 2) r.a.z = 0;
        if (!pointCurve(r.a, e, r.pb, r.b, r.d)) return fail(kGeomNotFound, op, "no nearest point");
      } else if (ky == JK_ENT_SURF) {
        Srf s;
        if (!op.srf(y->srf, s)) return 1;
        if (!pointSurf(P, s, r.pb, r.b, r.d)) return fail(kGeomNotFound, op, "no nearest point");
      } else {
        return fail(kGeomEntKind, op, "entity kind");
      }
    } else if (cx && cy) {
      CrvEnt A, B;
      if (!op.curve(x, A) || !op.curve(y, B)) return 1;
      curveCurve(A, B, r);
    } else if (cx && ky == JK_ENT_SURF) {
      CrvEnt A;
      Srf s;
      if (!op.curve(x, A)) return 1;
      if (!op.srf(y->srf, s)) return 1;
      if (A.dim() != 3) return fail(kGeomEntKind, op, "a 2D curve has no distance to a surface");
      curveSurf(A, s, r);
    } else {
      return fail(kGeomEntKind, op, "entity kinds without a distance here");
    }
    // Back to the caller's order: for a surface and a point, the foot was found in r.b and r.pb
    // and now moves to r.a and r.pa. The tests on a and b below rely on this.
    if (swap) {
      std::swap(r.a, r.b);
      std::swap(r.pa[0], r.pb[0]);
      std::swap(r.pa[1], r.pb[1]);
    }
    // Both words are the answer's (and are checked as such), whatever the
    // caller's array held: 0 where a point or a curve has no parameter.
    if (parA) {
      parA[0] = a->kind != JK_ENT_POINT ? r.pa[0] : 0.0;
      parA[1] = a->kind == JK_ENT_SURF ? r.pa[1] : 0.0;
    }
    if (parB) {
      parB[0] = b->kind != JK_ENT_POINT ? r.pb[0] : 0.0;
      parB[1] = b->kind == JK_ENT_SURF ? r.pb[1] : 0.0;
    }
    if (ptA) *ptA = r.a;
    if (ptB) *ptB = r.b;
    if (d) *d = r.d;
    return 0;
  });
}
