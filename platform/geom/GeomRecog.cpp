// The exported recognition: curve primitives, planes, cylinders, cones, tori
// and axes of surfaces, and the yes/no form tests.
#include "geom/GeomRecog.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomKern.h"
#include "geom/GeomPrimTest.h"
#include "geom/GeomProjectKern.h"
#include "geom/GeomRecogKern.h"
#include "geom/GeomTol.h"

using namespace geomk;
using namespace geomrec;
namespace {
// An arc or circle form as a primitive (off 1 for the 2D kinds).
void ArcPrim(const CrvForm& f, int off, JsCrvPrim* prim) {
  // Form kind 5 is the full circle, and whatever else crvCircle accepts counts as an arc. The 2D
  // kind codes sit one below their 3D counterparts, which is why a plain subtraction selects them.
  prim->kind = (f.kind == 5 ? JK_CPRIM_CIRCLE : JK_CPRIM_ARC) - off;
  prim->p0 = f.p0;
  prim->p1 = f.p1;
  prim->centre = f.centre;
  prim->normal = f.normal;
  prim->xdir = f.xdir;
  prim->radius = f.r;
  prim->a0 = f.a0;
  prim->a1 = f.a1;
}
}  // namespace

// The straight test runs before the circle test, so a curve that passes both within tolerance is
// reported as a line. A curve that is neither gives JK_GEOM_NOT_FOUND, which callers can tell from
// the 1 returned for bad input.
int JkNrb2CrvPrim(const JsNurbCurv* crv, JsCrvPrim* prim) {
  return Op("JkNrb2CrvPrim", Out(prim)).run([&](const Op& op) -> int {
    if (!op.out(prim)) return 1;
    Crv c;
    if (!op.crv(crv, c)) return 1;
    double tol = c.dim == 2 ? JgTolPoint2 : JgTolPoint;
    CrvForm f;
    std::memset(prim, 0, sizeof *prim);
    prim->dim = c.dim;
    int off = c.dim == 2 ? 1 : 0;
    if (crvLine(c, tol, f)) {
      prim->kind = JK_CPRIM_LINE - off;
      prim->p0 = f.p0;
      prim->p1 = f.p1;
      return 0;
    }
    if (crvCircle(c, tol, f)) {
      ArcPrim(f, off, prim);
      return 0;
    }
    return JK_GEOM_NOT_FOUND;
  });
}

// Checks the kind word stored in the record against the actual shape. Bad input answers 0, the
// same as a shape that does not match.
int JkCrvTypeChk(double tol, const JsNurbCurv* crv) {
  return Op("JkCrvTypeChk", kNoResults).run(0, [&](const Op& op) -> int {
    Crv c;
    if (!op.crv(crv, c) || !op.tol(tol)) return 0;
    const int kind = crv->kind;
    const bool line = kind == JK_CRV_LINE;
    const bool arc = kind == 2 || kind == 15 || kind == 21 || kind == 23 || kind == 24;
    const bool circle = kind == 11 || kind == 20 || kind == 22;
    // A kind outside these three groups makes no claim that can be tested here, so it passes.
    // KindHolds, the surface counterpart, answers false in that case.
    if (!line && !arc && !circle) return 1;
    CrvForm f;
    if (line) return crvLine(c, tol, f) ? 1 : 0;
    if (!crvCircle(c, tol, f)) return 0;
    // Being circular is not enough: a full turn recorded as an arc fails, and so does a partial
    // arc recorded as a circle.
    return (f.kind == 5) == circle ? 1 : 0;
  });
}

int Crv2Arc(double tol, const JsNurbCurv* crv, JsCrvPrim* prim) {
  return Op("Crv2Arc", Out(prim)).run([&](const Op& op) -> int {
    if (!op.out(prim)) return 1;
    Crv c;
    if (!op.crv(crv, c) || !op.tol(tol)) return 1;
    std::memset(prim, 0, sizeof *prim);
    CrvForm f;
    // A curve flat enough to pass as a line within tol is refused even if a circle of very large
    // radius would also fit it.
    if (crvLine(c, tol, f) || !crvCircle(c, tol, f)) return JK_GEOM_NOT_FOUND;
    prim->dim = c.dim;
    ArcPrim(f, c.dim == 2 ? 1 : 0, prim);
    return 0;
  });
}

namespace {
// A frame row by row from its axes and origin.
void SetFrame(const JsPoint& x, const JsPoint& y, const JsPoint& z, const JsPoint& o, double f[16]) {
  GetCnvrtXform(&x, &y, &z, &o, f);
}
}  // namespace

// Tries plane, cylinder and cone in that order. The cylinder has to come before the cone because
// ConeGeom also accepts cylinders, and one reaching it first would be labelled a cone. The caller
// owns the new record and releases it with FreeSrfPrim.
int JkNrb2SrfPrim(const JsNurbSurf* srf, JsSrfPrim** prim) {
  return Op("JkNrb2SrfPrim", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(prim)) return 1;
    *prim = nullptr;
    Srf s;
    if (!op.srf(srf, s)) return 1;
    JsSrfPrim p{};
    p.range[0] = srf->uk.t0;
    p.range[1] = srf->uk.t1;
    p.range[2] = srf->vk.t0;
    p.range[3] = srf->vk.t1;
    JsPlaneDef pl{};
    double r1 = 0, r2 = 0;
    JsPoint a0{}, a1{};
    int curved = 0;
    if (JkNrb2Plane(srf, &pl) == 0) {
      // The plane's frame keeps its axes in columns 0 and 1 and its origin in column 3, so each
      // vector is gathered down the rows.
      JsPoint x{pl.frame.m[0][0], pl.frame.m[1][0], pl.frame.m[2][0]};
      JsPoint y{pl.frame.m[0][1], pl.frame.m[1][1], pl.frame.m[2][1]};
      JsPoint z = cross(x, y);
      unit(z);
      SetFrame(x, y, z, JsPoint{pl.frame.m[0][3], pl.frame.m[1][3], pl.frame.m[2][3]}, p.frame);
      p.kind = JK_PRIM_PLANE;
      p.type = 0;
    } else if (const bool cyl = CylinderGeom(srf, 0, &r1, &a0, &a1, &curved) == 0;
               cyl || ConeGeom(srf, 0, &r1, &r2, &a0, &a1, &curved) == 0) {
      // The axis runs from the low end of the surface to the high end, so z points from the end
      // with radius r1 towards the other. With no extent along the axis there is no direction to
      // take, and the surface counts as not found.
      JsPoint z = a1 - a0;
      if (!unit(z)) return JK_GEOM_NOT_FOUND;
      // The x axis is just some perpendicular to z, so the frame's angular origin says nothing
      // about where the surface starts. Taking y as z cross x keeps the frame right-handed.
      JsPoint x = perp(z), y = cross(z, x);
      SetFrame(x, y, z, a0, p.frame);
      p.kind = cyl ? JK_PRIM_CYLINDER : JK_PRIM_CONE;
      p.type = cyl ? 1 : 2;
      // For a cone these are the radii at a0 and a1. CylinderGeom fills only r1, so a cylinder
      // leaves rad[1] at 0.
      p.rad[0] = r1;
      p.rad[1] = r2;
    } else {
      return JK_GEOM_NOT_FOUND;
    }
    // Allocation waits until recognition has succeeded, so the earlier returns have nothing to
    // free.
    JsSrfPrim* made = nullptr;
    if (JkMemAlloc(sizeof(JsSrfPrim), &made) != 0) return op.fail(kGeomNoMem);
    *made = p;
    *prim = made;
    return 0;
  });
}

// Forms 0 and 1 take the same path. Any other form clears the output and fails without looking at
// the surface.
int JkNrb2SrfPrim(const JsNurbSurf* srf, int form, JsSrfPrim** prim) {
  if (form != 0 && form != 1) {
    if (prim) *prim = nullptr;
    return geomk::fail(kGeomBadKind, "JkNrb2SrfPrim", form);
  }
  return JkNrb2SrfPrim(srf, prim);
}

int FreeSrfPrim(JsSrfPrim** prim) {
  if (prim) JkMemFree(prim);
  return 0;
}

int JkSrfPrimPurge(JsSrfPrim** prim) { return FreeSrfPrim(prim); }

int JkNrb2Plane(const JsNurbSurf* srf, JsPlaneDef* pl) {
  return Op("JkNrb2Plane", Out(pl)).run([&](const Op& op) -> int {
    if (!op.out(pl)) return 1;
    Srf s;
    if (!op.srf(srf, s)) return 1;
    JsPoint O{}, A{}, B{};
    double u0, v0;
    if (!geomprj::affinePlane(s, O, A, B, u0, v0)) return JK_GEOM_NOT_FOUND;
    JsPoint X = A, Y = B;
    // A and B are the changes in position per unit of u and v, so the side lengths need the domain
    // lengths as factors: with |A| = 2 over u in [0, 3] the width is 6.
    double w = norm(A) * (s.u.k1 - s.u.k0), h = norm(B) * (s.v.k1 - s.v.k0);
    if (!unit(X) || !unit(Y)) return JK_GEOM_NOT_FOUND;
    // The cross product of two unit vectors has length 1 only when they are perpendicular, so Z is
    // normalised for planes whose sides meet at a slant.
    JsPoint Z = cross(X, Y);
    unit(Z);
    pl->width = w;
    pl->height = h;
    pl->frame.ident = 0;
    JsPoint cols[4] = {X, Y, Z, O};
    for (int k = 0; k < 4; ++k) {
      pl->frame.m[0][k] = cols[k].x;
      pl->frame.m[1][k] = cols[k].y;
      pl->frame.m[2][k] = cols[k].z;
    }
    return 0;
  });
}

int JkSrfIsCyl(const JsNurbSurf* srf, double tol) {
  return Op("JkSrfIsCyl", kNoResults).run(0, [&](const Op& op) -> int {
    Srf s;
    if (!op.srf(srf, s)) return 0;
    SrfForm f;
    return isForm(s, tolOr(tol, JgTolPoint), kCylinder, f) ? 1 : 0;
  });
}

namespace {

// Whether the viewed surface has the analytic form its kind word records.
bool KindHolds(double tol, const JsNurbSurf* srf, const Srf& s) {
  tol = tolOr(tol, JgTolPoint);
  SrfForm f;
  switch (srf->kind) {
    case JK_SRF_PLANE: return isForm(s, tol, kPlane, f);
    case JK_SRF_SPHERE: return isForm(s, tol, kSphere, f);
    case JK_SRF_CONE:
    case JK_SRF_CONE_31: return isForm(s, tol, kCone, f);
    case JK_SRF_CYLINDER:
    case JK_SRF_CYLINDER_29:
    case JK_SRF_CYLINDER_30: return isForm(s, tol, kCylinder, f);
    case JK_SRF_TORUS: return isForm(s, tol, kTorus, f);
    // A kind without a listed form cannot be confirmed, so it does not hold.
    default: return false;
  }
}

}  // namespace

int JkSrfTypeChk(double tol, const JsNurbSurf* srf) {
  return Op("JkSrfTypeChk", kNoResults).run(0, [&](const Op& op) -> int {
    Srf s;
    if (!op.srf(srf, s)) return 0;
    return KindHolds(tol, srf, s) ? 1 : 0;
  });
}

// Unlike JkSrfTypeChk, the answer goes to holds and the return value is a status. A surface that
// op.srf refuses still returns 0 here, with holds at 0.
int JkSrfTypeChkSt(double tol, const JsNurbSurf* srf, int* holds) {
  if (holds) *holds = 0;
  return Op("JkSrfTypeChkSt", kNoResults).run(1, [&](const Op& op) -> int {
    if (!op.out(holds)) return 1;
    Srf s;
    if (op.srf(srf, s)) *holds = KindHolds(tol, srf, s) ? 1 : 0;
    return 0;
  });
}

int JkCrvIsLine2(const JsNurbCurv* crv, double tol) {
  return Op("JkCrvIsLine2", kNoResults).run(0, [&](const Op& op) -> int {
    Crv c;
    if (!op.crv(crv, c)) return 0;
    CrvForm f;
    return crvLine(c, tolOr(tol, c.dim == 2 ? JgTolPoint2 : JgTolPoint), f) ? 1 : 0;
  });
}

int JkCrvIsLine3(double tol, const JsNurbCurv* crv) { return JkCrvIsLine2(crv, tol); }

// Accepts full circles as well as arcs, and does not try the line test first as Crv2Arc does. Both
// outputs are optional and are written only on success.
int JkCrvIsArc2(double tol, const JsNurbCurv* crv, JsPoint* centre, int opt, double* radius) {
  (void)opt;
  return Op("JkCrvIsArc2", Out(centre), Out(radius)).run(0, [&](const Op& op) -> int {
    Crv c;
    if (!op.crv(crv, c)) return 0;
    CrvForm f;
    if (!crvCircle(c, tolOr(tol, c.dim == 2 ? JgTolPoint2 : JgTolPoint), f)) return 0;
    if (centre) *centre = f.centre;
    if (radius) *radius = f.r;
    return 1;
  });
}

// Flattens samples of the curve into their best plane, fits one general conic to them by least
// squares, then accepts it if every sample lies within tol of that conic.
int JkCrvIsConic2(double tol, const JsNurbCurv* crv) {
  return Op("JkCrvIsConic2", kNoResults).run(0, [&](const Op& op) -> int {
    Crv c;
    if (!op.crv(crv, c)) return 0;
    tol = tolOr(tol, c.dim == 2 ? JgTolPoint2 : JgTolPoint);
    auto S = crvSamples(c, 2 * c.deg + 6);
    // A conic has six coefficients but only five degrees of freedom, since scaling them all
    // changes nothing. Some conic passes through any five points, so the test means something only
    // with more samples than that.
    if (S.size() < 8) return 0;
    JsPoint m = meanOf(S), n = JsPoint{0, 0, 1};
    if (c.dim != 2) {
      JsPoint ax[3]{};
      principal(S, m, ax);
      // The first principal axis is the direction of least spread, which serves as the plane's
      // normal.
      n = ax[0];
    }
    unit(n);
    for (auto& x : S)
      if (std::fabs(dot(x - m, n)) > tol) return 0;
    JsPoint e1 = perp(n), e2 = cross(n, e1);
    double sc = 0;
    std::vector<std::pair<double, double>> q;
    for (auto& x : S) {
      double a = dot(x - m, e1), b = dot(x - m, e2);
      q.emplace_back(a, b);
      sc = std::max(sc, std::max(std::fabs(a), std::fabs(b)));
    }
    // All samples gathered within tol of their mean make a point rather than a conic; leaving here
    // also keeps sc usable as a divisor.
    if (!(sc > tol)) return 0;
    Eigen::MatrixXd A(q.size(), 6);
    for (size_t i = 0; i < q.size(); ++i) {
      // Dividing by the largest coordinate brings x and y into [-1, 1], so the squared, linear and
      // constant columns stay comparable whatever the model's size.
      double x = q[i].first / sc, y = q[i].second / sc;
      A(i, 0) = x * x;
      A(i, 1) = x * y;
      A(i, 2) = y * y;
      A(i, 3) = x;
      A(i, 4) = y;
      A(i, 5) = 1;
    }
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(A, Eigen::ComputeFullV);
    // Singular values come in descending order, so the last column of V is the unit coefficient
    // vector that makes the sum of squared F over the samples smallest.
    Eigen::VectorXd k = svd.matrixV().col(5);
    // Geometric distance ~ |F| / |grad F| at each sample (in units of sc).
    for (auto& p : q) {
      double x = p.first / sc, y = p.second / sc;
      double F = k(0) * x * x + k(1) * x * y + k(2) * y * y + k(3) * x + k(4) * y + k(5);
      double gx = 2 * k(0) * x + k(1) * y + k(3), gy = k(1) * x + 2 * k(2) * y + k(4);
      double g = std::sqrt(gx * gx + gy * gy);
      // Dividing by the gradient cancels the arbitrary scale of k, and sc turns the result back
      // into model units. For x² + y² - 1 at (1.01, 0), F is 0.0201 and the gradient 2.02, giving
      // about 0.00995; with sc = 50 that is a miss of about 0.5. A vanishing gradient gives no
      // estimate, so the curve is refused.
      if (!(g > 1e-300) || std::fabs(F) / g * sc > tol) return 0;
    }
    // A straight line is no conic here.
    if (std::fabs(k(0)) + std::fabs(k(1)) + std::fabs(k(2)) < 1e-9) return 0;
    return 1;
  });
}

// Recognises the four sides of the unit square, each as a plain two-point segment over [0, 1].
int JkCv2DCkInst(const JsNurbCurv* crv, int* kind) {
  return Op("JkCv2DCkInst", kNoResults).run(0, [&](const Op& op) -> int {
    if (!op.out(kind)) return 0;
    *kind = 0;
    if (GeomCheckCrv(crv, op)) return 0;
    // With stride 2 and two control points, cps[0] to cps[3] are exactly the start and end
    // coordinates compared below.
    if (crv->rational || crv->stride != 2 || crv->kv.degree != 1 || crv->ncp != 2 || crv->kv.nknots != 4) return 0;
    const double* U = crv->kv.knots;
    if (U[0] != 0 || U[1] != 0 || U[2] != 1 || U[3] != 1) return 0;
    // Start and end of each side, counter-clockwise from the origin. Direction matters: (1, 1) to
    // (0, 1) matches row 2 and gives JK_ENT_SQ00TO10 + 2, while the same side run backwards
    // matches nothing.
    static const double pts[4][4] = {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}};
    for (int k = 0; k < 4; ++k) {
      bool same = true;
      for (int j = 0; j < 4; ++j)
        if (std::fabs(crv->cps[j] - pts[k][j]) > 1e-12) same = false;
      if (same) {
        *kind = JK_ENT_SQ00TO10 + k;
        return 1;
      }
    }
    return 0;
  });
}

// Axis end points over the surface's extent along the axis.
static void axisEnds(const Srf& s, JsPoint o, JsPoint a, JsPoint& p0, JsPoint& p1) {
  // Heights along a are measured from o on a 9 by 9 grid over the whole knot domain, so a must be
  // a unit vector. Heights from -2 to 5 give the ends o - 2a and o + 5a. The reversed starting
  // bounds let the first sample set both.
  double lo = 1e300, hi = -1e300;
  for (int j = 0; j <= 8; ++j)
    for (int i = 0; i <= 8; ++i) {
      double h = dot(pointSrf(s, s.u.k0 + (s.u.k1 - s.u.k0) * i / 8, s.v.k0 + (s.v.k1 - s.v.k0) * j / 8) - o, a);
      lo = std::min(lo, h);
      hi = std::max(hi, h);
    }
  p0 = o + lo * a;
  p1 = o + hi * a;
}

// Every output is optional. The axis ends come from axisEnds, so a0 is the lower one along the
// recognised axis.
int CylinderGeom(const JsNurbSurf* srf, int opt, double* r, JsPoint* a0, JsPoint* a1, int* curvedDir) {
  (void)opt;
  return Op("CylinderGeom", Out(r), Out(a0), Out(a1)).run([&](const Op& op) -> int {
    Srf s;
    if (!op.srf(srf, s)) return 1;
    SrfForm f;
    if (!isForm(s, JgTolPoint, kCylinder, f)) return JK_GEOM_NOT_FOUND;
    JsPoint p0{}, p1{};
    axisEnds(s, f.origin, f.axis, p0, p1);
    if (r) *r = f.r1;
    if (a0) *a0 = p0;
    if (a1) *a1 = p1;
    if (curvedDir) *curvedDir = f.curvedDir;
    return 0;
  });
}

int ConeGeom(const JsNurbSurf* srf, int opt, double* r1, double* r2, JsPoint* a0, JsPoint* a1, int* curvedDir) {
  (void)opt;
  return Op("ConeGeom", Out(r1), Out(r2), Out(a0), Out(a1)).run([&](const Op& op) -> int {
    Srf s;
    if (!op.srf(srf, s)) return 1;
    SrfForm f;
    bool cyl = false;
    // A cylinder is accepted as a cone with equal end radii, so a caller that must tell the two
    // apart has to try CylinderGeom first.
    if (!isForm(s, JgTolPoint, kCone, f)) {
      if (!isForm(s, JgTolPoint, kCylinder, f)) return JK_GEOM_NOT_FOUND;
      cyl = true;
    }
    JsPoint p0{}, p1{};
    axisEnds(s, f.origin, f.axis, p0, p1);
    // For a cone f.r2 is the sine of the half angle, and this turns it into the tangent: 0.6
    // becomes 0.6 / 0.8 = 0.75.
    double ta = cyl ? 0 : f.r2 / std::sqrt(1 - f.r2 * f.r2);
    // f.origin is the apex, so the radius grows with the distance from it: an end 4 away with
    // tangent 0.75 has radius 3. The absolute value is needed because the surface may lie on
    // either side of the apex along the axis.
    if (r1) *r1 = cyl ? f.r1 : std::fabs(dot(p0 - f.origin, f.axis)) * ta;
    if (r2) *r2 = cyl ? f.r1 : std::fabs(dot(p1 - f.origin, f.axis)) * ta;
    if (a0) *a0 = p0;
    if (a1) *a1 = p1;
    if (curvedDir) *curvedDir = f.curvedDir;
    return 0;
  });
}

int TorusGeom(const JsNurbSurf* srf, double* major, double* minor, JsPoint* centre, JsPoint* axis) {
  return Op("TorusGeom", Out(major), Out(minor), Out(centre), Out(axis)).run([&](const Op& op) -> int {
    Srf s;
    if (!op.srf(srf, s)) return 1;
    SrfForm f;
    if (!isForm(s, JgTolPoint, kTorus, f)) return JK_GEOM_NOT_FOUND;
    // In a torus form r1 is the major and r2 the minor radius, whereas in a cone form r2 holds a
    // sine.
    if (major) *major = f.r1;
    if (minor) *minor = f.r2;
    if (centre) *centre = f.origin;
    if (axis) *axis = f.axis;
    return 0;
  });
}

int JkSrfAxis(const JsNurbSurf* srf, JsPoint* p0, JsPoint* p1) {
  return Op("JkSrfAxis", Out(p0), Out(p1)).run([&](const Op& op) -> int {
    if (!op.out(p0, p1)) return 1;
    Srf s;
    if (!op.srf(srf, s)) return 1;
    SrfForm f;
    // A plane is recognised but has no axis of revolution, so it is answered like an unrecognised
    // surface.
    if (!recogSrf(s, JgTolPoint, f) || f.kind == kPlane) return JK_GEOM_NOT_FOUND;
    JsPoint a = f.axis;
    if (f.kind == kSphere) {
      // A sphere's axis: the one its parameter lines turn about.
      double um = 0.5 * (s.u.k0 + s.u.k1), vm = 0.5 * (s.v.k0 + s.v.k1);
      JsPoint d[3]{};
      evalSrf(s, um, vm, 1, d);
      JsPoint n{};
      normalSrf(s, um, vm, n);
      int cd = curvedDir(s);
      a = cross(n, cd == 1 ? d[1] : d[2]);
      // A vanishing derivative or normal at the middle of the domain leaves no direction, which
      // counts as no axis found.
      if (!unit(a)) return JK_GEOM_NOT_FOUND;
    }
    JsPoint q0{}, q1{};
    axisEnds(s, f.origin, a, q0, q1);
    *p0 = q0;
    *p1 = q1;
    return 0;
  });
}

// Sets code to 1 when both curves lie on one common line, 2 when they share a plane, and 4
// otherwise.
int JkCkCvsCoPln(double tol, const JsNurbCurv* a, const JsNurbCurv* b, int* code) {
  return Op("JkCkCvsCoPln", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(code)) return 1;
    *code = 0;
    Crv A, B;
    if (!op.crv(a, A) || !op.crv(b, B)) return 1;
    tol = tolOr(tol, JgTolPoint);
    std::vector<JsPoint> P = crvSamples(A, 2 * A.deg + 2), PB = crvSamples(B, 2 * B.deg + 2);
    // The samples are pooled before the axes are computed, so the line and plane tested are common
    // to both curves; two parallel segments are each straight but together give 2.
    P.insert(P.end(), PB.begin(), PB.end());
    JsPoint m = meanOf(P), ax[3];
    principal(P, m, ax);
    // The axes are ordered by spread: the least gives the normal of the best plane, the greatest
    // the direction of the best line.
    JsPoint n = ax[0], l = ax[2];
    unit(n);
    unit(l);
    bool onLine = true, onPlane = true;
    for (auto& p : P) {
      JsPoint q = p - m;
      // Removing the part of q along l leaves its offset from the line: q = (3, 4, 0) with l = (1,
      // 0, 0) leaves a distance of 4. Points on a common line also pass the plane test, so the
      // line result takes precedence.
      if (norm(q - dot(q, l) * l) > tol) onLine = false;
      if (std::fabs(dot(q, n)) > tol) onPlane = false;
    }
    *code = onLine ? 1 : (onPlane ? 2 : 4);
    return 0;
  });
}
