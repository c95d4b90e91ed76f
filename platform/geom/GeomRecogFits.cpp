// Surface forms from samples (plane, sphere, cylinder, cone, torus) and the
// point fits that the curve forms share.
#include "geom/GeomRecogKern.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace geomk;

namespace geomrec {
namespace {

struct Sample {
  JsPoint p{}, n{};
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
      JsPoint d[3]{};
      evalSrf(s, u, v, 1, d);
      x.p = d[0];
      // No normal at a pole: such samples take no part in the normal fits.
      x.n = cross(d[1], d[2]);
      if (norm(x.n) <= 1e-9 * norm(d[1]) * norm(d[2]) || !unit(x.n)) x.n = JsPoint{};
      out.push_back(x);
    }
  return out;
}

Eigen::Vector3d E(JsPoint v) { return Eigen::Vector3d(v.x, v.y, v.z); }
JsPoint W(const Eigen::Vector3d& v) { return JsPoint{v(0), v(1), v(2)}; }

std::vector<JsPoint> pointsOf(const std::vector<Sample>& S) {
  std::vector<JsPoint> P;
  P.reserve(S.size());
  for (auto& x : S) P.push_back(x.p);
  return P;
}

}  // namespace

JsPoint meanOf(const std::vector<JsPoint>& P) {
  JsPoint m{};
  if (P.empty()) return m;
  for (auto& p : P) m = m + p;
  return (1.0 / P.size()) * m;
}

// Principal directions of the points about m (not unit-checked): ax[0] the
// one they spread least along (a plane's normal), ax[2] the one they spread
// most along (a line's direction).
void principal(const std::vector<JsPoint>& P, JsPoint m, JsPoint ax[3]) {
  Eigen::Matrix3d C = Eigen::Matrix3d::Zero();
  for (auto& p : P) C += E(p - m) * E(p - m).transpose();
  Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> es(C);
  for (int k = 0; k < 3; ++k) ax[k] = W(es.eigenvectors().col(k));
}

// Least-squares circle of the points as seen in the plane through m spanned
// by the unit vectors e1, e2: |q - c|^2 = R^2 is linear in (c, R^2 - |c|^2).
// false when the solution is not finite.
bool circleFit(const std::vector<JsPoint>& P, JsPoint m, JsPoint e1, JsPoint e2, JsPoint& c, double& R2) {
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
  JsPoint n0{}, nu{}, nv{};
  normalSrf(s, um, vm, n0);
  normalSrf(s, um + 0.1 * (s.u.k1 - s.u.k0), vm, nu);
  normalSrf(s, um, vm + 0.1 * (s.v.k1 - s.v.k0), nv);
  return norm(nu - n0) >= norm(nv - n0) ? 1 : 2;
}

namespace {

bool tryPlane(const std::vector<JsPoint>& P, double tol, SrfForm& f) {
  // Least-squares plane of the samples.
  JsPoint c = meanOf(P), ax[3];
  principal(P, c, ax);
  JsPoint n = ax[0];
  if (!unit(n)) return false;
  for (auto& p : P)
    if (std::fabs(dot(p - c, n)) > tol) return false;
  f.kind = kPlane;
  f.origin = c;
  f.axis = n;
  return true;
}

// Algebraic fits: |p - c|^2 = R^2 is linear in (c, R^2 - |c|^2).
bool trySphere(const std::vector<JsPoint>& P, double tol, SrfForm& f) {
  Eigen::MatrixXd A(P.size(), 4);
  Eigen::VectorXd b(P.size());
  JsPoint m = meanOf(P);
  for (size_t i = 0; i < P.size(); ++i) {
    JsPoint q = P[i] - m;
    A(i, 0) = 2 * q.x;
    A(i, 1) = 2 * q.y;
    A(i, 2) = 2 * q.z;
    A(i, 3) = 1;
    b(i) = dot(q, q);
  }
  Eigen::Vector4d sol = A.colPivHouseholderQr().solve(b);
  if (!sol.allFinite()) return false;
  JsPoint c = m + JsPoint{sol(0), sol(1), sol(2)};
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
JsPoint axisOfNormals(const std::vector<Sample>& S, double& mean) {
  std::vector<JsPoint> N;
  for (auto& x : S)
    if (norm(x.n) > 0) N.push_back(x.n);
  JsPoint ax[3]{};
  principal(N, meanOf(N), ax);
  JsPoint a = ax[0];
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

bool tryCylCone(const std::vector<Sample>& S, const std::vector<JsPoint>& P, double tol, SrfForm& f, bool wantCone) {
  double sn;
  JsPoint a = axisOfNormals(S, sn);
  if (!wantCone) {
    if (sn > 1e-7) return false;
    // The points across the axis lie on one circle.
    JsPoint e1 = perp(a), e2 = cross(a, e1), c;
    double R2;
    if (!circleFit(P, meanOf(P), e1, e2, c, R2) || !(R2 > tol * tol)) return false;
    double R = std::sqrt(R2);
    for (auto& p : P) {
      JsPoint q = p - c;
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
  JsPoint apex = W(r);
  double ta = sn / std::sqrt(1 - sn * sn);  // tan of the half angle
  for (auto& x : S) {
    JsPoint d = x.p - apex;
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
      JsPoint d[6]{};
      evalSrf(s, x.u, x.v, 2, d);
      JsPoint t = dirk == 0 ? d[1] : d[2];
      JsPoint tt = dirk == 0 ? d[3] : d[5];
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
    std::vector<JsPoint> C;
    C.reserve(S.size());
    for (auto& x : S) C.push_back(x.p + (sg * r) * x.n);
    // The tube centres lie in one plane, on one circle about the axis.
    JsPoint c = meanOf(C), ax[3];
    principal(C, c, ax);
    JsPoint a = ax[0];
    if (!unit(a)) continue;
    bool flat = true;
    for (auto& q : C)
      if (std::fabs(dot(q - c, a)) > tol) flat = false;
    if (!flat) continue;
    JsPoint e1 = perp(a), e2 = cross(a, e1), cc;
    double R2;
    if (!circleFit(C, c, e1, e2, cc, R2) || !(R2 > 0)) continue;
    double R = std::sqrt(R2);
    bool ok = true;
    for (auto& x : S) {
      JsPoint d = x.p - cc;
      double h = dot(d, a);
      JsPoint radial = d - h * a;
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
  std::vector<JsPoint> P = pointsOf(S);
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

}  // namespace geomrec
