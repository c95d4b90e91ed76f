// Join tests of two curves: ends that meet with continuing tangents, and
// lines or arcs that together form one line or one arc.
#include "geom/GeomSplit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

using nrb::CrvAt;

namespace {
// Decides whether two curves join: JkCrvJoinTst2 compares only end points and end directions,
// while CompatibleLines and CompatibleArcs first recognise both curves as straight pieces or arcs
// within tol. Since either curve may run either way, the tests go through the four pairings of an
// end of c1 with an end of c2 until one decides. A bad record, a wrong shape and a plain mismatch
// all answer 0. The primitive may be null and is filled only when the answer is 1.
struct EndInfo {
  JsPoint p[2];  // start, end
  JsPoint d[2];  // unit tangents at start, end
};
bool Ends(const JsNurbCurv* c, EndInfo& e) {
  for (int k = 0; k < 2; ++k) {
    JsPoint d[1];
    e.p[k] = CrvAt(c, k ? c->kv.t1 : c->kv.t0, 1, d);
    e.d[k] = d[0];
    if (!unit(e.d[k])) return false;
  }
  return true;
}

// Straight curve: every control point within tol of the chord.
bool Straight(const JsNurbCurv* c, double tol, JsPoint& a, JsPoint& b) {
  a = CrvAt(c, c->kv.t0);
  b = CrvAt(c, c->kv.t1);
  JsPoint d = b - a;
  double L = norm(d);
  // A closed or very short curve has no usable chord direction; the negated test refuses a NaN
  // length too.
  if (!(L > tol)) return false;
  d = (1.0 / L) * d;
  int rat = c->rational ? 1 : 0, dim = c->stride - rat;
  nrb::Bs s = nrb::Sub(nrb::FromCrv(c), c->kv.t0, c->kv.t1);
  for (int i = 0; i < s.n(); ++i) {
    const double* q = &s.P[static_cast<size_t>(i) * s.stride];
    double w = rat ? q[s.stride - 1] : 1.0;
    JsPoint p{q[0] / w, q[1] / w, dim == 3 ? q[2] / w : 0.0};
    JsPoint r = p - a;
    double along = dot(r, d);
    // Bounding along as well as the sideways distance refuses control points that overshoot the
    // chord's ends.
    if (norm(r - along * d) > tol || along < -tol || along > L + tol) return false;
  }
  return true;
}

// A circular arc: centre, unit normal n, start S, sweep phi > 0 about n.
struct ArcInfo {
  JsPoint c, n, s, e;
  double r, phi;
};
bool ArcOf(const JsNurbCurv* c, double tol, ArcInfo& a) {
  JsPoint p0 = CrvAt(c, c->kv.t0), p1 = CrvAt(c, c->kv.t1);
  bool full = dist(p0, p1) <= tol;
  JsPoint pa = CrvAt(c, c->kv.t0 + (c->kv.t1 - c->kv.t0) / 3.0),
          pb = CrvAt(c, c->kv.t0 + 2.0 * (c->kv.t1 - c->kv.t0) / 3.0);
  // On a closed curve p1 falls on p0 and would make the cross product vanish, so the point at two
  // thirds replaces it.
  JsPoint q0 = p0, q1 = pa, q2 = full ? pb : p1;
  JsPoint u = q1 - q0, v = q2 - q0;
  JsPoint n = cross(u, v);
  double nn = dot(n, n);
  // Collinear samples have no circumcentre, and nn is a divisor below.
  if (!(nn > 1e-300)) return false;
  // Circumcentre of q0 q1 q2.
  JsPoint cc = q0 + (1.0 / (2.0 * nn)) * (dot(v, v) * cross(n, u) + dot(u, u) * cross(v, n));
  unit(n);
  double r = dist(cc, q0);
  for (int i = 0; i <= 32; ++i) {
    JsPoint p = CrvAt(c, c->kv.t0 + (c->kv.t1 - c->kv.t0) * i / 32.0);
    if (std::fabs(dist(p, cc) - r) > tol || std::fabs(dot(p - cc, n)) > tol) return false;
  }
  a.c = cc;
  a.n = n;
  a.s = p0;
  a.e = p1;
  a.r = r;
  if (full) {
    a.phi = 2 * std::numbers::pi;
  } else {
    JsPoint x = p0 - cc, y = cross(n, x);
    JsPoint w = p1 - cc;
    double ang = std::atan2(dot(w, y), dot(w, x));
    // atan2 gives at most a half turn either way, so a three-quarter arc comes out as -pi/2 and
    // becomes 3 pi/2.
    if (ang <= 0) ang += 2 * std::numbers::pi;
    a.phi = ang;
  }
  return true;
}
// Swapping the ends and negating the normal together leave phi positive and unchanged.
ArcInfo Reversed(const ArcInfo& a) {
  ArcInfo b = a;
  b.n = -1.0 * a.n;
  b.s = a.e;
  b.e = a.s;
  return b;
}
}  // namespace

int JkCrvJoinTst2(const JsNurbCurv* c1, const JsNurbCurv* c2, double tol, double angTol) {
  return Op("JkCrvJoinTst2", kNoResults).run(0, [&](const Op& op) -> int {
    // A bad record is no join, but it is still reported.
    if (GeomCheckCrv(c1, op) || GeomCheckCrv(c2, op)) return 0;
    EndInfo a, b;
    if (!Ends(c1, a) || !Ends(c2, b)) return 0;
    double cosTol = std::cos(std::max(0.0, angTol));
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        if (dist(a.p[i], b.p[j]) > tol) continue;
        // Leaving c1 at end i and entering c2 at end j: continuing directions.
        JsPoint da = i ? a.d[1] : -1.0 * a.d[0];
        // Both directions follow the path from c1 into c2, so entering c2 at its end negates the
        // tangent. With c1 from x = 0 to 1 and c2 from 2 to 1, both become +x and the curves join.
        JsPoint db = j ? (-1.0 * b.d[1]) : b.d[0];
        if (dot(da, db) >= cosTol) return 1;
      }
    return 0;
  });
}

int CompatibleLines(const JsNurbCurv* c1, const JsNurbCurv* c2, double tol, JsCrvPrim* prim) {
  return Op("CompatibleLines", Out(prim)).run(0, [&](const Op& op) -> int {
    if (GeomCheckCrv(c1, op) || GeomCheckCrv(c2, op)) return 0;
    if (GeomCrvDim(c1) != GeomCrvDim(c2)) return 0;
    JsPoint a0, a1, b0, b1;
    if (!Straight(c1, tol, a0, a1) || !Straight(c2, tol, b0, b1)) return 0;
    JsPoint A[2] = {a0, a1}, B[2] = {b0, b1};
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        if (dist(A[i], B[j]) > tol) continue;
        JsPoint s = A[1 - i], e = B[1 - j];
        JsPoint d = e - s;
        double L = norm(d);
        if (!(L > tol)) return 0;
        d = (1.0 / L) * d;
        // The shared point on the line between the free ends, both ways.
        JsPoint m = A[i] - s;
        double along = dot(m, d);
        // Refuses a fold: for pieces 0 to 2 and 2 to 1 the free ends are 0 and 1, so along = 2
        // exceeds L = 1. Pieces 0 to 1 and 1 to 3 give along = 1 within L = 3 and pass.
        if (norm(m - along * d) > tol || along < tol || along > L - tol) return 0;
        if (prim) {
          std::memset(static_cast<void*>(prim), 0, sizeof(*prim));
          prim->kind = JK_CPRIM_LINE;
          prim->dim = GeomCrvDim(c1);
          // Oriented along c1.
          prim->p0 = i ? s : e;
          prim->p1 = i ? e : s;
        }
        return 1;
      }
    return 0;
  });
}

int CompatibleArcs(const JsNurbCurv* c1, const JsNurbCurv* c2, double tol, JsCrvPrim* prim) {
  return Op("CompatibleArcs", Out(prim)).run(0, [&](const Op& op) -> int {
    if (GeomCheckCrv(c1, op) || GeomCheckCrv(c2, op)) return 0;
    if (GeomCrvDim(c1) != GeomCrvDim(c2)) return 0;
    ArcInfo a, b;
    if (!ArcOf(c1, tol, a) || !ArcOf(c2, tol, b)) return 0;
    if (dist(a.c, b.c) > tol || std::fabs(a.r - b.r) > tol) return 0;
    // ArcOf sets phi to exactly 2 pi for a closed curve, so full circles stop here.
    if (a.phi >= 2 * std::numbers::pi || b.phi >= 2 * std::numbers::pi) return 0;
    ArcInfo A[2] = {a, Reversed(a)}, B[2] = {b, Reversed(b)};
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) {
        const ArcInfo& x = A[i];
        const ArcInfo& y = B[j];
        if (dist(x.e, y.s) > tol || dot(x.n, y.n) < 1.0 - 1e-9) continue;
        double phi = x.phi + y.phi;
        // Turns the length tol into an angle: tol 0.001 on radius 2 allows 0.0005 radians. Arcs of
        // 200 and 170 degrees overlap and are refused, while two half turns make a circle.
        double sTol = tol / a.r;
        if (phi > 2 * std::numbers::pi + sTol) return 0;
        bool full = phi >= 2 * std::numbers::pi - sTol;
        if (prim) {
          std::memset(static_cast<void*>(prim), 0, sizeof(*prim));
          prim->dim = GeomCrvDim(c1);
          prim->kind = full ? JK_CPRIM_CIRCLE : JK_CPRIM_ARC;
          prim->centre = a.c;
          prim->radius = a.r;
          JsPoint n = x.n, s = x.s;
          if (prim->dim == 2 && n.z < 0) {
            // Keep 2D arcs counter-clockwise: start from the other end.
            n = -1.0 * n;
            // With the normal flipped, the same path is walked backwards, from the free end of y
            // to that of x.
            s = y.e;
          }
          prim->normal = n;
          JsPoint xd = s - a.c;
          unit(xd);
          prim->xdir = xd;
          // Angles count from xdir, which points at the start s, so the sweep itself is the end
          // angle.
          prim->a0 = 0.0;
          prim->a1 = full ? 2 * std::numbers::pi : phi;
          prim->p0 = s;
          prim->p1 = full ? s : (prim->dim == 2 && x.n.z < 0 ? x.s : y.e);
        }
        return 1;
      }
    return 0;
  });
}
