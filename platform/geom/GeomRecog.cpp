#include "geom/GeomRecog.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "geom/GeomKern.h"
#include "geom/GeomProjectKern.h"
#include "geom/GeomRecogKern.h"
#include "geom/GeomTol.h"

using namespace geomk;

namespace geomrec {

namespace {

struct Sample {
  V3 p, n;
  double u, v;
};

std::vector<Sample> samples(const Srf& s, int n) {
  std::vector<Sample> out;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      // Slightly off the uniform grid so symmetric nets are not sampled only
      // at their knots.
      double fu = (i + (i > 0 && i < n ? 0.137 : 0.0)) / n, fv = (j + (j > 0 && j < n ? 0.291 : 0.0)) / n;
      double u = s.u.k0 + (s.u.k1 - s.u.k0) * std::min(fu, 1.0), v = s.v.k0 + (s.v.k1 - s.v.k0) * std::min(fv, 1.0);
      Sample x;
      x.u = u;
      x.v = v;
      V3 d[3];
      evalSrf(s, u, v, 1, d);
      x.p = d[0];
      // No normal at a pole: such samples take no part in the normal fits.
      x.n = cross(d[1], d[2]);
      if (norm(x.n) <= 1e-9 * norm(d[1]) * norm(d[2]) || !unit(x.n)) x.n = V3{};
      out.push_back(x);
    }
  return out;
}

Eigen::Vector3d E(V3 v) { return Eigen::Vector3d(v.x, v.y, v.z); }
V3 W(const Eigen::Vector3d& v) { return V3{v(0), v(1), v(2)}; }

std::vector<V3> pointsOf(const std::vector<Sample>& S) {
  std::vector<V3> P;
  P.reserve(S.size());
  for (auto& x : S) P.push_back(x.p);
  return P;
}

V3 meanOf(const std::vector<V3>& P) {
  V3 m{};
  if (P.empty()) return m;
  for (auto& p : P) m = m + p;
  return (1.0 / P.size()) * m;
}

// Principal directions of the points about m (not unit-checked): ax[0] the
// one they spread least along (a plane's normal), ax[2] the one they spread
// most along (a line's direction).
void principal(const std::vector<V3>& P, V3 m, V3 ax[3]) {
  Eigen::Matrix3d C = Eigen::Matrix3d::Zero();
  for (auto& p : P) C += E(p - m) * E(p - m).transpose();
  Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> es(C);
  for (int k = 0; k < 3; ++k) ax[k] = W(es.eigenvectors().col(k));
}

// Least-squares circle of the points as seen in the plane through m spanned
// by the unit vectors e1, e2: |q - c|^2 = R^2 is linear in (c, R^2 - |c|^2).
// false when the solution is not finite.
bool circleFit(const std::vector<V3>& P, V3 m, V3 e1, V3 e2, V3& c, double& R2) {
  Eigen::MatrixXd A(P.size(), 3);
  Eigen::VectorXd b(P.size());
  for (size_t i = 0; i < P.size(); ++i) {
    double x = dot(P[i] - m, e1), y = dot(P[i] - m, e2);
    A(i, 0) = 2 * x;
    A(i, 1) = 2 * y;
    A(i, 2) = 1;
    b(i) = x * x + y * y;
  }
  Eigen::Vector3d sol = A.colPivHouseholderQr().solve(b);
  if (!sol.allFinite()) return false;
  R2 = sol(2) + sol(0) * sol(0) + sol(1) * sol(1);
  c = m + sol(0) * e1 + sol(1) * e2;
  return true;
}

// Curved direction: the parameter along which the normal turns more.
int curvedDir(const Srf& s) {
  double um = 0.5 * (s.u.k0 + s.u.k1), vm = 0.5 * (s.v.k0 + s.v.k1);
  V3 n0, nu, nv;
  normalSrf(s, um, vm, n0);
  normalSrf(s, um + 0.1 * (s.u.k1 - s.u.k0), vm, nu);
  normalSrf(s, um, vm + 0.1 * (s.v.k1 - s.v.k0), nv);
  return norm(nu - n0) >= norm(nv - n0) ? 1 : 2;
}

bool tryPlane(const std::vector<V3>& P, double tol, SrfForm& f) {
  // Least-squares plane of the samples.
  V3 c = meanOf(P), ax[3];
  principal(P, c, ax);
  V3 n = ax[0];
  if (!unit(n)) return false;
  for (auto& p : P)
    if (std::fabs(dot(p - c, n)) > tol) return false;
  f.kind = kPlane;
  f.origin = c;
  f.axis = n;
  return true;
}

// Algebraic fits: |p - c|^2 = R^2 is linear in (c, R^2 - |c|^2).
bool trySphere(const std::vector<V3>& P, double tol, SrfForm& f) {
  Eigen::MatrixXd A(P.size(), 4);
  Eigen::VectorXd b(P.size());
  V3 m = meanOf(P);
  for (size_t i = 0; i < P.size(); ++i) {
    V3 q = P[i] - m;
    A(i, 0) = 2 * q.x;
    A(i, 1) = 2 * q.y;
    A(i, 2) = 2 * q.z;
    A(i, 3) = 1;
    b(i) = dot(q, q);
  }
  Eigen::Vector4d sol = A.colPivHouseholderQr().solve(b);
  if (!sol.allFinite()) return false;
  V3 c = m + V3{sol(0), sol(1), sol(2)};
  double R2 = sol(3) + sol(0) * sol(0) + sol(1) * sol(1) + sol(2) * sol(2);
  if (!(R2 > tol * tol)) return false;
  double R = std::sqrt(R2);
  for (auto& p : P)
    if (std::fabs(dist(p, c) - R) > tol) return false;
  f.kind = kSphere;
  f.origin = c;
  f.r1 = R;
  return true;
}

// Axis direction: the direction along which the normals vary least.
V3 axisOfNormals(const std::vector<Sample>& S, double& mean) {
  std::vector<V3> N;
  for (auto& x : S)
    if (norm(x.n) > 0) N.push_back(x.n);
  V3 ax[3];
  principal(N, meanOf(N), ax);
  V3 a = ax[0];
  unit(a);
  mean = 0;
  for (auto& n : N) mean += dot(n, a);
  mean /= std::max<size_t>(N.size(), 1);
  if (mean < 0) {
    a = -a;
    mean = -mean;
  }
  return a;
}

bool tryCylCone(const std::vector<Sample>& S, const std::vector<V3>& P, double tol, SrfForm& f, bool wantCone) {
  double sn;
  V3 a = axisOfNormals(S, sn);
  if (!wantCone) {
    if (sn > 1e-7) return false;
    // The points across the axis lie on one circle.
    V3 e1 = perp(a), e2 = cross(a, e1), c;
    double R2;
    if (!circleFit(P, meanOf(P), e1, e2, c, R2) || !(R2 > tol * tol)) return false;
    double R = std::sqrt(R2);
    for (auto& p : P) {
      V3 q = p - c;
      if (std::fabs(norm(q - dot(q, a) * a) - R) > tol) return false;
    }
    f.kind = kCylinder;
    f.origin = c;
    f.axis = a;
    f.r1 = R;
    f.r2 = 0;
    return true;
  }
  if (sn <= 1e-7 || sn > 1 - 1e-7) return false;
  // Apex: on every tangent plane.
  Eigen::Matrix3d A = Eigen::Matrix3d::Zero();
  Eigen::Vector3d b = Eigen::Vector3d::Zero();
  for (auto& x : S) {
    A += E(x.n) * E(x.n).transpose();
    b += E(x.n) * dot(x.n, x.p);
  }
  Eigen::Vector3d r = A.colPivHouseholderQr().solve(b);
  if (!r.allFinite()) return false;
  V3 apex = W(r);
  double ta = sn / std::sqrt(1 - sn * sn);  // tan of the half angle
  for (auto& x : S) {
    V3 d = x.p - apex;
    double h = dot(d, a), rad = norm(d - h * a);
    if (std::fabs(rad - std::fabs(h) * ta) * std::sqrt(1 - sn * sn) > tol) return false;
  }
  f.kind = kCone;
  f.origin = apex;
  f.axis = a;
  f.r2 = sn;
  return true;
}

bool tryTorus(const Srf& s, const std::vector<Sample>& S, double tol, SrfForm& f) {
  // The tube circles: the direction whose normal curvature is constant.
  for (int dirk = 0; dirk < 2; ++dirk) {
    std::vector<double> ks;
    for (auto& x : S) {
      V3 d[6];
      evalSrf(s, x.u, x.v, 2, d);
      V3 t = dirk == 0 ? d[1] : d[2];
      V3 tt = dirk == 0 ? d[3] : d[5];
      double L = dot(t, t);
      if (!(L > 0) || norm(x.n) == 0) {
        ks.clear();
        break;
      }
      ks.push_back(dot(tt, x.n) / L);
    }
    if (ks.empty()) continue;
    double k = 0;
    for (double v : ks) k += v;
    k /= ks.size();
    if (!(std::fabs(k) > 1e-12)) continue;
    double r = 1.0 / std::fabs(k);
    double sg = k > 0 ? 1.0 : -1.0;  // centre of the tube on the normal's side
    std::vector<V3> C;
    C.reserve(S.size());
    for (auto& x : S) C.push_back(x.p + (sg * r) * x.n);
    // The tube centres lie in one plane, on one circle about the axis.
    V3 c = meanOf(C), ax[3];
    principal(C, c, ax);
    V3 a = ax[0];
    if (!unit(a)) continue;
    bool flat = true;
    for (auto& q : C)
      if (std::fabs(dot(q - c, a)) > tol) flat = false;
    if (!flat) continue;
    V3 e1 = perp(a), e2 = cross(a, e1), cc;
    double R2;
    if (!circleFit(C, c, e1, e2, cc, R2) || !(R2 > 0)) continue;
    double R = std::sqrt(R2);
    bool ok = true;
    for (auto& x : S) {
      V3 d = x.p - cc;
      double h = dot(d, a);
      V3 radial = d - h * a;
      double rr = norm(radial);
      if (std::fabs(std::sqrt((rr - R) * (rr - R) + h * h) - r) > tol) {
        ok = false;
        break;
      }
    }
    if (!ok) continue;
    f.kind = kTorus;
    f.origin = cc;
    f.axis = a;
    f.r1 = R;
    f.r2 = r;
    return true;
  }
  return false;
}

}  // namespace

bool isForm(const Srf& s, double tol, FormKind k, SrfForm& f) {
  std::vector<Sample> S = samples(s, 8);
  std::vector<V3> P = pointsOf(S);
  f = SrfForm{};
  bool ok = false;
  switch (k) {
    case kPlane: ok = tryPlane(P, tol, f); break;
    case kSphere: ok = trySphere(P, tol, f); break;
    case kCylinder: ok = tryCylCone(S, P, tol, f, false); break;
    case kCone: ok = tryCylCone(S, P, tol, f, true); break;
    case kTorus: ok = tryTorus(s, S, tol, f); break;
    default: break;
  }
  if (ok) f.curvedDir = curvedDir(s);
  return ok;
}

bool recogSrf(const Srf& s, double tol, SrfForm& f) {
  for (FormKind k : {kPlane, kSphere, kCylinder, kCone, kTorus})
    if (isForm(s, tol, k, f)) return true;
  return false;
}

// ---- curves --------------------------------------------------------------------------
namespace {

struct CrvForm {
  int kind = 0;  // 1 line, 3 arc, 5 circle
  V3 p0, p1, centre, normal, xdir;
  double r = 0, a0 = 0, a1 = 0;
};

// Points of the curve, per + 1 in every knot span (slightly off the uniform
// spacing, as for surfaces).
std::vector<V3> crvSamples(const Crv& c, int per) {
  std::vector<V3> out;
  std::vector<double> br{c.t0};
  for (int i = c.deg + 1; i < c.ncp; ++i)
    if (c.U[i] > br.back() && c.U[i] < c.t1) br.push_back(c.U[i]);
  br.push_back(c.t1);
  for (size_t i = 0; i + 1 < br.size(); ++i)
    for (int k = (i == 0 ? 0 : 1); k <= per; ++k) {
      double t = br[i] + (br[i + 1] - br[i]) * (k + (k > 0 && k < per ? 0.21 : 0.0)) / per;
      out.push_back(pointCrv(c, t));
    }
  return out;
}

bool crvLine(const Crv& c, double tol, CrvForm& f) {
  auto S = crvSamples(c, 2 * c.deg + 2);
  V3 a = S.front(), b = S.back();
  V3 d = b - a;
  double L = norm(d);
  if (!(L > tol)) return false;
  d = (1.0 / L) * d;
  double prev = -1e300;
  for (auto& x : S) {
    V3 q = x - a;
    double along = dot(q, d);
    if (norm(q - along * d) > tol) return false;
    if (along < prev - tol) return false;  // runs back on itself
    prev = std::max(prev, along);
  }
  f.kind = 1;
  f.p0 = a;
  f.p1 = b;
  return true;
}

bool crvCircle(const Crv& c, double tol, CrvForm& f) {
  auto S = crvSamples(c, 2 * c.deg + 4);
  if (S.size() < 5) return false;
  // Plane of the samples.
  V3 m = meanOf(S), n = V3{0, 0, 1};
  if (c.dim != 2) {
    V3 ax[3];
    principal(S, m, ax);
    n = ax[0];
  }
  if (!unit(n)) return false;
  for (auto& x : S)
    if (std::fabs(dot(x - m, n)) > tol) return false;
  V3 e1 = perp(n), e2 = cross(n, e1), cen;
  double R2;
  if (!circleFit(S, m, e1, e2, cen, R2) || !(R2 > 0)) return false;
  double R = std::sqrt(R2);
  if (c.dim == 2) cen.z = 0;
  if (!(R > tol)) return false;
  for (auto& x : S)
    if (std::fabs(dist(x, cen) - R) > tol) return false;
  // Sweep: accumulate the turning angle (the curve must turn one way).
  V3 x0 = S.front() - cen;
  unit(x0);
  V3 y0 = cross(n, x0);
  double total = 0, prevA = 0;
  int sign = 0;
  for (size_t i = 1; i < S.size(); ++i) {
    V3 q = S[i] - cen;
    double ang = std::atan2(dot(q, y0), dot(q, x0));
    double da = ang - prevA;
    while (da > M_PI) da -= 2 * M_PI;
    while (da < -M_PI) da += 2 * M_PI;
    int sg = da > 1e-12 ? 1 : (da < -1e-12 ? -1 : 0);
    if (sg != 0) {
      if (sign != 0 && sg != sign) return false;
      sign = sg;
    }
    total += da;
    prevA = ang;
  }
  if (sign < 0) {
    n = -n;
    y0 = -y0;
    total = -total;
  }
  if (!(total > 1e-9)) return false;
  f.centre = cen;
  f.normal = n;
  f.xdir = x0;
  f.r = R;
  f.a0 = 0;
  f.a1 = total;
  f.p0 = S.front();
  f.p1 = S.back();
  f.kind = (std::fabs(total - 2 * M_PI) < 1e-6 && dist(f.p0, f.p1) <= tol) ? 5 : 3;
  if (f.kind == 5) f.a1 = 2 * M_PI;
  return true;
}

}  // namespace

}  // namespace geomrec

using namespace geomrec;

namespace {

bool crvIn(const JsNurbCurv* c, Crv& cv, const char* op) {
  if (!checkCrv(c, op)) return false;
  if (!view(c, cv)) return fail(kErrBadCurve, op, "curve outside the kernel's limits"), false;
  return true;
}

bool srfIn(const JsNurbSurf* s, Srf& sv, const char* op) {
  if (!checkSrf(s, op)) return false;
  if (!view(s, sv)) return fail(kErrBadSurf, op, "surface outside the kernel's limits"), false;
  return true;
}

double tolOr(double tol, double def) { return (tol > 0 && std::isfinite(tol)) ? tol : def; }

// Largest distance of samples of A (over ra) from B (over rb) and whether
// the nearest parameters on B run with A's (+1) or against it (-1).
double oneWay(const CrvEnt& A, double a0, double a1, const CrvEnt& B, double b0, double b1, int n, int* sense) {
  double worst = 0;
  double prevT = 0;
  int inc = 0, dec = 0;
  double t = b0;
  for (int k = 0; k <= n; ++k) {
    double s = a0 + (a1 - a0) * k / n;
    V3 p = A.point(s);
    V3 f;
    double d;
    geomprj::nearestOnCrv(B, p, b0, b1, t, f, d);
    worst = std::max(worst, d);
    if (k > 0) {
      if (t > prevT) ++inc;
      else if (t < prevT) ++dec;
    }
    prevT = t;
  }
  if (sense) *sense = inc >= dec ? 1 : -1;
  return worst;
}

}  // namespace

int JkCrvSame(const JsNurbCurv* a, const double ra[2], const JsNurbCurv* b, const double rb[2], int mode, double tol,
              int opt, int* same, double* dev) {
  static const char* op = "JkCrvSame";
  (void)mode;
  (void)opt;
  try {
    if (!same) return fail(kErrNull, op, "null output");
    *same = 0;
    CrvEnt A, B;
    if (!curveEnt(a, A, op) || !curveEnt(b, B, op)) return 1;
    if (!(tol > 0)) return fail(kErrTol, op, "tolerance");
    double a0 = ra ? ra[0] : A.c.t0, a1 = ra ? ra[1] : A.c.t1, b0 = rb ? rb[0] : B.c.t0, b1 = rb ? rb[1] : B.c.t1;
    if (!std::isfinite(a0) || !std::isfinite(a1) || !std::isfinite(b0) || !std::isfinite(b1) || !(a1 > a0) || !(b1 > b0))
      return fail(kErrRange, op, "parameter range");
    a0 = clampd(a0, A.c.k0, A.c.k1);
    a1 = clampd(a1, A.c.k0, A.c.k1);
    b0 = clampd(b0, B.c.k0, B.c.k1);
    b1 = clampd(b1, B.c.k0, B.c.k1);
    int n = 24 + 4 * std::max(A.c.ncp, B.c.ncp);
    double d1 = oneWay(A, a0, a1, B, b0, b1, n, nullptr), d2 = oneWay(B, b0, b1, A, a0, a1, n, nullptr);
    double d = std::max(d1, d2);
    if (dev) *dev = d;
    *same = d <= tol ? 1 : 0;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

int JkCrvSame(const JsGeomEnt* a, const double ra[2], const JsGeomEnt* b, const double rb[2], int mode, double tol,
              int opt, int* same, double* dev) {
  if (!a || !b) return fail(kErrNull, "JkCrvSame", "null entity");
  return JkCrvSame(a->crv, ra, b->crv, rb, mode, tol, opt, same, dev);
}

int JkGeomSameGap(const JsGeomEnt* a, const JsGeomEnt* b, double tol, int* sense, double* gap) {
  static const char* op = "JkGeomSameGap";
  try {
    if (!sense) return fail(kErrNull, op, "null output");
    *sense = 0;
    CrvEnt A, B;
    if (!curveEnt(a, A, op) || !curveEnt(b, B, op)) return 1;
    if (!(tol > 0)) return fail(kErrTol, op, "tolerance");
    int sg = 1;
    int n = 24 + 4 * std::max(A.c.ncp, B.c.ncp);
    double d1 = oneWay(A, A.c.t0, A.c.t1, B, B.c.t0, B.c.t1, n, &sg);
    double d2 = oneWay(B, B.c.t0, B.c.t1, A, A.c.t0, A.c.t1, n, nullptr);
    double d = std::max(d1, d2);
    if (gap) *gap = d;
    *sense = d <= tol ? sg : 0;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

static int orientSame(const JsNurbCurv* uv, const JsNurbSurf* srf, const JsNurbCurv* c3, double tol, bool withTol,
                      int* same, const char* op) {
  if (!same) return fail(kErrNull, op, "null output");
  *same = 0;
  CrvEnt I, C;
  if (!curveEnt(uv, I, op) || !curveEnt(c3, C, op)) return 1;
  if (!useSrf(srf, I.s, op)) return 1;
  I.onSrf = true;
  int sg = 1;
  double d = oneWay(I, I.c.t0, I.c.t1, C, C.c.t0, C.c.t1, 16, &sg);
  if (withTol && d > tol) return fail(kErrNotFound, op, "the curves are not within tolerance");
  *same = sg > 0 ? 1 : 0;
  return 0;
}

int JkCrvOrientSame(const JsNurbCurv* uv, const JsNurbSurf* srf, const JsNurbCurv* crv3d, double tol, int* same) {
  try {
    if (!(tol > 0)) return fail(kErrTol, "JkCrvOrientSame", "tolerance");
    return orientSame(uv, srf, crv3d, tol, true, same, "JkCrvOrientSame");
  } catch (...) {
    return fail(kErrInternal, "JkCrvOrientSame", "exception");
  }
}

int JkCrvOrientSameNoTol(const JsNurbCurv* uv, const JsNurbSurf* srf, const JsNurbCurv* crv3d, int* same) {
  try {
    return orientSame(uv, srf, crv3d, 0, false, same, "JkCrvOrientSameNoTol");
  } catch (...) {
    return fail(kErrInternal, "JkCrvOrientSameNoTol", "exception");
  }
}

int ChkCrvOnSurf(const JsNurbCurv* crv, const JsNurbSurf* srf, double tol, int* on) {
  static const char* op = "ChkCrvOnSurf";
  try {
    if (!on) return fail(kErrNull, op, "null output");
    *on = 0;
    Crv c;
    Srf s;
    if (!crvIn(crv, c, op) || !srfIn(srf, s, op)) return 1;
    if (c.dim != 3) return fail(kErrBadCurve, op, "a 3D curve is needed");
    if (!(tol > 0)) return fail(kErrTol, op, "tolerance");
    int n = std::max(3, JgCrvPntSampNum);
    double box[4];
    geomprj::knotBox(s, box);
    double u = 0, v = 0;
    bool seeded = false;
    for (int k = 0; k < n; ++k) {
      V3 p = pointCrv(c, c.t0 + (c.t1 - c.t0) * k / (n - 1));
      double d;
      V3 f;
      if (seeded) geomprj::newtonSrf(s, p, box, u, v, 40, 0.0);
      if (!seeded || dist(pointSrf(s, u, v), p) > tol) {
        if (geomprj::nearestOnSrf(s, srf, p, box, u, v, f, d, nullptr) == 1) return fail(kErrNotFound, op, "projection");
      }
      seeded = true;
      if (dist(pointSrf(s, u, v), p) > tol) return 0;
    }
    *on = 1;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

int CvCvMxMnDist(const JsGeomEnt* a, const JsGeomEnt* b, int n, int mode, int opt, double* dMin, double* dMax) {
  static const char* op = "CvCvMxMnDist";
  (void)mode;
  (void)opt;
  try {
    if (!dMin || !dMax) return fail(kErrNull, op, "null output");
    CrvEnt A, B;
    if (!curveEnt(a, A, op) || !curveEnt(b, B, op)) return 1;
    if (n < 2) n = 16;
    if (n > 100000) return fail(kErrRange, op, "sample count");
    double lo = 1e300, hi = 0, t = B.c.t0;
    for (int k = 0; k < n; ++k) {
      V3 p = A.point(A.c.t0 + (A.c.t1 - A.c.t0) * k / (n - 1));
      V3 f;
      double d;
      geomprj::nearestOnCrv(B, p, B.c.t0, B.c.t1, t, f, d);
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    *dMin = lo;
    *dMax = hi;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

int UvCvIsOnSeam(const JsNurbCurv* uv, const JsNurbSurf* srf, double uTol, double vTol) {
  static const char* op = "UvCvIsOnSeam";
  try {
    Crv c;
    Srf s;
    if (!crvIn(uv, c, op) || !srfIn(srf, s, op)) return 0;
    double box[6];
    // The curve's own extent (its control points bound it).
    box[0] = box[2] = 1e300;
    box[1] = box[3] = -1e300;
    for (int i = 0; i < c.ncp; ++i) {
      const double* q = c.P + (size_t)i * c.stride;
      double w = c.rat ? q[c.dim] : 1.0;
      box[0] = std::min(box[0], q[0] / w);
      box[1] = std::max(box[1], q[0] / w);
      box[2] = std::min(box[2], q[1] / w);
      box[3] = std::max(box[3], q[1] / w);
    }
    uTol = std::fabs(uTol);
    vTol = std::fabs(vTol);
    auto closedDir = [](const Crv& d, const Srf& sf, bool isU) {
      if (d.closed) return true;
      // Closed in fact: the two boundary iso lines coincide.
      for (int k = 0; k <= 4; ++k) {
        double w = (isU ? sf.v.k0 + (sf.v.k1 - sf.v.k0) * k / 4 : sf.u.k0 + (sf.u.k1 - sf.u.k0) * k / 4);
        V3 a = isU ? pointSrf(sf, sf.u.k0, w) : pointSrf(sf, w, sf.v.k0);
        V3 b = isU ? pointSrf(sf, sf.u.k1, w) : pointSrf(sf, w, sf.v.k1);
        if (dist(a, b) > JgTolPoint) return false;
      }
      return true;
    };
    if (box[1] - box[0] <= 2 * uTol && closedDir(s.u, s, true)) {
      if (std::fabs(box[0] - s.u.k1) <= uTol && std::fabs(box[1] - s.u.k1) <= uTol) return 1;
      if (std::fabs(box[0] - s.u.k0) <= uTol && std::fabs(box[1] - s.u.k0) <= uTol) return -1;
    }
    if (box[3] - box[2] <= 2 * vTol && closedDir(s.v, s, false)) {
      if (std::fabs(box[2] - s.v.k1) <= vTol && std::fabs(box[3] - s.v.k1) <= vTol) return 2;
      if (std::fabs(box[2] - s.v.k0) <= vTol && std::fabs(box[3] - s.v.k0) <= vTol) return -2;
    }
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception"), 0;
  }
}

// Poles: boundary sides collapsed to a point. side 0 u = u0, 1 u = u1,
// 2 v = v0, 3 v = v1.
static bool sidePole(const Srf& s, int side, double tol, V3& at) {
  V3 p0;
  for (int k = 0; k <= 8; ++k) {
    double w;
    V3 p;
    if (side < 2) {
      w = s.v.k0 + (s.v.k1 - s.v.k0) * k / 8;
      p = pointSrf(s, side == 0 ? s.u.k0 : s.u.k1, w);
    } else {
      w = s.u.k0 + (s.u.k1 - s.u.k0) * k / 8;
      p = pointSrf(s, w, side == 2 ? s.v.k0 : s.v.k1);
    }
    if (k == 0) p0 = p;
    else if (dist(p, p0) > tol) return false;
  }
  at = p0;
  return true;
}

int JkSrfChkPole(const JsNurbSurf* srf, const JsPoint2* uv, double tol) {
  static const char* op = "JkSrfChkPole";
  try {
    Srf s;
    if (!srfIn(srf, s, op)) return 0;
    if (!uv || !finite(uv)) return fail(kErrNonFinite, op, "parameter point"), 0;
    tol = tolOr(tol, JgTolPoint);
    V3 p = pointSrf(s, clampd(uv->u, s.u.k0, s.u.k1), clampd(uv->v, s.v.k0, s.v.k1));
    for (int side = 0; side < 4; ++side) {
      V3 at;
      if (sidePole(s, side, tol * 1e-3, at) && dist(at, p) <= tol) return 1;
    }
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception"), 0;
  }
}

int JkSrfChkPntNearPole(const JsNurbSurf* srf, const JsPoint* p, double tol) {
  static const char* op = "JkSrfChkPntNearPole";
  try {
    Srf s;
    if (!srfIn(srf, s, op)) return 0;
    if (!p || !finite(p)) return fail(kErrNonFinite, op, "point"), 0;
    tol = tolOr(tol, JgTolPoint);
    for (int side = 0; side < 4; ++side) {
      V3 at;
      if (sidePole(s, side, JgTolPoint * 1e-3, at) && dist(at, v3(*p)) <= tol) return 1;
    }
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception"), 0;
  }
}

int JkNrb2CrvPrim(const JsNurbCurv* crv, JsCrvPrim* prim) {
  static const char* op = "JkNrb2CrvPrim";
  try {
    if (!prim) return fail(kErrNull, op, "null output");
    Crv c;
    if (!crvIn(crv, c, op)) return 1;
    double tol = c.dim == 2 ? JgTolPoint2 : JgTolPoint;
    CrvForm f;
    std::memset(prim, 0, sizeof *prim);
    prim->dim = c.dim;
    int off = c.dim == 2 ? 1 : 0;
    if (crvLine(c, tol, f)) {
      prim->kind = JK_CPRIM_LINE - off;
      prim->p0 = jp(f.p0);
      prim->p1 = jp(f.p1);
      return 0;
    }
    if (crvCircle(c, tol, f)) {
      prim->kind = (f.kind == 5 ? JK_CPRIM_CIRCLE : JK_CPRIM_ARC) - off;
      prim->p0 = jp(f.p0);
      prim->p1 = jp(f.p1);
      prim->centre = jp(f.centre);
      prim->normal = jp(f.normal);
      prim->xdir = jp(f.xdir);
      prim->radius = f.r;
      prim->a0 = f.a0;
      prim->a1 = f.a1;
      return 0;
    }
    return 2;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

int JkNrb2Plane(const JsNurbSurf* srf, JsPlaneDef* pl) {
  static const char* op = "JkNrb2Plane";
  try {
    if (!pl) return fail(kErrNull, op, "null output");
    Srf s;
    if (!srfIn(srf, s, op)) return 1;
    V3 O, A, B;
    double u0, v0;
    if (!geomprj::affinePlane(s, O, A, B, u0, v0)) return 2;
    V3 X = A, Y = B;
    double w = norm(A) * (s.u.k1 - s.u.k0), h = norm(B) * (s.v.k1 - s.v.k0);
    if (!unit(X) || !unit(Y)) return 2;
    V3 Z = cross(X, Y);
    unit(Z);
    pl->width = w;
    pl->height = h;
    pl->frame.ident = 0;
    V3 cols[4] = {X, Y, Z, O};
    for (int k = 0; k < 4; ++k) {
      pl->frame.m[0][k] = cols[k].x;
      pl->frame.m[1][k] = cols[k].y;
      pl->frame.m[2][k] = cols[k].z;
    }
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

int JkSrfIsCyl(const JsNurbSurf* srf, double tol) {
  static const char* op = "JkSrfIsCyl";
  try {
    Srf s;
    if (!srfIn(srf, s, op)) return 0;
    SrfForm f;
    return isForm(s, tolOr(tol, JgTolPoint), kCylinder, f) ? 1 : 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception"), 0;
  }
}

int JkSrfTypeChk(double tol, const JsNurbSurf* srf) {
  static const char* op = "JkSrfTypeChk";
  try {
    Srf s;
    if (!srfIn(srf, s, op)) return 0;
    tol = tolOr(tol, JgTolPoint);
    SrfForm f;
    switch (srf->kind) {
      case JK_SRF_PLANE: return isForm(s, tol, kPlane, f) ? 1 : 0;
      case JK_SRF_SPHERE: return isForm(s, tol, kSphere, f) ? 1 : 0;
      case JK_SRF_CONE:
      case JK_SRF_CONE_31: return isForm(s, tol, kCone, f) ? 1 : 0;
      case JK_SRF_CYLINDER:
      case JK_SRF_CYLINDER_29:
      case JK_SRF_CYLINDER_30: return isForm(s, tol, kCylinder, f) ? 1 : 0;
      case JK_SRF_TORUS: return isForm(s, tol, kTorus, f) ? 1 : 0;
      default: return 0;
    }
  } catch (...) {
    return fail(kErrInternal, op, "exception"), 0;
  }
}

int JkCrvIsLine2(const JsNurbCurv* crv, double tol) {
  static const char* op = "JkCrvIsLine2";
  try {
    Crv c;
    if (!crvIn(crv, c, op)) return 0;
    CrvForm f;
    return crvLine(c, tolOr(tol, c.dim == 2 ? JgTolPoint2 : JgTolPoint), f) ? 1 : 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception"), 0;
  }
}

int JkCrvIsLine3(double tol, const JsNurbCurv* crv) { return JkCrvIsLine2(crv, tol); }

int JkCrvIsArc2(double tol, const JsNurbCurv* crv, JsPoint* centre, int opt, double* radius) {
  static const char* op = "JkCrvIsArc2";
  (void)opt;
  try {
    Crv c;
    if (!crvIn(crv, c, op)) return 0;
    CrvForm f;
    if (!crvCircle(c, tolOr(tol, c.dim == 2 ? JgTolPoint2 : JgTolPoint), f)) return 0;
    if (centre) *centre = jp(f.centre);
    if (radius) *radius = f.r;
    return 1;
  } catch (...) {
    return fail(kErrInternal, op, "exception"), 0;
  }
}

int JkCrvIsConic2(double tol, const JsNurbCurv* crv) {
  static const char* op = "JkCrvIsConic2";
  try {
    Crv c;
    if (!crvIn(crv, c, op)) return 0;
    tol = tolOr(tol, c.dim == 2 ? JgTolPoint2 : JgTolPoint);
    auto S = crvSamples(c, 2 * c.deg + 6);
    if (S.size() < 8) return 0;
    V3 m = meanOf(S), n = V3{0, 0, 1};
    if (c.dim != 2) {
      V3 ax[3];
      principal(S, m, ax);
      n = ax[0];
    }
    unit(n);
    for (auto& x : S)
      if (std::fabs(dot(x - m, n)) > tol) return 0;
    V3 e1 = perp(n), e2 = cross(n, e1);
    double sc = 0;
    std::vector<std::pair<double, double>> q;
    for (auto& x : S) {
      double a = dot(x - m, e1), b = dot(x - m, e2);
      q.emplace_back(a, b);
      sc = std::max(sc, std::max(std::fabs(a), std::fabs(b)));
    }
    if (!(sc > tol)) return 0;
    Eigen::MatrixXd A(q.size(), 6);
    for (size_t i = 0; i < q.size(); ++i) {
      double x = q[i].first / sc, y = q[i].second / sc;
      A(i, 0) = x * x;
      A(i, 1) = x * y;
      A(i, 2) = y * y;
      A(i, 3) = x;
      A(i, 4) = y;
      A(i, 5) = 1;
    }
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(A, Eigen::ComputeFullV);
    Eigen::VectorXd k = svd.matrixV().col(5);
    // Geometric distance ~ |F| / |grad F| at each sample (in units of sc).
    for (auto& p : q) {
      double x = p.first / sc, y = p.second / sc;
      double F = k(0) * x * x + k(1) * x * y + k(2) * y * y + k(3) * x + k(4) * y + k(5);
      double gx = 2 * k(0) * x + k(1) * y + k(3), gy = k(1) * x + 2 * k(2) * y + k(4);
      double g = std::sqrt(gx * gx + gy * gy);
      if (!(g > 1e-300) || std::fabs(F) / g * sc > tol) return 0;
    }
    // A straight line is no conic here.
    if (std::fabs(k(0)) + std::fabs(k(1)) + std::fabs(k(2)) < 1e-9) return 0;
    return 1;
  } catch (...) {
    return fail(kErrInternal, op, "exception"), 0;
  }
}

int JkCv2DCkInst(const JsNurbCurv* crv, int* kind) {
  static const char* op = "JkCv2DCkInst";
  try {
    if (!kind) return fail(kErrNull, op, "null output"), 0;
    *kind = 0;
    if (!checkCrv(crv, op)) return 0;
    if (crv->rational || crv->stride != 2 || crv->kv.degree != 1 || crv->ncp != 2 || crv->kv.nknots != 4) return 0;
    const double* U = crv->kv.knots;
    if (U[0] != 0 || U[1] != 0 || U[2] != 1 || U[3] != 1) return 0;
    static const double pts[4][4] = {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}};
    for (int k = 0; k < 4; ++k) {
      bool same = true;
      for (int j = 0; j < 4; ++j)
        if (std::fabs(crv->cps[j] - pts[k][j]) > 1e-12) same = false;
      if (same) {
        *kind = 11 + k;
        return 1;
      }
    }
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception"), 0;
  }
}

// Axis end points over the surface's extent along the axis.
static void axisEnds(const Srf& s, V3 o, V3 a, V3& p0, V3& p1) {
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

int CylinderGeom(const JsNurbSurf* srf, int opt, double* r, JsPoint* a0, JsPoint* a1, int* curvedDir) {
  static const char* op = "CylinderGeom";
  (void)opt;
  try {
    Srf s;
    if (!srfIn(srf, s, op)) return 1;
    SrfForm f;
    if (!isForm(s, JgTolPoint, kCylinder, f)) return 2;
    V3 p0, p1;
    axisEnds(s, f.origin, f.axis, p0, p1);
    if (r) *r = f.r1;
    if (a0) *a0 = jp(p0);
    if (a1) *a1 = jp(p1);
    if (curvedDir) *curvedDir = f.curvedDir;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

int ConeGeom(const JsNurbSurf* srf, int opt, double* r1, double* r2, JsPoint* a0, JsPoint* a1, int* curvedDir) {
  static const char* op = "ConeGeom";
  (void)opt;
  try {
    Srf s;
    if (!srfIn(srf, s, op)) return 1;
    SrfForm f;
    bool cyl = false;
    if (!isForm(s, JgTolPoint, kCone, f)) {
      if (!isForm(s, JgTolPoint, kCylinder, f)) return 2;
      cyl = true;
    }
    V3 p0, p1;
    axisEnds(s, f.origin, f.axis, p0, p1);
    double ta = cyl ? 0 : f.r2 / std::sqrt(1 - f.r2 * f.r2);
    if (r1) *r1 = cyl ? f.r1 : std::fabs(dot(p0 - f.origin, f.axis)) * ta;
    if (r2) *r2 = cyl ? f.r1 : std::fabs(dot(p1 - f.origin, f.axis)) * ta;
    if (a0) *a0 = jp(p0);
    if (a1) *a1 = jp(p1);
    if (curvedDir) *curvedDir = f.curvedDir;
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

int TorusGeom(const JsNurbSurf* srf, double* major, double* minor, JsPoint* centre, JsPoint* axis) {
  static const char* op = "TorusGeom";
  try {
    Srf s;
    if (!srfIn(srf, s, op)) return 1;
    SrfForm f;
    if (!isForm(s, JgTolPoint, kTorus, f)) return 2;
    if (major) *major = f.r1;
    if (minor) *minor = f.r2;
    if (centre) *centre = jp(f.origin);
    if (axis) *axis = jp(f.axis);
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

int JkSrfAxis(const JsNurbSurf* srf, JsPoint* p0, JsPoint* p1) {
  static const char* op = "JkSrfAxis";
  try {
    if (!p0 || !p1) return fail(kErrNull, op, "null output");
    Srf s;
    if (!srfIn(srf, s, op)) return 1;
    SrfForm f;
    if (!recogSrf(s, JgTolPoint, f) || f.kind == kPlane) return 2;
    V3 a = f.axis;
    if (f.kind == kSphere) {
      // A sphere's axis: the one its parameter lines turn about.
      double um = 0.5 * (s.u.k0 + s.u.k1), vm = 0.5 * (s.v.k0 + s.v.k1);
      V3 d[3];
      evalSrf(s, um, vm, 1, d);
      V3 n;
      normalSrf(s, um, vm, n);
      int cd = curvedDir(s);
      a = cross(n, cd == 1 ? d[1] : d[2]);
      if (!unit(a)) return 2;
    }
    V3 q0, q1;
    axisEnds(s, f.origin, a, q0, q1);
    *p0 = jp(q0);
    *p1 = jp(q1);
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}

int JkCkCvsCoPln(double tol, const JsNurbCurv* a, const JsNurbCurv* b, int* code) {
  static const char* op = "JkCkCvsCoPln";
  try {
    if (!code) return fail(kErrNull, op, "null output");
    *code = 0;
    Crv A, B;
    if (!crvIn(a, A, op) || !crvIn(b, B, op)) return 1;
    tol = tolOr(tol, JgTolPoint);
    std::vector<V3> P = crvSamples(A, 2 * A.deg + 2), PB = crvSamples(B, 2 * B.deg + 2);
    P.insert(P.end(), PB.begin(), PB.end());
    V3 m = meanOf(P), ax[3];
    principal(P, m, ax);
    V3 n = ax[0], l = ax[2];
    unit(n);
    unit(l);
    bool onLine = true, onPlane = true;
    for (auto& p : P) {
      V3 q = p - m;
      if (norm(q - dot(q, l) * l) > tol) onLine = false;
      if (std::fabs(dot(q, n)) > tol) onPlane = false;
    }
    *code = onLine ? 1 : (onPlane ? 2 : 4);
    return 0;
  } catch (...) {
    return fail(kErrInternal, op, "exception");
  }
}
