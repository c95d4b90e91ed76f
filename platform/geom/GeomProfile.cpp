// Profile loops: boundary polygons, point containment, release, the default
// boundary of a surface, area integrals of trimmed surfaces and the oriented
// area of a chain of 2D curves.
#include "geom/GeomProfile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomFit.h"
#include "geom/GeomKern.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomProjectKern.h"
#include "geom/GeomTol.h"

using namespace geomk;

namespace {

// Computes areas of trimmed surfaces and 2D curve chains, and tests points against profile loops.
// The integrals share one eight-point Gauss rule, applied between curve or surface breaks. Point
// tests try the exact curves first and then a winding number on the loop's polygon, which
// JkPmkBndPoly2 can store beforehand and which is otherwise built for the single call. Nested
// loops alternate between material and hole, both in the area sum and in SfProfPtLocat.
const double kGx[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
                       0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
// Weights matching kGx by index for the range [-1, 1]. They add up to 2, so each use scales by
// half the length of its interval.
const double kGw[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873, 0.3626837833783620,
                       0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};

// Polyline of a 2D curve within sag of it.
void polyOf(const Crv& c, double sag, std::vector<JsPoint2>& out) {
  std::vector<double> br = breaksOf(c, c.t0, c.t1);
  // Only the first curve adds its start point; later curves of the chain continue from the last
  // point, so joints are not doubled.
  if (out.empty()) {
    JsPoint p = pointCrv(c, c.t0);
    out.push_back(JsPoint2{p.x, p.y});
  }
  for (size_t i = 0; i + 1 < br.size(); ++i) {
    // Each span starts as degree + 1 pieces, so a cubic with two spans begins with 8 intervals
    // before any refinement.
    int per = c.deg + 1;
    for (int k = 0; k < per; ++k) {
      double a = br[i] + (br[i + 1] - br[i]) * k / per, b = br[i] + (br[i + 1] - br[i]) * (k + 1) / per;
      // Depth-first refinement of [a, b].
      std::vector<std::pair<double, double>> st{{a, b}};
      while (!st.empty()) {
        auto [x, y] = st.back();
        st.pop_back();
        JsPoint p = pointCrv(c, x), q = pointCrv(c, y);
        JsPoint d = q - p;
        double L = norm(d), dev = 0;
        // Three samples are needed because an S-shaped piece can cross its chord at the middle and
        // show no deviation there. When the chord has zero length, the distance from its start
        // point is used instead.
        for (double f : {0.25, 0.5, 0.75}) {
          JsPoint m = pointCrv(c, x + f * (y - x)) - p;
          dev = std::max(dev, L > 0 ? norm(cross(m, d)) / L : norm(m));
        }
        // Refinement also ends at a tiny parameter step or at a million points; that limit covers
        // all curves gathered in out.
        if (dev > sag && y - x > 1e-12 * (c.t1 - c.t0) && out.size() < 1000000) {
          double m = 0.5 * (x + y);
          // The right half is pushed first so that the left half is popped first, which keeps the
          // points in curve order.
          st.push_back({m, y});
          st.push_back({x, m});
          continue;
        }
        out.push_back(JsPoint2{q.x, q.y});
      }
    }
  }
}

// Frees a chain of siblings in a loop and recurses only into holes, so the recursion is as deep as
// the nesting. The next pointer is read before the record is released.
void freeLoop(JsPrfLoop* p) {
  while (p) {
    JsPrfLoop* nx = p->next;
    if (p->inner) freeLoop(p->inner);
    for (int i = 0; i < p->bnd.count && p->bnd.elems; ++i)
      if (p->bnd.elems[i].crv) JkCrvFree(&p->bnd.elems[i].crv);
    JkMemFree(&p->bnd.elems);
    JkMemFree(&p->bnd.poly);
    JkMemFree(&p);
    p = nx;
  }
}

// Tolerances (du, dv) at a parameter point.
void tolAt(const JsTol2* t, double u, double v, double& du, double& dv) {
  du = dv = JgTolPoint2;
  if (!t) return;
  if (t->du0 > 0) du = t->du0;
  if (t->dv0 > 0) dv = t->dv0;
  Srf s;
  if (t->srf && t->tol > 0 && view(t->srf, s)) {
    JsPoint d[3]{};
    evalSrf(s, clampd(u, s.u.k0, s.u.k1), clampd(v, s.v.k0, s.v.k1), 1, d);
    double a = norm(d[1]), b = norm(d[2]);
    // Turns the 3D tolerance into a parameter step by dividing by the length of the derivative:
    // tol 0.01 with |Su| 5 gives du 0.002, unless du0 is larger. Where the derivative vanishes the
    // earlier value stays.
    if (a > 0) du = std::max(t->du0 > 0 ? t->du0 : 0.0, t->tol / a);
    if (b > 0) dv = std::max(t->dv0 > 0 ? t->dv0 : 0.0, t->tol / b);
  }
}

// G(u, v) = integral of |Su x Sv| over [v0, v] at u.
double colIntegral(const Srf& s, double u, double v) {
  double v0 = s.v.k0;
  if (v == v0) return 0;
  double a = std::min(v0, v), b = std::max(v0, v);
  // Integrated from break to break, because the smoothness the Gauss rule relies on may end at a
  // knot.
  std::vector<double> br = breaksOf(s.v, a, b);
  double sum = 0;
  for (size_t k = 0; k + 1 < br.size(); ++k) {
    double lo = br[k], hi = br[k + 1], h = 0.5 * (hi - lo), m = 0.5 * (hi + lo);
    for (int g = 0; g < 8; ++g) {
      JsPoint d[3]{};
      evalSrf(s, u, m + h * kGx[g], 1, d);
      sum += kGw[g] * h * norm(cross(d[1], d[2]));
    }
  }
  // The integral was taken over ascending bounds, so the sign is restored here for v below v0.
  return v >= v0 ? sum : -sum;
}

// Signed area (counter-clockwise positive) of one loop by Green's theorem.
bool loopArea(const Srf& s, const JsPrfLoop* lp, double& area) {
  area = 0;
  for (int i = 0; i < lp->bnd.count; ++i) {
    Crv c;
    if (!lp->bnd.elems || !view(lp->bnd.elems[i].crv, c) || c.dim != 2) return false;
    std::vector<double> br = breaksOf(c, c.t0, c.t1);
    for (size_t k = 0; k + 1 < br.size(); ++k)
      for (int sub = 0; sub < 4; ++sub) {
        double lo = br[k] + (br[k + 1] - br[k]) * sub / 4, hi = br[k] + (br[k + 1] - br[k]) * (sub + 1) / 4;
        double h = 0.5 * (hi - lo), m = 0.5 * (hi + lo);
        for (int g = 0; g < 8; ++g) {
          JsPoint d[2]{};
          evalCrv(c, m + h * kGx[g], 1, d);
          // Curve points slightly outside the surface's range are pulled back to its edge before
          // the surface is evaluated.
          double u = clampd(d[0].x, s.u.k0, s.u.k1), v = clampd(d[0].y, s.v.k0, s.v.k1);
          area -= kGw[g] * h * colIntegral(s, u, v) * d[1].x;
        }
      }
  }
  return true;
}

// Even depths add and odd depths subtract: an outer loop of 10, a hole of 3 and an island of 1
// inside it give 8. The absolute value makes the direction of each loop irrelevant. Once ok is
// false the sum is meaningless and must be discarded.
double treeArea(const Srf& s, const JsPrfLoop* lp, int depth, bool& ok) {
  double sum = 0;
  for (; lp && ok; lp = lp->next) {
    double a;
    if (!loopArea(s, lp, a)) {
      ok = false;
      return 0;
    }
    sum += (depth % 2 == 0 ? 1 : -1) * std::fabs(a);
    if (lp->inner) sum += treeArea(s, lp->inner, depth + 1, ok);
  }
  return sum;
}

}  // namespace

int JkPmkBndPoly2(JsPrfBnd* bnd) {
  return Op("JkPmkBndPoly2", Out(bnd)).run([&](const Op& op) -> int {
    if (!bnd) return fail(kGeomNull, op, "null boundary");
    if (bnd->count < 1 || !bnd->elems) return fail(kGeomProfile, op, "no curves");
    std::vector<JsPoint2> pts;
    for (int i = 0; i < bnd->count; ++i) {
      Crv c;
      if (GeomCheckCrv(bnd->elems[i].crv, op)) return 1;
      if (!view(bnd->elems[i].crv, c) || c.dim != 2) return fail(kGeomBadCurve, op, "a 2D curve is needed");
      polyOf(c, JgTolPoint2, pts);
    }
    if (pts.size() < 3) return fail(kGeomProfile, op, "too few points");
    JsPoint2 first = pts.front();
    // Any gap, however small, is closed by repeating the first point, so the last point equals the
    // first exactly.
    if (std::hypot(pts.back().u - first.u, pts.back().v - first.v) > 0) pts.push_back(first);
    JsPoint2* P = nullptr;
    if (JkMemAlloc(sizeof(JsPoint2) * pts.size(), &P) != 0) return fail(kGeomNoMem, op, "polygon");
    std::memcpy(P, pts.data(), sizeof(JsPoint2) * pts.size());
    // The old polygon is released only once the new one is complete.
    JkMemFree(&bnd->poly);
    bnd->poly = P;
    bnd->npoly = (int)pts.size();
    return 0;
  });
}

int YeLoopGenFreeLoopAndCurves(JsPrfLoop** prf) {
  if (!prf) return 0;
  return Op("YeLoopGenFreeLoopAndCurves", kNoResults).run([&](const Op&) {
    freeLoop(*prf);
    *prf = nullptr;
    return 0;
  });
}

// Works on a local copy of the pointer, so the caller's own pointer still holds the freed address
// and must not be used again.
int YeLoopGenFreeLoopAndCurves(JsPrfLoop* prf) {
  JsPrfLoop* p = prf;
  return YeLoopGenFreeLoopAndCurves(&p);
}

// Tests one loop only; its holes and siblings are left to the caller. The curves are checked
// before the polygon, because a point near the boundary could fall on either side of the polygon's
// chords.
int JkProfInPtCk(const JsPrfLoop* prf, const JsPoint2* p, const JsTol2* tol, int* res, int opt1, int opt2) {
  (void)opt1;
  (void)opt2;
  return Op("JkProfInPtCk", kNoResults).run([&](const Op& op) -> int {
    if (!prf || !p || !res) return fail(kGeomNull, op, "null argument");
    if (!finite(*p)) return fail(kGeomNonFinite, op, "point");
    if (prf->bnd.count < 1 || !prf->bnd.elems) return fail(kGeomProfile, op, "no curves");
    double du, dv;
    tolAt(tol, p->u, p->v, du, dv);
    JsPoint P{p->u, p->v, 0};
    // On a curve?
    for (int i = 0; i < prf->bnd.count; ++i) {
      CrvEnt e;
      if (!op.curve(prf->bnd.elems[i].crv, e)) return 1;
      if (e.c.dim != 2) return fail(kGeomBadCurve, op, "a 2D curve is needed");
      double t, d;
      JsPoint f{};
      // u and v are compared separately since their tolerances may differ.
      if (geomprj::nearestOnCrv(e, P, e.c.t0, e.c.t1, t, f, d) && std::fabs(f.x - P.x) < du &&
          std::fabs(f.y - P.y) < dv) {
        *res = 0;
        return 0;
      }
    }
    // Winding number of the polygon (made here when the record has none).
    std::vector<JsPoint2> local;
    const JsPoint2* poly = prf->bnd.poly;
    int np = prf->bnd.npoly;
    // A usable polygon has at least 4 points, a triangle plus its repeated first point. A
    // replacement built here is local and is not stored in the record.
    if (!poly || np < 4) {
      for (int i = 0; i < prf->bnd.count; ++i) {
        Crv c;
        view(prf->bnd.elems[i].crv, c);
        polyOf(c, JgTolPoint2, local);
      }
      local.push_back(local.front());
      poly = local.data();
      np = (int)local.size();
    }
    int wn = 0;
    for (int i = 0; i + 1 < np; ++i) {
      const JsPoint2 &a = poly[i], &b = poly[i + 1];
      double cr = (b.u - a.u) * (p->v - a.v) - (p->u - a.u) * (b.v - a.v);
      // Each edge includes its lower end but not its upper one, so a vertex level with the point
      // counts once. With the point at v 1, an edge from 0 to 1 is skipped and the next one from 1
      // to 2 is counted.
      if (a.v <= p->v) {
        if (b.v > p->v && cr > 0) ++wn;
      } else if (b.v <= p->v && cr < 0) {
        --wn;
      }
    }
    *res = wn != 0 ? 1 : -1;
    return 0;
  });
}

int SfProfPtLocat(const JsPrfLoop* prf, const JsPoint2* p, const JsTol2* tol, int* loc) {
  return Op("SfProfPtLocat", kNoResults).run([&](const Op& op) -> int {
    if (!p || !loc) return fail(kGeomNull, op, "null argument");
    *loc = 1;
    // Without a profile nothing trims the surface, so the point counts as inside.
    if (!prf) return 0;
    constexpr size_t kMaxLoops = 10000;
    std::vector<const JsPrfLoop*> stack{prf}, seen;
    int inside = 0;
    while (!stack.empty()) {
      const JsPrfLoop* lp = stack.back();
      stack.pop_back();
      // Ends the walk on a chain linked back to itself, which would otherwise never finish, and
      // also on more than 10000 loops.
      if (std::find(seen.begin(), seen.end(), lp) != seen.end() || seen.size() >= kMaxLoops)
        return fail(kGeomProfile, op, "loop tree reaches a loop twice");
      seen.push_back(lp);
      int res = -1;
      if (JkProfInPtCk(lp, p, tol, &res, 0, 0) != 0) return 1;
      if (res == 0) {
        *loc = 0;
        return 0;
      }
      if (lp->next) stack.push_back(lp->next);
      // A point outside a loop is outside every loop inside it.
      if (res == 1) {
        // Odd nesting means material: inside the outer loop is 1, inside its hole 2 and so
        // outside, on an island in the hole 3 and inside again.
        ++inside;
        if (lp->inner) stack.push_back(lp->inner);
      }
    }
    *loc = inside % 2 == 1 ? 1 : -1;
    return 0;
  });
}

int JkSrfGetDefBnd(const JsNurbSurf* srf, JsNurbCurv* uv[4], JsNurbCurv* c3[4], JsPoint corners[4]) {
  return Op("JkSrfGetDefBnd", Out::madeEach(uv, 4), Out::madeEach(c3, 4), Out(corners, 4))
      .run([&](const Op& op) -> int {
        if (!op.out(uv, c3, corners)) return 1;
        // Cleared before the first step that can fail, because release tests these pointers.
        for (int i = 0; i < 4; ++i) uv[i] = c3[i] = nullptr;
        Srf s;
        if (!op.srf(srf, s)) return 1;
        double u0 = s.u.t0, u1 = s.u.t1, v0 = s.v.t0, v1 = s.v.t1;
        // The corners run counter-clockwise in (u, v), and the fifth repeats the first so that
        // side i always goes from cu[i] to cu[i + 1].
        double cu[5][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, {u0, v0}};
        auto release = [&]() {
          for (int i = 0; i < 4; ++i) {
            if (uv[i]) JkCrvFree(&uv[i]);
            if (c3[i]) JkCrvFree(&c3[i]);
          }
        };
        for (int i = 0; i < 4; ++i) {
          corners[i] = pointSrf(s, cu[i][0], cu[i][1]);
          if (MakeLine(cu[i], cu[i + 1], 2, &uv[i]) != 0) {
            release();
            return 1;
          }
          // Sides 0 and 2 run in u at constant v; 1 and 3 in v at constant u.
          int st = (i % 2 == 0) ? ExtractIsoCurve(srf, i == 0 ? v0 : v1, 0, &c3[i])
                                : ExtractIsoCurve(srf, i == 1 ? u1 : u0, 1, &c3[i]);
          if (st != 0) {
            release();
            return 1;
          }
          // Sides 2 and 3 run towards smaller u and v, against the iso curves, so their 3D curves
          // are reversed to match their uv lines.
          if (i >= 2 && JkCrvRvrsDir(c3[i]) != 0) {
            release();
            return 1;
          }
        }
        return 0;
      });
}

int JkMPSrfIntegral(const JsNurbSurf* srf, const JsPrfLoop* loops, int what, int opt, const double* box,
                    double* result) {
  (void)opt;
  (void)box;
  return Op("JkMPSrfIntegral", Out(result)).run([&](const Op& op) -> int {
    if (!op.out(result)) return 1;
    if (what != 1) return fail(kGeomEntKind, op, "only the area (1) is integrated");
    Srf s;
    if (!op.srf(srf, s)) return 1;
    if (!loops) {
      // The whole surface: Gauss in both directions per span pair.
      std::vector<double> bu = breaksOf(s.u, s.u.t0, s.u.t1), bv = breaksOf(s.v, s.v.t0, s.v.t1);
      double sum = 0;
      for (size_t i = 0; i + 1 < bu.size(); ++i)
        for (size_t j = 0; j + 1 < bv.size(); ++j) {
          double hu = 0.5 * (bu[i + 1] - bu[i]), mu = 0.5 * (bu[i + 1] + bu[i]);
          double hv = 0.5 * (bv[j + 1] - bv[j]), mv = 0.5 * (bv[j + 1] + bv[j]);
          for (int a = 0; a < 8; ++a)
            for (int b = 0; b < 8; ++b) {
              JsPoint d[3]{};
              evalSrf(s, mu + hu * kGx[a], mv + hv * kGx[b], 1, d);
              // The rule is applied in both directions, 64 samples per span pair, with hu * hv
              // scaling the weights to the size of the cell.
              sum += kGw[a] * kGw[b] * hu * hv * norm(cross(d[1], d[2]));
            }
        }
      *result = sum;
      return 0;
    }
    bool ok = true;
    double a = treeArea(s, loops, 0, ok);
    if (!ok) return fail(kGeomProfile, op, "a loop without usable 2D curves");
    *result = a;
    return 0;
  });
}

// Half the integral of x dy - y dx over the chain, positive when it runs counter-clockwise. Three
// sides of the unit square from (0, 0) through (1, 0) and (1, 1) to (0, 1) give 0, 1 and 1; the
// closing step adds 0, so the area is 1.
int JkOrLpGetArea(int n, const JsNurbCurv* const* crvs, double* area) {
  return Op("JkOrLpGetArea", Out(area)).run([&](const Op& op) -> int {
    if (!op.out(area) || !op.given(crvs)) return 1;
    if (n < 1) return fail(kGeomCount, op, n);
    double sum = 0;
    JsPoint first{}, last{};
    for (int i = 0; i < n; ++i) {
      Crv c;
      if (!op.crv(crvs[i], c)) return 1;
      if (c.dim != 2) return fail(kGeomDimMismatch, op, c.dim);
      const JsPoint a = pointCrv(c, c.t0), b = pointCrv(c, c.t1);
      if (i == 0)
        first = a;
      else
        sum += last.x * a.y - a.x * last.y;  // a gap between curves, closed straight
      last = b;
      std::vector<double> br = breaksOf(c, c.t0, c.t1);
      for (size_t k = 0; k + 1 < br.size(); ++k) {
        const double h = 0.5 * (br[k + 1] - br[k]), m = 0.5 * (br[k + 1] + br[k]);
        for (int g = 0; g < 8; ++g) {
          JsPoint d[2]{};
          evalCrv(c, m + h * kGx[g], 1, d);
          sum += kGw[g] * h * (d[0].x * d[1].y - d[0].y * d[1].x);
        }
      }
    }
    // The straight step from the last end to the first start; it adds nothing when the two points
    // coincide.
    sum += last.x * first.y - first.x * last.y;
    *area = 0.5 * sum;
    return 0;
  });
}
