// Entity intersection: the dispatch of points, curves and surfaces against
// each other, closed-form lines against analytic surfaces, self-intersections
// and uv curves against planes.
#include "geom/GeomIsect.h"

#include <Eigen/Dense>
#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_IntSS.hxx>
#include <Geom_BSplineCurve.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomFit.h"
#include "geom/GeomIsectKern.h"
#include "geom/GeomKern.h"
#include "geom/GeomOcct.h"
#include "geom/GeomProject.h"
#include "geom/GeomProjectKern.h"
#include "geom/GeomRecogKern.h"
#include "geom/GeomTol.h"

using namespace geomk;
using namespace geomisx;
// ---- exported: entity intersections -----------------------------------------------------
namespace {

// Picks the working tolerance in order: an explicit tol when no surface is attached, then the
// smaller of du0 and dv0 when both are positive, then tol for 3D work, then the global default of
// that dimension. With du0 = 0.01 and dv0 = 0.002 the result is 0.002. A null tol goes straight to
// the defaults.
double tolFor(const JsTol2* tol, int dim) {
  if (tol) {
    if (tol->srf == nullptr && tol->tol > 0) return tol->tol;
    double du = tol->du0, dv = tol->dv0;
    if (du > 0 && dv > 0) return std::min(du, dv);
    if (tol->tol > 0 && dim == 3) return tol->tol;
  }
  return dim == 2 ? JgTolPoint2 : JgTolPoint;
}

// Point on a curve entity.
int pointCurve(const JsGeomEnt* pe, const JsGeomEnt* ce, bool pointFirst, const JsTol2* tol, JsListObj* list,
               const Op& op) {
  // Too great a distance, or no nearest point at all, is an ordinary miss: it returns 0 and
  // appends nothing. pointFirst only decides which side of the record each entity takes, so that
  // records keep the caller's argument order.
  if (!pe->pnt) return fail(kGeomNull, op, "null point");
  CrvEnt e;
  if (!op.curve(ce, e)) return 1;
  double tl = tolFor(tol, e.dim());
  JsPoint P = *pe->pnt;
  double t, d;
  JsPoint f{};
  if (!geomprj::nearestOnCrv(e, P, e.c.t0, e.c.t1, t, f, d)) return 0;
  if (d > tl) return 0;
  if (pointFirst) return appendPoint(list, pe, onCurve(0), ce, onCurve(t), f, d, op);
  return appendPoint(list, ce, onCurve(t), pe, onCurve(0), f, d, op);
}

int curveCurveEnts(const JsGeomEnt* ea, const JsGeomEnt* eb, const JsTol2* tol, JsListObj* list, const Op& op) {
  CrvEnt A, B;
  // The test for a common surface further down compares pointers, so two equal copies of one
  // surface do not count as the same surface.
  if (!op.curve(ea, A) || !op.curve(eb, B)) return 1;
  // uv curves on one surface meet in its parameter space.
  if (A.onSrf && B.onSrf && ea->srf == eb->srf) {
    A.onSrf = B.onSrf = false;
  }
  // Mixed spaces meet in model space (a plain 2D curve counts as z = 0).
  int dim = (A.dim() == 3 || B.dim() == 3) ? 3 : 2;
  // The tolerance is chosen only after the space is settled, because its default differs between
  // 2D and 3D.
  double tl = tolFor(tol, dim);
  if (!op.tol(tl)) return 1;
  std::vector<CcHit> hits;
  std::vector<CcOverlap> laps;
  curveCurve(A, B, tl, JgGeomCCiCoinOn != 0, hits, laps);
  for (auto& h : hits)
    if (int f = appendPoint(list, ea, onCurve(h.s), eb, onCurve(h.t), h.p, h.d, op)) return f;
  // Overlaps become records of kind 1, holding a parameter range on each curve instead of a single
  // parameter.
  for (auto& o : laps) {
    JsGenIsect r;
    initRec(r, ea, eb);
    r.kind = 1;
    r.side[0].type = JK_IGEOM_CURVE;
    r.side[0].par[0] = o.s0;
    r.side[0].par[1] = o.s1;
    r.side[1].type = JK_IGEOM_CURVE;
    r.side[1].par[0] = o.t0;
    r.side[1].par[1] = o.t1;
    // The stretch itself: a copy of the first curve over the stretch.
    JsNurbCurv* c = copyCrv(ea->crv, op);
    if (!c) return 1;
    // The copy keeps its knots and control points. Only its active range is narrowed, so
    // parameters on the result agree with those on the first curve.
    c->kv.t0 = o.s0;
    c->kv.t1 = o.s1;
    r.res.type = JK_IGEOM_CURVE;
    // The struct is copied by value, so the record now holds the curve's arrays. Only the outer
    // block is released after this; freeing the curve in full would leave the record with dangling
    // pointers.
    r.res.crv = *c;
    JkMemFree(&c);
    r.dist = 0;
    if (!appendRec(list, r)) return fail(kGeomNoMem, op, "result list");
  }
  return 0;
}

// Curve (3D) against a surface through the modelling kernel, polished by Newton.
int curveSurf(const JsGeomEnt* ce, const JsGeomEnt* se, bool curveFirst, const JsTol2* tol, JsListObj* list,
              const Op& op) {
  CrvEnt e;
  if (!op.curve(ce, e)) return 1;
  if (e.onSrf || e.c.dim != 3) return fail(kGeomEntKind, op, "a 3D curve is needed against a surface");
  Srf s;
  if (!op.srf(se->srf, s)) return 1;
  double tl = tolFor(tol, 3);
  Handle(Geom_BSplineCurve) hc = geomocc::toOcc(ce->crv);
  Handle(Geom_BSplineSurface) hs = geomocc::toOcc(se->srf);
  if (hc.IsNull() || hs.IsNull()) return fail(kGeomOcct, op, "conversion");
  std::vector<std::array<double, 3>> roots;
  try {
    GeomAPI_IntCS cs(hc, hs);
    if (!cs.IsDone()) return fail(kGeomOcct, op, "curve-surface intersection");
    for (int i = 1; i <= cs.NbPoints(); ++i) {
      double u, v, w;
      cs.Parameters(i, u, v, w);
      // The kernel gives the surface parameters first and the curve parameter last; they are
      // stored here with the curve parameter in front, the order in which the Newton unknowns are
      // solved.
      roots.push_back({w, u, v});
    }
  } catch (...) {
    return fail(kGeomOcct, op, "curve-surface intersection");
  }
  for (auto& r0 : roots) {
    // The start is clamped because the curve's active range may be narrower than what the kernel
    // intersected.
    double t = clampd(r0[0], e.c.t0, e.c.t1), u = r0[1], v = r0[2];
    // Newton on C(t) - S(u, v) = 0.
    for (int it = 0; it < 30; ++it) {
      JsPoint C[2]{}, S[3]{};
      e.eval(t, 1, C);
      evalSrf(s, u, v, 1, S);
      JsPoint F = C[0] - S[0];
      Eigen::Matrix3d J;
      // The columns are the derivatives of C(t) - S(u, v) by t, u and v, hence the minus signs on
      // the surface tangents.
      J << C[1].x, -S[1].x, -S[2].x, C[1].y, -S[1].y, -S[2].y, C[1].z, -S[1].z, -S[2].z;
      // Full pivoting is used because the matrix becomes singular where the curve runs tangent to
      // the surface. A step that is still not finite ends the iteration and keeps the last
      // parameters.
      Eigen::Vector3d x = J.fullPivLu().solve(Eigen::Vector3d(-F.x, -F.y, -F.z));
      if (!x.allFinite()) break;
      t = clampd(t + x(0), e.c.t0, e.c.t1);
      u = clampd(u + x(1), s.u.k0, s.u.k1);
      v = clampd(v + x(2), s.v.k0, s.v.k1);
      // Stops when the largest step is down to rounding level relative to the parameters.
      // Otherwise the loop ends after 30 steps, and the distance test below judges whatever was
      // reached.
      if (x.cwiseAbs().maxCoeff() < 1e-15 * (1 + std::fabs(t) + std::fabs(u) + std::fabs(v))) break;
    }
    JsPoint p = e.point(t);
    double d = dist(p, pointSrf(s, u, v));
    // Clamping can hold a root at an edge where curve and surface do not meet, so the remaining
    // gap decides whether it counts.
    if (d > tl) continue;
    int f = curveFirst ? appendPoint(list, ce, onCurve(t), se, onSurf(u, v), p, d, op)
                       : appendPoint(list, se, onSurf(u, v), ce, onCurve(t), p, d, op);
    if (f) return f;
  }
  return 0;
}

// Surface against surface: each curve of the modelling kernel's answer, with
// its uv curves on both surfaces.
int surfSurf(const JsGeomEnt* ea, const JsGeomEnt* eb, const JsTol2* tol, JsListObj* list, const Op& op) {
  Srf s1, s2;
  if (!op.srf(ea->srf, s1) || !op.srf(eb->srf, s2)) return 1;
  double tl = tolFor(tol, 3);
  Handle(Geom_BSplineSurface) h1 = geomocc::toOcc(ea->srf), h2 = geomocc::toOcc(eb->srf);
  if (h1.IsNull() || h2.IsNull()) return fail(kGeomOcct, op, "conversion");
  std::vector<Handle(Geom_Curve)> lines;
  try {
    GeomAPI_IntSS ss(h1, h2, tl);
    if (!ss.IsDone()) return fail(kGeomOcct, op, "surface-surface intersection");
    // The lines are gathered inside the try block, since the kernel reports trouble by throwing;
    // the catch turns that into a status code.
    for (int i = 1; i <= ss.NbLines(); ++i) lines.push_back(ss.Line(i));
  } catch (...) {
    return fail(kGeomOcct, op, "surface-surface intersection");
  }
  for (auto& L : lines) {
    JsGenIsect r;
    initRec(r, ea, eb);
    r.kind = 0;
    // A line that cannot be converted is skipped, whereas a failed uv curve further down ends the
    // whole call.
    if (geomocc::fromOccCurve(L, L->FirstParameter(), L->LastParameter(), 3, &r.res.crv) != 0) continue;
    r.res.type = JK_IGEOM_CURVE;
    JsNurbCurv* uv1 = nullptr;
    JsNurbCurv* uv2 = nullptr;
    // The fitting tolerance combines a part relative to the first surface's parameter ranges with
    // a thousandth of the model tolerance. For a unit square domain and tl = 0.001 it is 2e-9 +
    // 1e-6 = 1.002e-6.
    double uvTol = 1e-9 * (s1.u.k1 - s1.u.k0 + s1.v.k1 - s1.v.k0) + tl * 1e-3;
    if (CrvSpaceToUV(&r.res.crv, ea->srf, uvTol, 1e-9, 3, &uv1) == 0 &&
        CrvSpaceToUV(&r.res.crv, eb->srf, uvTol, 1e-9, 3, &uv2) == 0) {
      r.side[0].type = JK_IGEOM_UVCURVE;
      // As with overlaps, the record takes over the contents of both uv curves and only their
      // outer blocks are freed.
      r.side[0].crv = *uv1;
      r.side[1].type = JK_IGEOM_UVCURVE;
      r.side[1].crv = *uv2;
      JkMemFree(&uv1);
      JkMemFree(&uv2);
    } else {
      // The second conversion does not run if the first one fails, so either pointer may still be
      // null here. These curves were not handed to the record and need a full free of their own.
      if (uv1) JkCrvFree(&uv1);
      if (uv2) JkCrvFree(&uv2);
      JkGenIsectPurge(&r);
      return 1;
    }
    if (!appendRec(list, r)) return fail(kGeomNoMem, op, "result list");
  }
  return 0;
}

// Chooses the routine by the kinds of both entities. The mixed routines take their arguments in
// one fixed order, so the reversed cases swap them and pass false, which puts the sides of the
// record back in the caller's order.
int isectPair(const JsGeomEnt* a, const JsGeomEnt* b, const JsTol2* tol, JsListObj* list, const Op& op) {
  if (!a || !b) return fail(kGeomNull, op, "null entity");
  bool ca = isCurveKind(a->kind), cb = isCurveKind(b->kind);
  if (ca && cb) return curveCurveEnts(a, b, tol, list, op);
  if (a->kind == JK_ENT_POINT && cb) return pointCurve(a, b, true, tol, list, op);
  if (ca && b->kind == JK_ENT_POINT) return pointCurve(b, a, false, tol, list, op);
  if (ca && b->kind == JK_ENT_SURF) return curveSurf(a, b, true, tol, list, op);
  if (a->kind == JK_ENT_SURF && cb) return curveSurf(b, a, false, tol, list, op);
  if (a->kind == JK_ENT_SURF && b->kind == JK_ENT_SURF) return surfSurf(a, b, tol, list, op);
  // Point against point and point against surface end here as errors, not as empty answers.
  return fail(kGeomEntKind, op, "entity kinds that do not meet");
}

// Intersects each entity of A with each of B, with B running fastest, and appends to the one list.
// A count of zero gives success with no records, but both arrays and the list must still be
// non-null.
int isectAll(int nA, const JsGeomEnt* entsA, int nB, const JsGeomEnt* entsB, const JsTol2* tol, JsListObj* list,
             const Op& op) {
  if (!entsA || !entsB || !list) return fail(kGeomNull, op, "null entities or list");
  if (nA < 0 || nB < 0) return fail(kGeomRange, op, "negative count");
  // Records are appended as JsGenIsect, so a list made for elements of another size must be
  // refused before anything is written.
  if (list->elemSize != (int)sizeof(JsGenIsect)) return fail(kGeomEntKind, op, "list of another element size");
  for (int i = 0; i < nA; ++i)
    for (int j = 0; j < nB; ++j) {
      // The first failing pair stops the run; this loop does not remove what earlier pairs
      // appended.
      int st = isectPair(&entsA[i], &entsB[j], tol, list, op);
      if (st != 0) return st;
    }
  return 0;
}

}  // namespace

int JkIsectGeomEnts(int nA, const JsGeomEnt* entsA, int nB, const JsGeomEnt* entsB, int opt, const JsTol2* tol,
                    JsListObj* list) {
  (void)opt;
  return Op("JkIsectGeomEnts", Out(list)).run([&](const Op& op) {
    return isectAll(nA, entsA, nB, entsB, tol, list, op);
  });
}

// Does the same work as JkIsectGeomEnts; only the operation name handed to Op differs.
int JkGeomIsect(int nA, const JsGeomEnt* entsA, int nB, const JsGeomEnt* entsB, int opt, const JsTol2* tol,
                JsListObj* list) {
  (void)opt;
  return Op("JkGeomIsect", Out(list)).run([&](const Op& op) { return isectAll(nA, entsA, nB, entsB, tol, list, op); });
}

// Intersects a straight 3D curve with a plane, cylinder or sphere in closed form. A return of 0
// with done = 1 means the answer is complete, even if empty. A return of 0 with done = 0 means the
// curve is not straight or the surface is not one of these forms, so the caller needs another
// method.
int IsectCSAnalyt(const JsGeomEnt* line, const JsGeomEnt* srf, int opt, const JsTol2* tol, JsListObj* list, int* done) {
  (void)opt;
  return Op("IsectCSAnalyt", Out(list)).run([&](const Op& op) -> int {
    if (!op.out(done)) return 1;
    *done = 0;
    if (!line || !srf || !list) return fail(kGeomNull, op, "null argument");
    if (list->elemSize != (int)sizeof(JsGenIsect)) return fail(kGeomEntKind, op, "list of another element size");
    // A uv curve is straight in its parameters, not in space: only a curve of
    // its own is a line here.
    if (!isPlainCurveKind(line->kind) || srf->kind != JK_ENT_SURF)
      return fail(kGeomEntKind, op, "a line and a surface are needed");
    CrvEnt e;
    if (!op.curve(line, e)) return 1;
    Srf s;
    if (!op.srf(srf->srf, s)) return 1;
    if (e.c.dim != 3) return fail(kGeomEntKind, op, "a 3D line is needed");
    // The curve must be straight: its control points on the chord.
    JsPoint P0 = e.point(e.c.t0), P1 = e.point(e.c.t1);
    JsPoint D = P1 - P0;
    double L = norm(D);
    // A curve whose ends coincide has no chord to give a direction, so it is an error here and not
    // a "not a line" answer. The negated test also catches NaN.
    if (!(L > 0)) return fail(kGeomDegenerate, op, "line of zero length");
    for (int i = 0; i < e.c.ncp; ++i) {
      const double* q = e.c.P + (size_t)i * e.c.stride;
      // Rational control points are stored multiplied by their weight, so they are divided by it
      // before being measured against the chord.
      double w = e.c.rat ? q[3] : 1.0;
      JsPoint c{q[0] / w, q[1] / w, q[2] / w};
      // The cross product divided by L is the distance from the chord's line. The limit grows with
      // length: for L = 10 it is 1.1e-11.
      if (norm(cross(c - P0, D)) / L > 1e-12 * (1 + L)) return 0;  // not a line: not ours
    }
    // With D of unit length, each value put into ws is a true distance from P0.
    D = (1.0 / L) * D;
    geomrec::SrfForm f;
    if (!geomrec::recogSrf(s, JgTolPoint * 1e-3, f)) return 0;
    std::vector<double> ws;  // distances along D from P0
    JsPoint O = f.origin, A = f.axis;
    if (f.kind == geomrec::kPlane) {
      double den = dot(f.axis, D);
      if (std::fabs(den) < 1e-14) {
        *done = 1;
        return 0;  // parallel: no point (a line in the plane is not a point answer)
      }
      // For a plane through z = 5 with its axis along z, and a line going up from z = 0, this
      // gives 5 / 1 = 5.
      ws.push_back(dot(O - P0, f.axis) / den);
    } else if (f.kind == geomrec::kCylinder || f.kind == geomrec::kSphere) {
      JsPoint r = P0 - O;
      JsPoint dd = D, rr = r;
      if (f.kind == geomrec::kCylinder) {
        // Removing the part along the axis reduces the cylinder to a circle in its cross-section,
        // so one quadratic serves both cylinder and sphere.
        dd = D - dot(D, A) * A;
        rr = r - dot(r, A) * A;
      }
      double a = dot(dd, dd), b = 2 * dot(dd, rr), c = dot(rr, rr) - f.r1 * f.r1;
      // The line runs along the cylinder's axis direction, so its distance from the axis is
      // constant and there is no single crossing to solve for.
      if (a < 1e-300) {
        *done = 1;
        return 0;
      }
      double disc = b * b - 4 * a * c;
      double tl = tolFor(tol, 3);
      if (disc < 0) {
        // A graze within tolerance counts as a touching point.
        double w = -b / (2 * a);
        JsPoint q = rr + w * dd;
        if (std::fabs(norm(q) - f.r1) <= tl) ws.push_back(w);
      } else {
        double sq = std::sqrt(disc);
        // Adding terms of like sign avoids the loss of digits that the textbook formula suffers
        // when b and sq nearly cancel. For radius 1 and a start 5 before the centre, b = -10, c =
        // 24 and sq = 2, so q = 6 and the roots are 6 / 1 = 6 and 24 / 6 = 4.
        double q = -0.5 * (b + (b >= 0 ? sq : -sq));
        double w1 = q / a, w2 = std::fabs(q) > 0 ? c / q : -b / (2 * a);
        ws.push_back(std::min(w1, w2));
        // A double root is stored once, so a tangent line gives one point and not two.
        if (std::fabs(w1 - w2) > 1e-12 * (1 + L)) ws.push_back(std::max(w1, w2));
      }
    } else {
      return 0;
    }
    double tl = tolFor(tol, 3);
    double box[4];
    geomprj::knotBox(s, box);
    // The roots belong to an endless line and a complete plane, cylinder or sphere. Projecting
    // each point back onto the actual patch and the actual curve drops those beyond either one's
    // bounds.
    for (double w : ws) {
      JsPoint p = P0 + w * D;
      // Foot on the surface's own parameters.
      double u, v, d;
      JsPoint ft{};
      if (geomprj::nearestOnSrf(s, p, box, u, v, ft, d) == geomprj::kFootNotFound) continue;
      if (d > tl) continue;  // outside the surface's patch
      double t;
      JsPoint fc{};
      double dc;
      // The curve parameter comes from projection because a straight curve need not run at
      // constant speed, so t cannot be derived from w by proportion.
      if (!geomprj::nearestOnCrv(e, p, e.c.t0, e.c.t1, t, fc, dc) || dc > tl) continue;
      if (int st = appendPoint(list, line, onCurve(t), srf, onSurf(u, v), p, d, op)) return st;
    }
    *done = 1;
    return 0;
  });
}

// Finds where a curve, or a uv curve lifted onto srf, crosses itself. On success with found = 1
// the caller receives an allocated array of n records; with no crossing, recs stays null and n
// stays 0.
int JkCrvSelfIsect(const JsNurbCurv* crv, const JsNurbSurf* srf, double tol, int* found, int* n, JsGenIsect** recs,
                   int opt) {
  (void)opt;
  return Op("JkCrvSelfIsect", Out::made(recs, n)).run([&](const Op& op) -> int {
    if (!op.out(found, n, recs)) return 1;
    *found = 0;
    *n = 0;
    *recs = nullptr;
    if (!op.tol(tol)) return 1;
    CrvEnt e;
    if (!op.curve(crv, e)) return 1;
    if (srf) {
      if (!op.srf(srf, e.s)) return 1;
      e.onSrf = true;
    }
    // Pieces at the knots: each piece against every later one; neighbours
    // share an end point that does not count.
    std::vector<double> br = breaksOf(e.c, e.c.t0, e.c.t1);
    if (br.size() < 3) {
      // One span: split it so that a loop within it is found.
      br = {e.c.t0, 0.5 * (e.c.t0 + e.c.t1), e.c.t1};
    }
    std::vector<CcHit> all;
    // On a closed curve the first and last pieces meet at the seam, and that meeting must not be
    // reported as a crossing.
    bool closed = dist(e.point(e.c.t0), e.point(e.c.t1)) <= tol;
    for (size_t i = 0; i + 1 < br.size(); ++i)
      for (size_t j = i + 1; j + 1 < br.size(); ++j) {
        CrvEnt A = e, B = e;
        // Only the active ranges of the two copies change, so the hits come back in the parameters
        // of the whole curve.
        A.c.t0 = br[i];
        A.c.t1 = br[i + 1];
        B.c.t0 = br[j];
        B.c.t1 = br[j + 1];
        std::vector<CcHit> hits;
        std::vector<CcOverlap> laps;
        // Coincidence handling is switched off, and the laps list is only there to satisfy the
        // call: overlapping stretches are not reported.
        curveCurve(A, B, tol, false, hits, laps);
        for (auto& h : hits) {
          // With breaks 0, 1, 2, 3, 4, the first two pieces meet at s = t = 1, which is dropped as
          // shared. If the curve is closed, pieces 0 and 3 meet at s = 0, t = 4, which is dropped
          // as the seam.
          bool shared = (j == i + 1 && std::fabs(h.s - br[i + 1]) < 1e-9 * (e.c.t1 - e.c.t0) &&
                         std::fabs(h.t - br[j]) < 1e-9 * (e.c.t1 - e.c.t0));
          bool seam = closed && i == 0 && j + 2 == br.size() && std::fabs(h.s - e.c.t0) < 1e-9 * (e.c.t1 - e.c.t0) &&
                      std::fabs(h.t - e.c.t1) < 1e-9 * (e.c.t1 - e.c.t0);
          if (!shared && !seam && std::fabs(h.s - h.t) > 1e-9 * (e.c.t1 - e.c.t0)) all.push_back(h);
        }
      }
    if (all.empty()) return 0;
    JsGenIsect* out = nullptr;
    if (JkMemAlloc(sizeof(JsGenIsect) * all.size(), &out) != 0) return fail(kGeomNoMem, op, "records");
    JsGeomEnt ent;
    std::memset(&ent, 0, sizeof ent);
    ent.kind = srf ? JK_ENT_UVCURVE : JK_ENT_CURVE;
    ent.crv = const_cast<JsNurbCurv*>(crv);
    ent.srf = const_cast<JsNurbSurf*>(srf);
    ent.id = ent.id2 = -1;
    for (size_t k = 0; k < all.size(); ++k) {
      // Both sides of the record name the same entity; only the two parameters tell the branches
      // apart.
      pointRec(out[k], &ent, onCurve(all[k].s), &ent, onCurve(all[k].t), all[k].p, all[k].d);
    }
    *recs = out;
    *n = (int)all.size();
    *found = 1;
    return 0;
  });
}

// Finds where a curve, or a uv curve lifted onto srf, meets a plane, by sampling the signed
// distance and refining each sign change or near touch. The points, and the parameters if ts is
// given, are returned in arrays of length n, ordered by parameter.
int JkSrfCrvXRefPln(const JsNurbCurv* uv, const JsNurbSurf* srf, const JsPoint* org, const JsPoint* nrm, double tol,
                    int* n, JsPoint** pts, double** ts) {
  return Op("JkSrfCrvXRefPln", Out::made(pts, n), Out::made(ts, n)).run([&](const Op& op) -> int {
    if (!op.out(n, pts)) return 1;
    *n = 0;
    *pts = nullptr;
    if (ts) *ts = nullptr;
    if (!org || !nrm || !finite(*org) || !finite(*nrm)) return fail(kGeomNonFinite, op, "plane");
    JsPoint N = *nrm;
    // The normal is brought to unit length so that f returns a real distance, which can be
    // compared with tol.
    if (!unit(N)) return fail(kGeomDegenerate, op, "zero plane normal");
    CrvEnt e;
    if (!op.curve(uv, e)) return 1;
    if (srf) {
      if (!op.srf(srf, e.s)) return 1;
      e.onSrf = true;
    }
    // Zero, negative and NaN tolerances all fall back to the default.
    if (!(tol > 0)) tol = JgTolPoint;
    JsPoint X = *org;
    auto f = [&](double t) { return dot(e.point(t) - X, N); };
    std::vector<double> roots;
    std::vector<double> br = breaksOf(e.c, e.c.t0, e.c.t1);
    // The sampling grows with the degree: a cubic gets 4 * 4 + 8 = 24 intervals per knot span.
    int per = 4 * (e.c.deg + 1) + 8;
    std::vector<double> smp;
    // Later spans start at k = 1 because their first sample is the end of the span before. A
    // repeated sample would upset the neighbour comparisons below.
    for (size_t i = 0; i + 1 < br.size(); ++i)
      for (int k = (i == 0 ? 0 : 1); k <= per; ++k) smp.push_back(br[i] + (br[i + 1] - br[i]) * k / per);
    std::vector<double> fv(smp.size());
    for (size_t i = 0; i < smp.size(); ++i) fv[i] = f(smp[i]);
    for (size_t i = 0; i < smp.size(); ++i) {
      if (std::fabs(fv[i]) <= tol * 1e-6) {
        roots.push_back(smp[i]);
        continue;
      }
      // If the next sample already lies on the plane, it is left to its own turn in the loop;
      // bracketing it here would yield the same root twice.
      if (i + 1 < smp.size() && ((fv[i] < 0) != (fv[i + 1] < 0)) && std::fabs(fv[i + 1]) > tol * 1e-6) {
        // Bracketed: bisection to the end (robust, 60 halvings).
        double a = smp[i], b = smp[i + 1], fa = fv[i];
        for (int k = 0; k < 80; ++k) {
          double m = 0.5 * (a + b), fm = f(m);
          // The end a keeps the sign of fa throughout, so the crossing stays between a and b.
          if ((fm < 0) == (fa < 0)) {
            a = m;
            fa = fm;
          } else {
            b = m;
          }
        }
        roots.push_back(0.5 * (a + b));
      } else if (i > 0 && i + 1 < smp.size() && std::fabs(fv[i]) < std::fabs(fv[i - 1]) &&
                 std::fabs(fv[i]) < std::fabs(fv[i + 1]) && (fv[i] < 0) == (fv[i - 1] < 0) &&
                 (fv[i] < 0) == (fv[i + 1] < 0)) {
        // A touching point: golden-section search on |f|.
        double a = smp[i - 1], b = smp[i + 1];
        // Each step keeps about 0.618 of the bracket, dropping the outer part next to the worse
        // probe. This homes in on the minimum when |f| has a single dip between the two
        // neighbouring samples.
        for (int k = 0; k < 100; ++k) {
          double m1 = a + (b - a) * 0.381966, m2 = a + (b - a) * 0.618034;
          if (std::fabs(f(m1)) < std::fabs(f(m2)))
            b = m2;
          else
            a = m1;
        }
        double m = 0.5 * (a + b);
        // A dip that stays farther than tol from the plane is a near miss and gives no point.
        if (std::fabs(f(m)) <= tol) roots.push_back(m);
      }
    }
    // Sorting comes first because the filter below compares each root only with the last one kept.
    // Over a range of length 10, roots within 1e-8 of each other count as one.
    std::sort(roots.begin(), roots.end());
    std::vector<double> uniq;
    for (double r : roots)
      if (uniq.empty() || std::fabs(r - uniq.back()) > 1e-9 * (e.c.t1 - e.c.t0)) uniq.push_back(r);
    if (uniq.empty()) return 0;
    JsPoint* P = nullptr;
    if (JkMemAlloc(sizeof(JsPoint) * uniq.size(), &P) != 0) return fail(kGeomNoMem, op, "points");
    double* T = nullptr;
    // Parameters are allocated only on request. If this fails, the points are released at once, as
    // the caller has not been given them yet.
    if (ts && JkMemAlloc(sizeof(double) * uniq.size(), &T) != 0) {
      JkMemFree(&P);
      return fail(kGeomNoMem, op, "parameters");
    }
    for (size_t i = 0; i < uniq.size(); ++i) {
      P[i] = e.point(uniq[i]);
      if (T) T[i] = uniq[i];
    }
    *pts = P;
    if (ts) *ts = T;
    *n = (int)uniq.size();
    return 0;
  });
}
