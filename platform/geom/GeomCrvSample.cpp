// The cusp parameters of a curve and its chordal sampling.
#include "geom/GeomCrvSample.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomEval.h"
#include "geom/GeomFail.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"

using namespace geomk;

namespace {

// The distinct knot values strictly inside (t0, t1), with their multiplicity.
std::vector<std::pair<double, int>> InnerKnots(const JsNurbCurv* c) {
  // Knots closer than eps count as one value. The margin grows with the interval: 1e-12 up to
  // length 1, 1e-9 at length 1000. For knots 0 0 0 1 1 2 2 2 on (0, 2) the result is the one pair
  // {1, 2}.
  std::vector<std::pair<double, int>> out;
  const double t0 = c->kv.t0, t1 = c->kv.t1;
  const double eps = 1e-12 * std::max(1.0, std::fabs(t1 - t0));
  for (int i = 0; i < c->kv.nknots; ++i) {
    const double k = c->kv.knots[i];
    if (!(k > t0 + eps) || !(k < t1 - eps)) continue;
    if (!out.empty() && std::fabs(out.back().first - k) <= eps) {
      ++out.back().second;
    } else {
      out.push_back({k, 1});
    }
  }
  return out;
}

// Copies v into a new core array; false when the allocation fails.
template <class T>
bool ToArray(const std::vector<T>& v, T** out) {
  *out = nullptr;
  // An empty vector is a success that leaves the pointer null, so callers can take false to mean a
  // failed allocation.
  if (v.empty()) return true;
  if (JkMemAlloc(v.size() * sizeof(T), out) != 0) return false;
  std::copy(v.begin(), v.end(), *out);
  return true;
}

// The limit guarantees that the sampling loop ends even where tol cannot be met; 40 halvings
// shrink an interval by about 1e12.
constexpr int kMaxDepth = 40;  // bisections of one seed interval

}  // namespace

int JkCrvGetCusps(const JsNurbCurv* crv, int* n, double** cusps) {
  return Op("JkCrvGetCusps", NoResults{}).run([&](const Op& op) -> int {
    if (!op.out(n, cusps)) return 1;
    *n = 0;
    *cusps = nullptr;
    if (int f = GeomCheckCrv(crv, op, false)) return f;
    std::vector<double> found;
    for (const auto& [k, mult] : InnerKnots(crv)) {
      // A knot of multiplicity m leaves degree - m continuous derivatives, so below the degree the
      // tangent cannot jump: a double knot in a cubic is passed over, a triple one is examined.
      if (mult < crv->kv.degree) continue;
      JsEvalCurv lo{}, hi{};
      // The two evaluations differ only in the side argument, giving the derivative before and
      // after the knot.
      if (int f = JkCrvEvalGeom(crv, k, 1, 0, &lo)) return f;
      if (int f = JkCrvEvalGeom(crv, k, 1, 1, &hi)) return f;
      const double a = norm(lo.deriv[0]), b = norm(hi.deriv[0]);
      // The length tests must stay first, since they keep a zero length out of the division. A
      // cosine below the limit means a larger angle.
      if (!(a > 0.0) || !(b > 0.0) || dot(lo.deriv[0], hi.deriv[0]) / (a * b) < JgTolAngCos) found.push_back(k);
    }
    if (!ToArray(found, cusps)) return op.fail(kGeomNoMem);
    *n = static_cast<int>(found.size());
    return 0;
  });
}

int CrvDiscretizeII(const JsNurbCurv* crv, int mode, double tol, int* n, double** params, JsPoint** pts) {
  return Op("CrvDiscretizeII", NoResults{}).run([&](const Op& op) -> int {
    if (!op.out(n, pts)) return 1;
    *n = 0;
    *pts = nullptr;
    if (params) *params = nullptr;
    if (mode != kJkDiscrChordal) return op.fail(kGeomBadKind, mode);
    if (!op.tol(tol)) return 1;
    if (int f = GeomCheckCrv(crv, op, true)) return f;
    const double t0 = crv->kv.t0, t1 = crv->kv.t1;
    std::vector<double> seeds = {t0};
    for (const auto& kn : InnerKnots(crv)) seeds.push_back(kn.first);
    seeds.push_back(t1);
    // Seeds 0, 1, 3 become 0, 0.5, 1, 2, 3. Degree 1 needs no halving because the curve is
    // straight between its knots.
    if (crv->kv.degree >= 2) {
      std::vector<double> halved;
      for (size_t i = 0; i + 1 < seeds.size(); ++i) {
        halved.push_back(seeds[i]);
        halved.push_back(0.5 * (seeds[i] + seeds[i + 1]));
      }
      halved.push_back(t1);
      seeds.swap(halved);
    }
    auto at = [&](double t, JsPoint* p) {
      JsEvalCurv ev{};
      const int st = JkCrvEvalGeom(crv, t, 0, 0, &ev);
      *p = ev.pnt;
      return st;
    };
    std::vector<double> ts;
    std::vector<JsPoint> ps;
    JsPoint p0{};
    if (int f = at(t0, &p0)) return f;
    ts.push_back(t0);
    ps.push_back(p0);
    struct Span {
      double a, b;
      JsPoint pa, pb;
      int depth;
    };
    std::vector<Span> stack;
    for (size_t i = 1; i < seeds.size(); ++i) {
      JsPoint pb{};
      if (int f = at(seeds[i], &pb)) return f;
      // ps.back() is the point at seeds[i - 1]: the stack was emptied for the previous interval,
      // and the last span accepted there ended at that seed.
      stack.push_back({seeds[i - 1], seeds[i], ps.back(), pb, 0});
      while (!stack.empty()) {
        Span s = stack.back();
        stack.pop_back();
        bool split = false;
        JsPoint pm{};
        const double m = 0.5 * (s.a + s.b);
        // At the depth limit no point is tested and the chord is accepted as it is.
        if (s.depth < kMaxDepth) {
          // The middle must be tried first, because it fills pm, which both halves need even when
          // a quarter point causes the split.
          for (double f : {0.5, 0.25, 0.75}) {
            JsPoint q{};
            if (int st = at(s.a + f * (s.b - s.a), &q)) return st;
            if (f == 0.5) pm = q;
            if (JkDistPntLin(&q, &s.pa, &s.pb) > tol) {
              split = true;
              break;
            }
          }
        }
        if (split) {
          // The right half is pushed first so that the left one is popped first; this keeps ts and
          // ps ascending.
          stack.push_back({m, s.b, pm, s.pb, s.depth + 1});
          stack.push_back({s.a, m, s.pa, pm, s.depth + 1});
        } else {
          // Only the end of an accepted span is stored, as its start is already the last entry; t0
          // was stored before the loop.
          ts.push_back(s.b);
          ps.push_back(s.pb);
        }
      }
    }
    if (!ToArray(ps, pts)) return op.fail(kGeomNoMem);
    // When this second allocation fails the points are released too, and *n is set only once both
    // arrays exist, so the caller never gets half a result.
    if (params && !ToArray(ts, params)) {
      JkMemFree(pts);
      return op.fail(kGeomNoMem);
    }
    *n = static_cast<int>(ps.size());
    return 0;
  });
}
