// Segment meetings in the parameter plane, the point of a curve on a plane,
// and the distance helpers of the triangulation.
#include "geom/GeomSegIsect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/GeomEval.h"
#include "geom/GeomFail.h"

using namespace geomk;

namespace {
// Positive when b lies counterclockwise of a; its size is |a| |b| times the sine of the angle
// between them.
double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }
double D2(const JsPoint2& p, const JsPoint2& q) { return std::hypot(p.u - q.u, p.v - q.v); }

// Distance from p to the segment a-b, and the fraction of its foot.
double SegDist(const JsPoint2& p, const JsPoint2& a, const JsPoint2& b, double* f) {
  const double dx = b.u - a.u, dy = b.v - a.v, l2 = dx * dx + dy * dy;
  // A segment of no length takes a as the foot. Otherwise the foot is clamped to the ends: for a
  // (0,0), b (4,0) and p (6,3) the fraction 24/16 = 1.5 becomes 1, and the distance is measured to
  // b.
  double s = l2 > 0.0 ? ((p.u - a.u) * dx + (p.v - a.v) * dy) / l2 : 0.0;
  s = std::clamp(s, 0.0, 1.0);
  if (f) *f = s;
  return std::hypot(p.u - (a.u + s * dx), p.v - (a.v + s * dy));
}

// The code for a common point x (on both segments within tol).
int Classify(const JsPoint2& x, const JsPoint2& a0, const JsPoint2& a1, const JsPoint2& b0, const JsPoint2& b1,
             double tol) {
  // The order of the tests decides the code: an end of both segments comes first, then an end of
  // B, then a0 before a1, and a plain crossing is what remains.
  const bool atA0 = D2(x, a0) <= tol, atA1 = D2(x, a1) <= tol;
  const bool atB = D2(x, b0) <= tol || D2(x, b1) <= tol;
  if ((atA0 || atA1) && atB) return kSegEndToEnd;
  if (atB) return kSegAtEndOfB;
  if (atA0) return kSegAtA0;
  if (atA1) return kSegAtA1;
  return kSegCross;
}
}  // namespace

// Parallel or very short segments are settled by projection, the others by the crossing of their
// lines. x may be null and is written for point meetings, not for kSegMiss or kSegOverlap.
int Isect2dLineSeg(const JsPoint2* a0, const JsPoint2* a1, const JsPoint2* b0, const JsPoint2* b1, double tol,
                   JsPoint2* x) {
  if (!a0 || !a1 || !b0 || !b1) return fail(kGeomNull, "Isect2dLineSeg");
  const double ax = a1->u - a0->u, ay = a1->v - a0->v, bx = b1->u - b0->u, by = b1->v - b0->v;
  const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  // Collinear (or degenerate): every end of each within tol of the other's line.
  auto lineDist = [](const JsPoint2& p, const JsPoint2& q0, double dx, double dy, double l) {
    return l > 0.0 ? std::fabs(Cross(dx, dy, p.u - q0.u, p.v - q0.v)) / l : std::hypot(p.u - q0.u, p.v - q0.v);
  };
  // Dividing by the longer length shows the meaning: the shorter segment drifts sideways from the
  // longer one's direction by no more than tol. Lengths 10 and 1 with sine 0.005 give 0.05, which
  // is parallel for tol 0.01 as the limit is 0.1.
  const bool parallel = std::fabs(Cross(ax, ay, bx, by)) <= tol * std::max(la, lb);
  if (parallel || la <= tol || lb <= tol) {
    // The longer segment supplies the line, because the direction of a very short one says little.
    const bool collinear = lb > la ? lineDist(*a0, *b0, bx, by, lb) <= tol && lineDist(*a1, *b0, bx, by, lb) <= tol
                                   : lineDist(*b0, *a0, ax, ay, la) <= tol && lineDist(*b1, *a0, ax, ay, la) <= tol;
    if (!collinear) return kSegMiss;
    // Overlap of the projections on the longer segment.
    const JsPoint2& o = lb > la ? *b0 : *a0;
    const double dx = lb > la ? bx : ax, dy = lb > la ? by : ay, l = std::max(la, lb);
    auto proj = [&](const JsPoint2& p) { return l > 0.0 ? ((p.u - o.u) * dx + (p.v - o.v) * dy) / l : 0.0; };
    const double a_lo = std::min(proj(*a0), proj(*a1)), a_hi = std::max(proj(*a0), proj(*a1));
    const double b_lo = std::min(proj(*b0), proj(*b1)), b_hi = std::max(proj(*b0), proj(*b1));
    // Touching counts as overlap: ranges 0 to 1 and 1 to 2 pass, so collinear segments that share
    // just an end give kSegOverlap and no point.
    return std::min(a_hi, b_hi) + tol >= std::max(a_lo, b_lo) ? kSegOverlap : kSegMiss;
  }
  const double den = Cross(ax, ay, bx, by);
  // The fraction along A where it meets B's line. For A (0,0)-(4,0) and B (1,-1)-(1,3), den is 16
  // and s is 4/16 = 0.25, so p is (1,0).
  const double s = Cross(b0->u - a0->u, b0->v - a0->v, bx, by) / den;
  JsPoint2 p{a0->u + s * ax, a0->v + s * ay};
  double fa = 0.0, fb = 0.0;
  // Reach is judged by distance instead of by s lying in 0 to 1, so tol stays a length in the
  // plane however long the segments are.
  if (SegDist(p, *a0, *a1, &fa) > tol || SegDist(p, *b0, *b1, &fb) > tol) return kSegMiss;
  const int code = Classify(p, *a0, *a1, *b0, *b1, tol);
  // An end within tol is the meeting itself.
  if (code == kSegAtA0)
    p = *a0;
  else if (code == kSegAtA1)
    p = *a1;
  if (x) *x = p;
  return code;
}

// Looks for sign changes of the signed plane distance between samples, narrows each by halving,
// and keeps the one nearest to o. With no sign change it returns kCrvPlnNone and leaves t and pnt
// unwritten; either may be null.
int IsectNrbCrvPlnClose(const JsNurbCurv* crv, const JsPoint* o, const JsPoint* n, double* t, JsPoint* pnt) {
  static const char* op = "IsectNrbCrvPlnClose";
  if (!crv || !o || !n || !crv->kv.knots) return fail(kGeomNull, op);
  const double nl = std::hypot(n->x, n->y, n->z);
  // Written as a negated test so that a NaN length is refused along with zero.
  if (!(nl > 0.0)) return fail(kGeomZeroVec, op);
  auto f = [&](double s, JsPoint* at) -> double {
    JsEvalCurv e{};
    // NaN carries a failed evaluation out through the double result; the sample loop tests for it.
    if (JkCrvEvalGeom(crv, s, 0, 1, &e) != 0) return std::nan("");
    if (at) *at = e.pnt;
    return ((e.pnt.x - o->x) * n->x + (e.pnt.y - o->y) * n->y + (e.pnt.z - o->z) * n->z) / nl;
  };
  // Samples: each knot span cut in 8.
  std::vector<double> ts{crv->kv.t0};
  for (int k = 0; k < crv->kv.nknots; ++k) {
    const double kn = crv->kv.knots[k];
    // The strict tests drop repeated knots and those outside the range: knots 0,0,0,1,2,2,2 over 0
    // to 2 leave 0,1,2, hence 17 fine samples.
    if (kn > ts.back() && kn < crv->kv.t1) ts.push_back(kn);
  }
  ts.push_back(crv->kv.t1);
  std::vector<double> fine;
  for (size_t k = 0; k + 1 < ts.size(); ++k)
    for (int j = 0; j < 8; ++j) fine.push_back(ts[k] + (ts[k + 1] - ts[k]) * j / 8.0);
  fine.push_back(ts.back());
  bool found = false;
  double bestD = HUGE_VAL, bestT = 0.0;
  JsPoint bestP{};
  double f0 = f(fine[0], nullptr);
  for (size_t k = 0; k + 1 < fine.size(); ++k) {
    const double f1 = f(fine[k + 1], nullptr);
    if (std::isnan(f0) || std::isnan(f1)) return fail(kGeomRange, op);
    if ((f0 <= 0.0 && f1 >= 0.0) || (f0 >= 0.0 && f1 <= 0.0)) {
      double lo = fine[k], hi = fine[k + 1], flo = f0;
      // The width limit is absolute for parameters below one and relative above; the count bounds
      // the loop in any case.
      for (int it = 0; it < 200 && hi - lo > 1e-15 * std::max(1.0, std::fabs(hi)); ++it) {
        const double mid = 0.5 * (lo + hi), fm = f(mid, nullptr);
        if ((flo <= 0.0) == (fm <= 0.0)) {
          lo = mid;
          flo = fm;
        } else {
          hi = mid;
        }
      }
      JsPoint at{};
      const double s = 0.5 * (lo + hi);
      f(s, &at);
      const double d = std::hypot(at.x - o->x, at.y - o->y, at.z - o->z);
      // Strictly smaller, so of equally near points the one with the lower parameter stays.
      if (d < bestD) {
        bestD = d;
        bestT = s;
        bestP = at;
        found = true;
      }
    }
    f0 = f1;
  }
  if (!found) return kCrvPlnNone;
  if (t) *t = bestT;
  if (pnt) *pnt = bestP;
  return 0;
}

// Null gives 0.0, the same answer as for coincident points; this holds for the two squared helpers
// below as well.
double JkPt2Dist2Pnt(const JsPoint2* p, const JsPoint2* q) { return p && q ? D2(*p, *q) : 0.0; }
double JkPt3Dist2PntSqr(const double* p, const double* q) {
  if (!p || !q) return 0.0;
  const double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
  return dx * dx + dy * dy + dz * dz;
}
// Passing &p->x relies on x, y and z lying one after another in JsPoint.
double JkPntDist2PntSqr(const JsPoint* p, const JsPoint* q) { return p && q ? JkPt3Dist2PntSqr(&p->x, &q->x) : 0.0; }

int JkCkPtList(int n, const JsPoint* pts, double tol, int* distinct) {
  if (!distinct || n < 0 || (n > 0 && !pts)) return fail(kGeomNull, "JkCkPtList");
  const double tolSq = tol * tol;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    bool seen = false;
    // Each point is compared with every earlier one, counted or not, so the result depends on
    // order: with tol 1, positions 0,1,2 give one distinct point, but 0,2,1 give two. The work
    // grows with the square of n.
    for (int k = 0; k < i && !seen; ++k) seen = JkPntDist2PntSqr(&pts[i], &pts[k]) <= tolSq;
    if (!seen) ++count;
  }
  *distinct = count;
  return 0;
}
