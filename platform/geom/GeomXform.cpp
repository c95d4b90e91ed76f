#include "geom/GeomXform.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/GeomCopy.h"
#include "geom/GeomPoint.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {
void XformCps(double* cps, int n, int stride, int rational, const double* m) {
  int dim = stride - (rational ? 1 : 0);
  for (int i = 0; i < n; ++i) {
    double* q = cps + static_cast<size_t>(i) * stride;
    double w = rational ? q[stride - 1] : 1.0;
    double x = q[0], y = q[1], z = dim == 3 ? q[2] : 0.0;
    // Weighted coordinates: p' w = R (p w) + t w.
    double o[3];
    for (int r = 0; r < 3; ++r) o[r] = m[4 * r] * x + m[4 * r + 1] * y + m[4 * r + 2] * z + m[4 * r + 3] * w;
    for (int k = 0; k < dim; ++k) q[k] = o[k];
  }
}
JsPoint V(const double* v) { return JsPoint{v[0], v[1], v[2]}; }
void Put(const JsPoint& p, double* v) {
  v[0] = p.x;
  v[1] = p.y;
  v[2] = p.z;
}
void Frame(const JsPoint& o, const JsPoint& x, const JsPoint& y, const JsPoint& z, double* f) {
  const JsPoint c[4] = {x, y, z, o};
  for (int col = 0; col < 4; ++col) {
    f[col] = c[col].x;
    f[4 + col] = c[col].y;
    f[8 + col] = c[col].z;
  }
  f[12] = f[13] = f[14] = 0.0;
  f[15] = 1.0;
}
}  // namespace

int JkCrvXform(JsNurbCurv* crv, const double* m4) {
  const char* op = "JkCrvXform";
  return GeomGuard(op, [&]() -> int {
    if (!m4) return GeomLog(kGeomNull, op);
    if (int f = GeomCheckCrv(crv, op, false)) return f;
    if (int f = GeomCheckFinite(m4, 16, op)) return f;
    if (crv->flags & (JK_NRB_BORROWED | JK_NRB_SPLIT))
      if (int f = JkUnlckNrbKntCP(1, crv)) return f;
    XformCps(crv->cps, crv->ncp, crv->stride, crv->rational, m4);
    nrb::CrvBox(crv);
    return 0;
  });
}

int JkSrfXform(JsNurbSurf* srf, const double* m4) {
  const char* op = "JkSrfXform";
  return GeomGuard(op, [&]() -> int {
    if (!m4) return GeomLog(kGeomNull, op);
    if (int f = GeomCheckSrf(srf, op, false)) return f;
    if (int f = GeomCheckFinite(m4, 16, op)) return f;
    if (srf->flags & (JK_NRB_BORROWED | JK_NRB_SPLIT))
      if (int f = JkUnlckNrbKntCP(2, srf)) return f;
    XformCps(srf->cps, srf->ncp, srf->stride, srf->rational, m4);
    nrb::SrfBox(srf);
    return 0;
  });
}

int JkMat3ToMatrix(const JsMat3* m, double* m4) {
  if (!m || !m4) return GeomLog(kGeomNull, "JkMat3ToMatrix");
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) m4[4 * r + c] = m->m[r][c];
  m4[12] = m4[13] = m4[14] = 0.0;
  m4[15] = 1.0;
  return 0;
}

int JkMatrixToMat3(const double* m4, JsMat3* m) {
  if (!m || !m4) return GeomLog(kGeomNull, "JkMatrixToMat3");
  bool ident = true;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      m->m[r][c] = m4[4 * r + c];
      if (std::fabs(m4[4 * r + c] - (r == c ? 1.0 : 0.0)) > 1e-12) ident = false;
    }
  m->ident = ident ? 1 : 0;
  return 0;
}

namespace {
double Snap(double v) {
  if (std::fabs(v) < 1e-12) return 0.0;
  if (std::fabs(v - 1.0) < 1e-12) return 1.0;
  if (std::fabs(v + 1.0) < 1e-12) return -1.0;
  return v;
}
}  // namespace

int JkMatClean(JsMat3* m) {
  if (!m) return GeomLog(kGeomNull, "JkMatClean");
  for (auto& row : m->m)
    for (double& v : row) v = Snap(v);
  return 0;
}

int JkMatClean(double* m4) {
  if (!m4) return GeomLog(kGeomNull, "JkMatClean");
  for (int i = 0; i < 16; ++i) m4[i] = Snap(m4[i]);
  return 0;
}

int JkMat4Invert(const double* in, double* out) {
  const char* op = "JkMat4Invert";
  return GeomGuard(op, [&]() -> int {
    if (!in || !out) return GeomLog(kGeomNull, op);
    if (int f = GeomCheckFinite(in, 16, op)) return f;
    Eigen::Matrix4d a = Eigen::Map<const Eigen::Matrix<double, 4, 4, Eigen::RowMajor>>(in);
    Eigen::FullPivLU<Eigen::Matrix4d> lu(a);
    if (!lu.isInvertible()) return GeomLog(kGeomSingular, op);
    Eigen::Matrix<double, 4, 4, Eigen::RowMajor> inv = lu.inverse();
    std::copy(inv.data(), inv.data() + 16, out);
    return 0;
  });
}

int JkMat4Mult(const double* a, const double* b, double* out) {
  if (!a || !b || !out) return GeomLog(kGeomNull, "JkMat4Mult");
  double r[16];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += a[4 * i + k] * b[4 * k + j];
      r[4 * i + j] = s;
    }
  std::copy(r, r + 16, out);
  return 0;
}

int JkXformPnt(const double* m4, const JsPoint* p, JsPoint* out) {
  if (!m4 || !p || !out) return GeomLog(kGeomNull, "JkXformPnt");
  double v[3] = {p->x, p->y, p->z}, o[4];
  for (int r = 0; r < 4; ++r) o[r] = m4[4 * r] * v[0] + m4[4 * r + 1] * v[1] + m4[4 * r + 2] * v[2] + m4[4 * r + 3];
  if (!(std::fabs(o[3]) > 1e-300)) return GeomLog(kGeomSingular, "JkXformPnt");
  *out = JsPoint{o[0] / o[3], o[1] / o[3], o[2] / o[3]};
  return 0;
}

int JkFrameGetXform(const JsMat3* from, const JsMat3* to, double* m4) {
  const char* op = "JkFrameGetXform";
  if (!from || !to || !m4) return GeomLog(kGeomNull, op);
  double a[16], b[16], ai[16];
  JkMat3ToMatrix(from, a);
  JkMat3ToMatrix(to, b);
  if (int f = JkMat4Invert(a, ai)) return f;
  return JkMat4Mult(b, ai, m4);
}

int JkPtDir2Frame(const JsPoint* p, const JsPoint* dir, const JsPoint* xdir, double* frame) {
  const char* op = "JkPtDir2Frame";
  if (!p || !dir || !frame) return GeomLog(kGeomNull, op);
  JsPoint z = *dir;
  if (!finite(*p) || !finite(z)) return GeomLog(kGeomNonFinite, op);
  if (!unit(z)) return GeomLog(kGeomZeroVec, op);
  JsPoint x = xdir ? (*xdir - dot(*xdir, z) * z) : JsPoint{0, 0, 0};
  if (!xdir || !unit(x)) x = perp(z);
  Frame(*p, x, cross(z, x), z, frame);
  return 0;
}

int JkPtDir2Frame(const JsPoint* p, const JsPoint* dir, double* frame) { return JkPtDir2Frame(p, dir, nullptr, frame); }

int JkPntsGetFrame(int n, const JsPoint* pts, double tol, double* frame) {
  const char* op = "JkPntsGetFrame";
  return GeomGuard(op, [&]() -> int {
    if (!pts || !frame) return GeomLog(kGeomNull, op);
    if (n < 2) return GeomLogI(kGeomCount, op, n);
    JsPoint centre, axes[3];
    double spread = 0.0;
    if (!GeomPtsPrincipal(n, pts, &centre, axes, &spread)) return GeomLog(kGeomNonFinite, op);
    if (!(spread > tol)) return GeomLog(kGeomDegenCrv, op);
    const Eigen::Vector3d c(centre.x, centre.y, centre.z), x(axes[2].x, axes[2].y, axes[2].z),
        z(axes[0].x, axes[0].y, axes[0].z);
    Eigen::Vector3d y = z.cross(x);
    Frame(JsPoint{c.x(), c.y(), c.z()}, JsPoint{x.x(), x.y(), x.z()}, JsPoint{y.x(), y.y(), y.z()},
          JsPoint{z.x(), z.y(), z.z()}, frame);
    return 0;
  });
}

int JkV3Normalize(double* v) {
  if (!v) return GeomLog(kGeomNull, "JkV3Normalize");
  JsPoint p = V(v);
  if (!finite(p) || !unit(p)) return kGeomZeroVec;
  Put(p, v);
  return 0;
}

int JkV3Normalize(JsPoint* v) { return v ? JkV3Normalize(&v->x) : JkV3Normalize(static_cast<double*>(nullptr)); }

int JkV3PerpUnit(const double* v, double* out) {
  if (!v || !out) return GeomLog(kGeomNull, "JkV3PerpUnit");
  JsPoint n = V(v);
  if (!finite(n) || !unit(n)) return GeomLog(kGeomZeroVec, "JkV3PerpUnit");
  Put(perp(n), out);
  return 0;
}

int JkV3AxisAng(const double* a, const double* b, double* ang) {
  if (!a || !b || !ang) return GeomLog(kGeomNull, "JkV3AxisAng");
  JsPoint x = V(a), y = V(b);
  double s = norm(cross(x, y)), c = dot(x, y);
  if (!(norm(x) > 0.0) || !(norm(y) > 0.0)) return GeomLog(kGeomZeroVec, "JkV3AxisAng");
  *ang = std::atan2(s, c);
  return 0;
}

int JkV3PrjAng(const double* n1, const double* n2, const double* t, double* ang) {
  const char* op = "JkV3PrjAng";
  if (!n1 || !n2 || !t || !ang) return GeomLog(kGeomNull, op);
  JsPoint a = V(t);
  if (!unit(a)) return GeomLog(kGeomZeroVec, op);
  JsPoint x = V(n1), y = V(n2);
  x = x - dot(x, a) * a;
  y = y - dot(y, a) * a;
  if (!(norm(x) > 0.0) || !(norm(y) > 0.0)) return GeomLog(kGeomZeroVec, op);
  *ang = std::atan2(dot(cross(x, y), a), dot(x, y));
  return 0;
}

int JkVecResize(int dim, double* v, double len) {
  const char* op = "JkVecResize";
  if (!v) return GeomLog(kGeomNull, op);
  if (dim < 1 || dim > 4) return GeomLogI(kGeomCount, op, dim);
  double l2 = 0.0;
  for (int k = 0; k < dim; ++k) l2 += v[k] * v[k];
  double l = std::sqrt(l2);
  if (!(l > 1e-300) || !std::isfinite(l)) return GeomLog(kGeomZeroVec, op);
  for (int k = 0; k < dim; ++k) v[k] *= len / l;
  return 0;
}

namespace {
// Sine and cosine of the angle between a and b; false for a zero vector.
bool SinCos(const double* a, const double* b, double& s, double& c) {
  JsPoint x = V(a), y = V(b);
  double lx = norm(x), ly = norm(y);
  if (!(lx > 1e-300) || !(ly > 1e-300)) return false;
  s = norm(cross(x, y)) / (lx * ly);
  c = dot(x, y) / (lx * ly);
  return true;
}
}  // namespace

int ParallelVectors(double factor, const double* a, const double* b, double tol) {
  double s, c;
  if (!a || !b || !SinCos(a, b, s, c)) return 0;
  return s <= tol / (factor > 0.0 ? factor : 1.0) ? 1 : 0;
}

int ParallelVectors2(int sense, int dim, const double* a, const double* b, double tol) {
  double s, c;
  if (!a || !b) return 0;
  double a3[3] = {a[0], a[1], dim == 2 ? 0.0 : a[2]}, b3[3] = {b[0], b[1], dim == 2 ? 0.0 : b[2]};
  if (!SinCos(a3, b3, s, c)) return 0;
  if (s > tol) return 0;
  if (sense > 0) return c > 0.0 ? 1 : 0;
  if (sense < 0) return c < 0.0 ? 1 : 0;
  return 1;
}

int ParallelVectors4(int sense, const double* a, const double* b, double cosTol) {
  double s, c;
  if (!a || !b || !SinCos(a, b, s, c)) return 0;
  if (sense < 0) c = -c;
  return c >= cosTol ? 1 : 0;
}
