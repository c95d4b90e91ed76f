// Comparison of curves (the same within a tolerance, their sense, their
// distances), curves on surfaces, and the seams and poles of surfaces.
#include "geom/GeomRecog.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKern.h"
#include "geom/GeomMake.h"
#include "geom/GeomProject.h"
#include "geom/GeomProjectKern.h"
#include "geom/GeomRecogKern.h"
#include "geom/GeomTol.h"

using namespace geomk;
using namespace geomrec;

namespace {
// Largest distance of samples of A (over ra) from B (over rb) and whether
// the nearest parameters on B run with A's (+1) or against it (-1).
double oneWay(const CrvEnt& A, double a0, double a1, const CrvEnt& B, double b0, double b1, int n, int* sense) {
  double worst = 0;
  double prevT = 0;
  int inc = 0, dec = 0;
  // Lives outside the loop and holds the parameter of the latest nearest point on B.
  double t = b0;
  for (int k = 0; k <= n; ++k) {
    double s = a0 + (a1 - a0) * k / n;
    JsPoint p = A.point(s);
    JsPoint f{};
    double d;
    geomprj::nearestOnCrv(B, p, b0, b1, t, f, d);
    worst = std::max(worst, d);
    if (k > 0) {
      // Steps are counted, not measured, so a single jump where a closed curve passes its start is
      // outvoted: three rises and one drop still give +1. Equal parameters count for neither side,
      // and a tie gives +1.
      if (t > prevT)
        ++inc;
      else if (t < prevT)
        ++dec;
    }
    prevT = t;
  }
  if (sense) *sense = inc >= dec ? 1 : -1;
  return worst;
}

}  // namespace

int JkCrvSame(const JsNurbCurv* a, const double ra[2], const JsNurbCurv* b, const double rb[2], int mode, double tol,
              int opt, int* same, double* dev) {
  (void)mode;
  (void)opt;
  return Op("JkCrvSame", Out(dev)).run([&](const Op& op) -> int {
    if (!op.out(same)) return 1;
    *same = 0;
    CrvEnt A, B;
    if (!op.curve(a, A) || !op.curve(b, B)) return 1;
    if (!op.tol(tol)) return 1;
    // A null range stands for the curve's own interval.
    double a0 = ra ? ra[0] : A.c.t0, a1 = ra ? ra[1] : A.c.t1, b0 = rb ? rb[0] : B.c.t0, b1 = rb ? rb[1] : B.c.t1;
    if (!std::isfinite(a0) || !std::isfinite(a1) || !std::isfinite(b0) || !std::isfinite(b1) || !(a1 > a0) ||
        !(b1 > b0))
      return fail(kGeomRange, op, "parameter range");
    // Clamping follows the range check, so a range reaching past the knots is cut back, not
    // refused.
    a0 = clampd(a0, A.c.k0, A.c.k1);
    a1 = clampd(a1, A.c.k0, A.c.k1);
    b0 = clampd(b0, B.c.k0, B.c.k1);
    b1 = clampd(b1, B.c.k0, B.c.k1);
    // The sampling grows with the more complex curve: 4 and 10 control points give 64 steps, that
    // is 65 samples with both ends.
    int n = 24 + 4 * std::max(A.c.ncp, B.c.ncp);
    // Both directions are needed. If A is the first half of a straight B of length 10, each sample
    // of A lies on B and d1 is 0, but the far end of B is 5 from A.
    double d1 = oneWay(A, a0, a1, B, b0, b1, n, nullptr), d2 = oneWay(B, b0, b1, A, a0, a1, n, nullptr);
    double d = std::max(d1, d2);
    // The deviation is reported whether or not the curves turn out the same.
    if (dev) *dev = d;
    *same = d <= tol ? 1 : 0;
    return 0;
  });
}

// Only the curve records of the entities are compared; their kind and any surface they refer to
// are not consulted. Null curves are left to the check in the other overload.
int JkCrvSame(const JsGeomEnt* a, const double ra[2], const JsGeomEnt* b, const double rb[2], int mode, double tol,
              int opt, int* same, double* dev) {
  return Op("JkCrvSame", Out(dev)).run([&](const Op& op) -> int {
    if (!a || !b) return fail(kGeomNull, op, "null entity");
    return JkCrvSame(a->crv, ra, b->crv, rb, mode, tol, opt, same, dev);
  });
}

namespace {

// The sense in which two curve entities are the same over their intervals
// within tol (1 the same sense, -1 opposite, 0 not the same) and the largest
// gap either way.
int curveSameSense(const CrvEnt& A, const CrvEnt& B, double tol, double* gap) {
  // The sense comes from the run of A along B alone; the reverse run only adds to the gap. gap is
  // written even when the answer is 0.
  int sg = 1;
  int n = 24 + 4 * std::max(A.c.ncp, B.c.ncp);
  double d1 = oneWay(A, A.c.t0, A.c.t1, B, B.c.t0, B.c.t1, n, &sg);
  double d2 = oneWay(B, B.c.t0, B.c.t1, A, A.c.t0, A.c.t1, n, nullptr);
  double d = std::max(d1, d2);
  if (gap) *gap = d;
  return d <= tol ? sg : 0;
}

// Whether two surfaces are one surface: the same parameter ranges (within a
// relative 1e-9) and, at a grid of parameters over them, points within tol.
bool surfaceSame(const Srf& A, const Srf& B, double tol) {
  const double ra[4] = {A.u.t0, A.u.t1, A.v.t0, A.v.t1}, rb[4] = {B.u.t0, B.u.t1, B.v.t0, B.v.t1};
  for (int k = 0; k < 4; k += 2) {
    // The allowance grows with the range: 1e-9 for 0 to 1, but 1e-6 for 0 to 1000.
    const double scale = std::max({1.0, std::fabs(ra[k]), std::fabs(ra[k + 1])});
    if (std::fabs(ra[k] - rb[k]) > 1e-9 * scale || std::fabs(ra[k + 1] - rb[k + 1]) > 1e-9 * scale) return false;
  }
  // Points are compared at equal parameters, so one shape with two different parametrisations is
  // not the same surface. With 4 and 6 control points in a direction, 20 steps are taken.
  const int nu = 8 + 2 * std::max(A.u.ncp, B.u.ncp), nv = 8 + 2 * std::max(A.v.ncp, B.v.ncp);
  for (int i = 0; i <= nu; ++i) {
    const double u = ra[0] + (ra[1] - ra[0]) * i / nu;
    for (int j = 0; j <= nv; ++j) {
      const double v = ra[2] + (ra[3] - ra[2]) * j / nv;
      if (dist(pointSrf(A, u, v), pointSrf(B, u, v)) > tol) return false;
    }
  }
  return true;
}

}  // namespace

// Takes curve entities only. A sense of 0 with a return of 0 means the curves differ, and gap then
// tells by how much.
int JkGeomSameGap(const JsGeomEnt* a, const JsGeomEnt* b, double tol, int* sense, double* gap) {
  return Op("JkGeomSameGap", Out(gap)).run([&](const Op& op) -> int {
    if (!op.out(sense)) return 1;
    *sense = 0;
    CrvEnt A, B;
    if (!op.curve(a, A) || !op.curve(b, B)) return 1;
    if (!op.tol(tol)) return 1;
    *sense = curveSameSense(A, B, tol, gap);
    return 0;
  });
}

// Answers 0 both for different geometry and for a failed check, so the two cannot be told apart
// from the result.
int JkGeomSame(const JsGeomEnt* a, const JsGeomEnt* b, double tol) {
  return Op("JkGeomSame", kNoResults).run(0, [&](const Op& op) -> int {
    if (!op.given(a, b) || !op.tol(tol)) return 0;
    if (a->kind == JK_ENT_SURF || b->kind == JK_ENT_SURF) {
      if (a->kind != b->kind) return 0;
      Srf A, B;
      if (!op.srf(a->srf, A) || !op.srf(b->srf, B)) return 0;
      return surfaceSame(A, B, tol) ? 1 : 0;
    }
    CrvEnt A, B;
    if (!op.curve(a, A) || !op.curve(b, B)) return 0;
    // Curves running in opposite senses still count as the same here.
    return curveSameSense(A, B, tol, nullptr) != 0 ? 1 : 0;
  });
}

// Shared by the two public forms. Only the image of uv is sampled against the 3D curve, not the
// reverse, so an image covering just part of that curve passes the tolerance.
static int orientSame(const JsNurbCurv* uv, const JsNurbSurf* srf, const JsNurbCurv* c3, double tol, bool withTol,
                      int* same, const Op& op) {
  if (!op.out(same)) return 1;
  *same = 0;
  CrvEnt I, C;
  if (!op.curve(uv, I) || !op.curve(c3, C)) return 1;
  if (!op.srf(srf, I.s)) return 1;
  I.onSrf = true;
  int sg = 1;
  double d = oneWay(I, I.c.t0, I.c.t1, C, C.c.t0, C.c.t1, 16, &sg);
  if (withTol && d > tol) return fail(kGeomNotFound, op, "the curves are not within tolerance");
  *same = sg > 0 ? 1 : 0;
  return 0;
}

int JkCrvOrientSame(const JsNurbCurv* uv, const JsNurbSurf* srf, const JsNurbCurv* crv3d, double tol, int* same) {
  return Op("JkCrvOrientSame", kNoResults).run([&](const Op& op) -> int {
    if (!op.tol(tol)) return 1;
    return orientSame(uv, srf, crv3d, tol, true, same, op);
  });
}

// Reports the sense of the nearest parameters however far apart the curves lie. The zero tolerance
// passed on is not used.
int JkCrvOrientSameNoTol(const JsNurbCurv* uv, const JsNurbSurf* srf, const JsNurbCurv* crv3d, int* same) {
  return Op("JkCrvOrientSameNoTol", kNoResults).run([&](const Op& op) {
    return orientSame(uv, srf, crv3d, 0, false, same, op);
  });
}

int ChkCrvOnSurf(const JsNurbCurv* crv, const JsNurbSurf* srf, double tol, int* on) {
  return Op("ChkCrvOnSurf", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(on)) return 1;
    *on = 0;
    Crv c;
    Srf s;
    if (!op.crv(crv, c) || !op.srf(srf, s)) return 1;
    if (c.dim != 3) return fail(kGeomBadCurve, op, "a 3D curve is needed");
    if (!op.tol(tol)) return 1;
    // At least three samples, so both ends and the middle are tested whatever the setting.
    int n = std::max(3, JgCrvPntSampNum);
    double box[4];
    geomprj::knotBox(s, box);
    double u = 0, v = 0;
    bool seeded = false;
    for (int k = 0; k < n; ++k) {
      JsPoint p = pointCrv(c, c.t0 + (c.t1 - c.t0) * k / (n - 1));
      double d;
      JsPoint f{};
      // Starts from the foot of the previous sample, which is usually near. The full search runs
      // for the first sample, or when this local step ends farther than tol from the point, since
      // it may have settled in the wrong place.
      if (seeded) geomprj::newtonSrf(s, p, box, u, v, 40, 0.0);
      if (!seeded || dist(pointSrf(s, u, v), p) > tol) {
        if (geomprj::nearestOnSrf(s, p, box, u, v, f, d) == geomprj::kFootNotFound)
          return fail(kGeomNotFound, op, "projection");
      }
      seeded = true;
      // A sample off the surface is a regular answer: *on stays 0 and the call succeeds. Only a
      // search that finds no foot is reported as a failure.
      if (dist(pointSrf(s, u, v), p) > tol) return 0;
    }
    *on = 1;
    return 0;
  });
}

// Samples a and measures to b only, so swapping the two can change both results: a short piece of
// a long line is at distance 0 from it, but not the other way round.
int CvCvMxMnDist(const JsGeomEnt* a, const JsGeomEnt* b, int n, int mode, int opt, double* dMin, double* dMax) {
  (void)mode;
  (void)opt;
  return Op("CvCvMxMnDist", Out(dMin), Out(dMax)).run([&](const Op& op) -> int {
    if (!op.out(dMin, dMax)) return 1;
    CrvEnt A, B;
    if (!op.curve(a, A) || !op.curve(b, B)) return 1;
    // Also keeps the divisor n - 1 below from becoming zero.
    if (n < 2) n = 16;
    if (n > 100000) return fail(kGeomRange, op, "sample count");
    double lo = 1e300, hi = 0, t = B.c.t0;
    for (int k = 0; k < n; ++k) {
      JsPoint p = A.point(A.c.t0 + (A.c.t1 - A.c.t0) * k / (n - 1));
      JsPoint f{};
      double d;
      geomprj::nearestOnCrv(B, p, B.c.t0, B.c.t1, t, f, d);
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    *dMin = lo;
    *dMax = hi;
    return 0;
  });
}

int CvCvMaxDist(const JsGeomEnt* a, const JsGeomEnt* b, int n, double* dMax) {
  // The call below insists on both outputs, so the unwanted minimum needs a place.
  double dMin = 0.0;
  return CvCvMxMnDist(a, b, n, 0, 0, &dMin, dMax);
}

// Answers 1 or -1 for the high or low u bound, 2 or -2 for those of v, and 0 for no seam or a bad
// record.
int UvCvIsOnSeam(const JsNurbCurv* uv, const JsNurbSurf* srf, double uTol, double vTol) {
  return Op("UvCvIsOnSeam", kNoResults).run(0, [&](const Op& op) -> int {
    Crv c;
    Srf s;
    if (!op.crv(uv, c) || !op.srf(srf, s)) return 0;
    double box[6];
    // The curve's own extent (its control points bound it).
    box[0] = box[2] = 1e300;
    box[1] = box[3] = -1e300;
    for (int i = 0; i < c.ncp; ++i) {
      const double* q = c.P + (size_t)i * c.stride;
      double w = c.rat ? q[c.dim] : 1.0;
      // Rational control points are stored multiplied by their weight, so 4 with weight 2 stands
      // for 2. The box order is u low, u high, v low, v high.
      box[0] = std::min(box[0], q[0] / w);
      box[1] = std::max(box[1], q[0] / w);
      box[2] = std::min(box[2], q[1] / w);
      box[3] = std::max(box[3], q[1] / w);
    }
    uTol = std::fabs(uTol);
    vTol = std::fabs(vTol);
    // A direction not marked closed is tested at five places along its two opposite boundaries;
    // one pair farther apart than the point tolerance settles it as open.
    auto closedDir = [](const Crv& d, const Srf& sf, bool isU) {
      if (d.closed) return true;
      // Closed in fact: the two boundary iso lines coincide.
      for (int k = 0; k <= 4; ++k) {
        double w = (isU ? sf.v.k0 + (sf.v.k1 - sf.v.k0) * k / 4 : sf.u.k0 + (sf.u.k1 - sf.u.k0) * k / 4);
        JsPoint a = isU ? pointSrf(sf, sf.u.k0, w) : pointSrf(sf, w, sf.v.k0);
        JsPoint b = isU ? pointSrf(sf, sf.u.k1, w) : pointSrf(sf, w, sf.v.k1);
        if (dist(a, b) > JgTolPoint) return false;
      }
      return true;
    };
    // Both edges of the box can lie within uTol of one line only if the box is no wider than twice
    // uTol. Testing that first saves the surface evaluations of closedDir for most curves.
    if (box[1] - box[0] <= 2 * uTol && closedDir(s.u, s, true)) {
      if (std::fabs(box[0] - s.u.k1) <= uTol && std::fabs(box[1] - s.u.k1) <= uTol) return 1;
      if (std::fabs(box[0] - s.u.k0) <= uTol && std::fabs(box[1] - s.u.k0) <= uTol) return -1;
    }
    // Reached only when no u seam matched, so a curve shrunk into a corner of two seams is
    // reported for u.
    if (box[3] - box[2] <= 2 * vTol && closedDir(s.v, s, false)) {
      if (std::fabs(box[2] - s.v.k1) <= vTol && std::fabs(box[3] - s.v.k1) <= vTol) return 2;
      if (std::fabs(box[2] - s.v.k0) <= vTol && std::fabs(box[3] - s.v.k0) <= vTol) return -2;
    }
    return 0;
  });
}

// Poles: boundary sides collapsed to a point. side 0 u = u0, 1 u = u1,
// 2 v = v0, 3 v = v1.
static bool sidePole(const Srf& s, int side, double tol, JsPoint& at) {
  JsPoint p0{};
  // Nine points along the side are compared with the first. at is written only when all of them
  // stay within tol.
  for (int k = 0; k <= 8; ++k) {
    double w;
    JsPoint p{};
    if (side < 2) {
      w = s.v.k0 + (s.v.k1 - s.v.k0) * k / 8;
      p = pointSrf(s, side == 0 ? s.u.k0 : s.u.k1, w);
    } else {
      w = s.u.k0 + (s.u.k1 - s.u.k0) * k / 8;
      p = pointSrf(s, w, side == 2 ? s.v.k0 : s.v.k1);
    }
    if (k == 0)
      p0 = p;
    else if (dist(p, p0) > tol)
      return false;
  }
  at = p0;
  return true;
}

// Whether p lies within tol of a pole of the surface: a boundary side that
// stays within poleTol of one point.
static bool nearPole(const Srf& s, JsPoint p, double poleTol, double tol) {
  // Two tolerances with different roles: poleTol decides whether a side has collapsed at all, tol
  // how near p must be to the collapsed point.
  for (int side = 0; side < 4; ++side) {
    JsPoint at{};
    if (sidePole(s, side, poleTol, at) && dist(at, p) <= tol) return true;
  }
  return false;
}

int JkSrfChkPole(const JsNurbSurf* srf, const JsPoint2* uv, double tol) {
  return Op("JkSrfChkPole", kNoResults).run(0, [&](const Op& op) -> int {
    Srf s;
    if (!op.srf(srf, s)) return 0;
    // The comma logs the failure but returns 0; the code from fail would read as a pole found.
    if (!uv || !finite(*uv)) return fail(kGeomNonFinite, op, "parameter point"), 0;
    tol = tolOr(tol, JgTolPoint);
    // Parameters outside the knots are moved to the nearest bound, so such a point is judged at
    // the surface's edge.
    JsPoint p = pointSrf(s, clampd(uv->u, s.u.k0, s.u.k1), clampd(uv->v, s.v.k0, s.v.k1));
    // The collapse is tested a thousand times more strictly than the distance: with tol 0.01 a
    // side must stay within 0.00001, so a short but real edge is not taken for a pole.
    return nearPole(s, p, tol * 1e-3, tol) ? 1 : 0;
  });
}

int SrfFindPoles(const JsNurbSurf* srf, double tol, int poles[4]) {
  return Op("SrfFindPoles", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(poles)) return 1;
    Srf s;
    if (!op.srf(srf, s)) return 1;
    if (!op.tol(tol)) return 1;
    int found[4];
    for (int side = 0; side < 4; ++side) {
      JsPoint at{};
      found[side] = sidePole(s, side, tol, at) ? 1 : 0;
    }
    // The caller's array is filled only after all checks have passed, so a failure leaves it
    // untouched.
    for (int side = 0; side < 4; ++side) poles[side] = found[side];
    return 0;
  });
}

int JkSrfChkPntNearPole(const JsNurbSurf* srf, const JsPoint* p, double tol) {
  return Op("JkSrfChkPntNearPole", kNoResults).run(0, [&](const Op& op) -> int {
    Srf s;
    if (!op.srf(srf, s)) return 0;
    if (!p || !finite(*p)) return fail(kGeomNonFinite, op, "point"), 0;
    // Here the collapse test does not follow the caller's tolerance; a wide tol only widens the
    // search around true poles.
    return nearPole(s, *p, JgTolPoint * 1e-3, tolOr(tol, JgTolPoint)) ? 1 : 0;
  });
}

int CrvIsOnSeam(const JsNurbCurv* crv, const JsNurbSurf* srf, double tol) {
  return Op("CrvIsOnSeam", kNoResults).run(0, [&](const Op& op) -> int {
    Crv c;
    Srf s;
    if (!op.crv(crv, c) || !op.srf(srf, s)) return 0;
    tol = std::fabs(tol);
    // dir 1: the iso curve of constant u (a u bound), 0: of constant v.
    for (int dir : {1, 0}) {
      const Crv& d = dir == 1 ? s.u : s.v;
      bool closed = d.closed != 0;
      if (!closed) {
        closed = true;
        // Opposite boundaries are compared at five places, as the closed mark may be missing on a
        // surface that closes in fact.
        for (int k = 0; k <= 4 && closed; ++k) {
          const Crv& o = dir == 1 ? s.v : s.u;
          const double w = o.k0 + (o.k1 - o.k0) * k / 4;
          const JsPoint a = dir == 1 ? pointSrf(s, s.u.k0, w) : pointSrf(s, w, s.v.k0);
          const JsPoint b = dir == 1 ? pointSrf(s, s.u.k1, w) : pointSrf(s, w, s.v.k1);
          closed = dist(a, b) <= JgTolPoint;
        }
      }
      if (!closed) continue;
      JsNurbCurv* iso = nullptr;
      // The low bound is enough, as both boundaries of a closed direction run along the same line.
      // If no iso curve can be made, the other direction is still tried.
      if (ExtractIsoCurve(srf, d.k0, dir, &iso) != 0 || !iso) continue;
      bool on = true;
      // Seven points from end to end, at sixths of the interval, stand for the whole curve; the
      // first one off the iso curve ends the test.
      for (int i = 0; i <= 6 && on; ++i) {
        JsEvalCurv ev{};
        if (JkCrvEvalGeom(crv, crv->kv.t0 + (crv->kv.t1 - crv->kv.t0) * i / 6.0, 0, 0, &ev) != 0) {
          on = false;
          break;
        }
        double t = 0.0, dd = 0.0;
        JsPoint foot{};
        on = DistPntCrv(&ev.pnt, iso, &t, &foot, &dd) == 0 && dd <= tol;
      }
      // Released before the answer is given, so a hit, a miss and a failed evaluation all pass
      // through here.
      JkCrvFree(&iso);
      if (on) return 1;
    }
    return 0;
  });
}
