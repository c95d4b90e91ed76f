// Transforms of records and points, matrices and frames, vectors and the
// parallel tests.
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
// Maps n control points in place by the top three rows of m. The last row is never read, so the
// map is affine, and weights are kept. With stride 3 and rational set, dim is 2 and q[2] is the
// weight.
void XformCps(double* cps, int n, int stride, int rational, const double* m) {
  int dim = stride - (rational ? 1 : 0);
  for (int i = 0; i < n; ++i) {
    double* q = cps + static_cast<size_t>(i) * stride;
    double w = rational ? q[stride - 1] : 1.0;
    // z is read only when dim is 3, because in a rational 2D record q[2] holds the weight and
    // would otherwise be mixed in as a height.
    double x = q[0], y = q[1], z = dim == 3 ? q[2] : 0.0;
    // Weighted coordinates: p' w = R (p w) + t w.
    double o[3];
    // The translation is multiplied by w since the stored coordinates already carry it. A point at
    // x = 3 with weight 2 is stored as 6; moving it by 5 gives 6 + 10 = 16, and 16 / 2 = 8.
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
// Lays the axes out as the first three columns and the origin as the fourth, row-major, so the
// matrix carries (0, 0, 0) to o and (1, 0, 0) to o + x.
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
  return Op("JkCrvXform", Out(crv)).run([&](const Op& op) -> int {
    if (!op.given(m4)) return 1;
    if (int f = GeomCheckCrv(crv, op, false)) return f;
    if (int f = GeomCheckFinite(m4, 16, op)) return f;
    // XformCps overwrites the control points where they lie, so a record with either flag set has
    // to be unlocked first. This comes after both checks, so that a refused matrix does not cost a
    // copy.
    if (crv->flags & (JK_NRB_BORROWED | JK_NRB_SPLIT))
      if (int f = JkUnlckNrbKntCP(1, crv)) return f;
    XformCps(crv->cps, crv->ncp, crv->stride, crv->rational, m4);
    // The box is built again from the moved control points, since the old one no longer bounds
    // them after a turn, a scale or a shift.
    nrb::CrvBox(crv);
    return 0;
  });
}

int JkSrfXform(JsNurbSurf* srf, const double* m4) {
  return Op("JkSrfXform", Out(srf)).run([&](const Op& op) -> int {
    if (!op.given(m4)) return 1;
    if (int f = GeomCheckSrf(srf, op, false)) return f;
    if (int f = GeomCheckFinite(m4, 16, op)) return f;
    if (srf->flags & (JK_NRB_BORROWED | JK_NRB_SPLIT))
      if (int f = JkUnlckNrbKntCP(2, srf)) return f;
    // ncp counts the points of the whole net, so a single pass over the flat array covers both
    // directions.
    XformCps(srf->cps, srf->ncp, srf->stride, srf->rational, m4);
    nrb::SrfBox(srf);
    return 0;
  });
}

int JkMat3ToMatrix(const JsMat3* m, double* m4) {
  return Op("JkMat3ToMatrix", Out(m4, 16)).run([&](const Op& op) -> int {
    if (!op.given(m, m4)) return 1;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) m4[4 * r + c] = m->m[r][c];
    // JsMat3 holds three rows of four, so the fourth row is supplied here. The identity flag has
    // no place in the 16 doubles and is dropped.
    m4[12] = m4[13] = m4[14] = 0.0;
    m4[15] = 1.0;
    return 0;
  });
}

int JkMatrixToMat3(const double* m4, JsMat3* m) {
  return Op("JkMatrixToMat3", Out(m)).run([&](const Op& op) -> int {
    if (!op.given(m, m4)) return 1;
    bool ident = true;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) {
        m->m[r][c] = m4[4 * r + c];
        // The tolerance is absolute and covers the translation column too. A shift of 1e-13 is
        // stored as it is, yet the flag becomes 1 and JkMat3Crv then leaves its curve unmoved.
        if (std::fabs(m4[4 * r + c] - (r == c ? 1.0 : 0.0)) > 1e-12) ident = false;
      }
    m->ident = ident ? 1 : 0;
    return 0;
  });
}

namespace {
// Removes rounding noise from exact entries: a cosine of a quarter turn computed as 6e-17 becomes
// 0. Values outside the three narrow bands, and NaN, come back unchanged.
double Snap(double v) {
  if (std::fabs(v) < 1e-12) return 0.0;
  if (std::fabs(v - 1.0) < 1e-12) return 1.0;
  if (std::fabs(v + 1.0) < 1e-12) return -1.0;
  return v;
}
}  // namespace

int JkMatClean(JsMat3* m) {
  return Op("JkMatClean", Out(m)).run([&](const Op& op) -> int {
    if (!op.given(m)) return 1;
    for (auto& row : m->m)
      for (double& v : row) v = Snap(v);
    return 0;
  });
}

int JkMatClean(double* m4) {
  return Op("JkMatClean", Out(m4, 16)).run([&](const Op& op) -> int {
    if (!op.given(m4)) return 1;
    for (int i = 0; i < 16; ++i) m4[i] = Snap(m4[i]);
    return 0;
  });
}

int JkMat4Invert(const double* in, double* out) {
  return Op("JkMat4Invert", Out(out, 16)).run([&](const Op& op) -> int {
    if (!op.given(in, out)) return 1;
    if (int f = GeomCheckFinite(in, 16, op)) return f;
    // The input is copied into a before anything is written, so in and out may be the same array.
    Eigen::Matrix4d a = Eigen::Map<const Eigen::Matrix<double, 4, 4, Eigen::RowMajor>>(in);
    Eigen::FullPivLU<Eigen::Matrix4d> lu(a);
    // Full pivoting judges the rank against the largest pivot, so uniformly small entries do not
    // by themselves make a matrix singular. On failure out is not written.
    if (!lu.isInvertible()) return fail(kGeomSingular, op);
    // The inverse is held row-major so that its storage can be copied straight out; Eigen's
    // default column order would deliver the transpose.
    Eigen::Matrix<double, 4, 4, Eigen::RowMajor> inv = lu.inverse();
    std::copy(inv.data(), inv.data() + 16, out);
    return 0;
  });
}

int JkMatStrch(int dim, const double* fixed, const double* moving, const double* d, double* m4) {
  return Op("JkMatStrch", Out(m4, 16)).run([&](const Op& op) -> int {
    if (!op.given(fixed, moving, d) || !op.out(m4)) return 1;
    if (dim != 2 && dim != 3) return op.fail(kGeomBadKind, "dimension");
    const JsPoint f{fixed[0], fixed[1], dim == 3 ? fixed[2] : 0.0};
    const JsPoint a = JsPoint{moving[0], moving[1], dim == 3 ? moving[2] : 0.0} - f;
    const JsPoint b = a + JsPoint{d[0], d[1], dim == 3 ? d[2] : 0.0};
    const double la = norm(a), lb = norm(b);
    // Without a length there is no direction to turn from or to. The negated comparisons also
    // catch NaN, and the return does not go through fail.
    if (!(la > 1e-12) || !(lb > 1e-12)) return 1;
    JsPoint ua = (1.0 / la) * a, ub = (1.0 / lb) * b;
    // Rounding can push the dot product of two unit vectors just past 1, and the clamp keeps 1 - c
    // from going negative below.
    const double c = std::clamp(dot(ua, ub), -1.0, 1.0);
    JsPoint axis = JsPoint{ua.y * ub.z - ua.z * ub.y, ua.z * ub.x - ua.x * ub.z, ua.x * ub.y - ua.y * ub.x};
    const double s = norm(axis);
    double rot[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // The cross product's length is the sine of the turn. Near 0 it gives no usable axis, so equal
    // directions keep the identity and opposite ones take the branch below.
    if (s > 1e-15) {
      axis = (1.0 / s) * axis;
      const double k[3] = {axis.x, axis.y, axis.z};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          // skew is the entry of the matrix that maps v to k x v. With it the sum below is the
          // Rodrigues rotation c I + s [k]x + (1 - c) k k^T.
          double skew = 0.0;
          if (i == 0 && j == 1) skew = -k[2];
          if (i == 0 && j == 2) skew = k[1];
          if (i == 1 && j == 0) skew = k[2];
          if (i == 1 && j == 2) skew = -k[0];
          if (i == 2 && j == 0) skew = -k[1];
          if (i == 2 && j == 1) skew = k[0];
          rot[i][j] = (i == j ? c : 0.0) + s * skew + (1.0 - c) * k[i] * k[j];
        }
    } else if (c < 0.0) {
      // Opposite directions: a half turn about any axis normal to them.
      JsPoint n = std::fabs(ua.z) < 0.9 ? JsPoint{-ua.y, ua.x, 0} : JsPoint{0, -ua.z, ua.y};
      // n is perpendicular to ua by construction but not of unit length. The choice on ua.z avoids
      // a vanishing n: for ua = (0, 0, 1) the first form would be zero, the second is (0, -1, 0).
      unit(n);
      const double k[3] = {n.x, n.y, n.z};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) rot[i][j] = 2.0 * k[i] * k[j] - (i == j ? 1.0 : 0.0);
    }
    const double scale = lb / la;
    const double fp[3] = {f.x, f.y, f.z};
    for (int i = 0; i < 3; ++i) {
      // The translation is f - scale * rot * f, which keeps the fixed point in place. With no
      // turn, scale 2 and f.x = 1, t is 1 - 2 = -1, and 2 * 1 - 1 gives 1 again.
      double t = fp[i];
      for (int j = 0; j < 3; ++j) {
        m4[4 * i + j] = scale * rot[i][j];
        t -= scale * rot[i][j] * fp[j];
      }
      m4[4 * i + 3] = t;
    }
    m4[12] = m4[13] = m4[14] = 0.0;
    m4[15] = 1.0;
    return 0;
  });
}

int JkMat4Copy(const double* in, double* out) {
  return Op("JkMat4Copy", Out(out, 16)).run([&](const Op& op) -> int {
    if (!op.given(in, out)) return 1;
    // std::copy does not allow its destination to start inside the source range, so the same array
    // is left alone.
    if (in != out) std::copy(in, in + 16, out);
    return 0;
  });
}

int JkMat4Mult(const double* a, const double* b, double* out) {
  return Op("JkMat4Mult", Out(out, 16)).run([&](const Op& op) -> int {
    if (!op.given(a, b, out)) return 1;
    // The product is gathered in r first, because out may be a or b and writing early would spoil
    // entries still to be read.
    double r[16];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        double s = 0.0;
        for (int k = 0; k < 4; ++k) s += a[4 * i + k] * b[4 * k + j];
        r[4 * i + j] = s;
      }
    std::copy(r, r + 16, out);
    return 0;
  });
}

int JkMat3Mult(const JsMat3* a, const JsMat3* b, JsMat3* out) {
  return Op("JkMat3Mult", Out(out)).run([&](const Op& op) -> int {
    if (!op.given(a, b, out)) return 1;
    double ma[16], mb[16], r[16];
    JkMat3ToMatrix(a, ma);
    JkMat3ToMatrix(b, mb);
    JkMat4Mult(ma, mb, r);
    // Going back through JkMatrixToMat3 sets the flag from the product itself, not from the flags
    // of a and b: shifts of 5 and -5 combine to a flagged identity.
    return JkMatrixToMat3(r, out);
  });
}

int JkXformPnt(const double* m4, const JsPoint* p, JsPoint* out) {
  return Op("JkXformPnt", Out(out)).run([&](const Op& op) -> int {
    if (!op.given(m4, p, out)) return 1;
    double v[3] = {p->x, p->y, p->z}, o[4];
    for (int r = 0; r < 4; ++r) o[r] = m4[4 * r] * v[0] + m4[4 * r + 1] * v[1] + m4[4 * r + 2] * v[2] + m4[4 * r + 3];
    // The fourth coordinate is the divisor. It is 1 for a placement, so the division changes
    // nothing there; a projective matrix can bring it to 0, where the point has no finite image.
    if (!(std::fabs(o[3]) > 1e-300)) return fail(kGeomSingular, op);
    *out = JsPoint{o[0] / o[3], o[1] / o[3], o[2] / o[3]};
    return 0;
  });
}

int JkXformPntTo2D(const double* m4, const JsPoint* p, JsPoint2* out) {
  // A null out is handed on so that JkXformPnt reports it like its other null arguments.
  if (!out) return JkXformPnt(m4, p, nullptr);
  JsPoint q{};
  if (int st = JkXformPnt(m4, p, &q)) return st;
  *out = JsPoint2{q.x, q.y};
  return 0;
}

int JkMat3Crv(const JsMat3* m, JsNurbCurv* crv) {
  return Op("JkMat3Crv", Out(crv)).run([&](const Op& op) -> int {
    if (!op.given(m, crv)) return 1;
    // The record is checked before the flag is looked at, so a bad curve is refused even under an
    // identity placement.
    if (int f = GeomCheckCrv(crv, op, false)) return f;
    if (m->ident) return 0;
    double m4[16];
    if (JkMat3ToMatrix(m, m4) != 0) return 1;
    return JkCrvXform(crv, m4);
  });
}

int JkFrameGetXform(const JsMat3* from, const JsMat3* to, double* m4) {
  return Op("JkFrameGetXform", Out(m4, 16)).run([&](const Op& op) -> int {
    if (!op.given(from, to, m4)) return 1;
    double a[16], b[16], ai[16];
    JkMat3ToMatrix(from, a);
    JkMat3ToMatrix(to, b);
    // Inverting `from` expresses a point in that frame's coordinates, and `to` then places it.
    // With origins at x = 1 and x = 4, the point 1 goes to 0 and then to 4. A frame with dependent
    // axes fails here.
    if (int f = JkMat4Invert(a, ai)) return f;
    return JkMat4Mult(b, ai, m4);
  });
}

int JkPtDir2Frame(const JsPoint* p, const JsPoint* dir, const JsPoint* xdir, double* frame) {
  return Op("JkPtDir2Frame", Out(frame, 16)).run([&](const Op& op) -> int {
    if (!op.given(p, dir, frame)) return 1;
    JsPoint z = *dir;
    if (!finite(*p) || !finite(z)) return fail(kGeomNonFinite, op);
    if (!unit(z)) return fail(kGeomZeroVec, op);
    // Subtracting the part along z leaves the component of xdir across it, so z keeps its
    // direction exactly and xdir is the one that gives way.
    JsPoint x = xdir ? (*xdir - dot(*xdir, z) * z) : JsPoint{0, 0, 0};
    // unit also refuses an xdir that has nothing left across z or is not finite, so perp supplies
    // the axis instead of an error.
    if (!xdir || !unit(x)) x = perp(z);
    Frame(*p, x, cross(z, x), z, frame);
    return 0;
  });
}

int JkPtDir2Frame(const JsPoint* p, const JsPoint* dir, double* frame) { return JkPtDir2Frame(p, dir, nullptr, frame); }

int JkPntsGetFrame(int n, const JsPoint* pts, double tol, double* frame) {
  return Op("JkPntsGetFrame", Out(frame, 16)).run([&](const Op& op) -> int {
    if (!op.given(pts, frame)) return 1;
    if (n < 2) return fail(kGeomCount, op, n);
    JsPoint centre, axes[3];
    double spread = 0.0;
    if (!GeomPtsPrincipal(n, pts, &centre, axes, &spread)) return fail(kGeomNonFinite, op);
    // Written as a negation so that a NaN spread fails as well. Coincident points fail even at tol
    // 0, as a spread of 0 is not above it.
    if (!(spread > tol)) return fail(kGeomDegenCrv, op);
    const Eigen::Vector3d c(centre.x, centre.y, centre.z), x(axes[2].x, axes[2].y, axes[2].z),
        z(axes[0].x, axes[0].y, axes[0].z);
    // y is computed as z x x and not taken from axes[1], so the frame is right-handed whatever
    // signs the principal axes come with.
    Eigen::Vector3d y = z.cross(x);
    Frame(JsPoint{c.x(), c.y(), c.z()}, JsPoint{x.x(), x.y(), x.z()}, JsPoint{y.x(), y.y(), y.z()},
          JsPoint{z.x(), z.y(), z.z()}, frame);
    return 0;
  });
}

int JkV3Normalize(double* v) {
  return Op("JkV3Normalize", Out(v, 3)).run([&](const Op& op) -> int {
    if (!op.given(v)) return 1;
    JsPoint p = V(v);
    if (!finite(p) || !unit(p)) return fail(kGeomZeroVec, op);
    Put(p, v);
    return 0;
  });
}

// Relies on x, y and z lying in a row as three doubles. The cast picks the double overload for
// null, since a bare nullptr would fit both.
int JkV3Normalize(JsPoint* v) { return v ? JkV3Normalize(&v->x) : JkV3Normalize(static_cast<double*>(nullptr)); }

int JkV3PerpUnit(const double* v, double* out) {
  return Op("JkV3PerpUnit", Out(out, 3)).run([&](const Op& op) -> int {
    if (!op.given(v, out)) return 1;
    JsPoint n = V(v);
    if (!finite(n) || !unit(n)) return fail(kGeomZeroVec, op);
    // For v = (0, 0, 2), n is (0, 0, 1), perp crosses it with the x axis, and the result is (0, 1,
    // 0).
    Put(perp(n), out);
    return 0;
  });
}

int JkV3AxisAng(const double* a, const double* b, double* ang) {
  return Op("JkV3AxisAng", Out(ang)).run([&](const Op& op) -> int {
    if (!op.given(a, b, ang)) return 1;
    JsPoint x = V(a), y = V(b);
    // Sine and cosine both carry the factor |a||b|, which atan2 cancels, so neither vector needs
    // normalising. Unlike an arc cosine, this stays accurate near 0 and pi. s is never negative,
    // hence the range 0..pi.
    double s = norm(cross(x, y)), c = dot(x, y);
    if (!(norm(x) > 0.0) || !(norm(y) > 0.0)) return fail(kGeomZeroVec, op);
    *ang = std::atan2(s, c);
    return 0;
  });
}

int JkV3PrjAng(const double* n1, const double* n2, const double* t, double* ang) {
  return Op("JkV3PrjAng", Out(ang)).run([&](const Op& op) -> int {
    if (!op.given(n1, n2, t, ang)) return 1;
    JsPoint a = V(t);
    if (!unit(a)) return fail(kGeomZeroVec, op);
    JsPoint x = V(n1), y = V(n2);
    // Only the parts across the axis count, so the components along a are taken out first. The
    // sign then comes from the cross product measured along a: x to y about z gives pi/2, about -z
    // it gives -pi/2.
    x = x - dot(x, a) * a;
    y = y - dot(y, a) * a;
    if (!(norm(x) > 0.0) || !(norm(y) > 0.0)) return fail(kGeomZeroVec, op);
    *ang = std::atan2(dot(cross(x, y), a), dot(x, y));
    return 0;
  });
}

int JkVecResize(int dim, double* v, double len) {
  // Out is built before the body has checked dim, so the clamp keeps the declared size within 0 to
  // 4 even for a bad count.
  return Op("JkVecResize", Out(v, std::clamp(dim, 0, 4))).run([&](const Op& op) -> int {
    if (!op.given(v)) return 1;
    if (dim < 1 || dim > 4) return fail(kGeomCount, op, dim);
    double l2 = 0.0;
    for (int k = 0; k < dim; ++k) l2 += v[k] * v[k];
    double l = std::sqrt(l2);
    if (!(l > 1e-300) || !std::isfinite(l)) return fail(kGeomZeroVec, op);
    // (3, 4) resized to 10 has l = 5 and is doubled to (6, 8). A negative len turns the vector
    // round.
    for (int k = 0; k < dim; ++k) v[k] *= len / l;
    return 0;
  });
}

namespace {
// Sine and cosine of the angle between a and b; false for a zero vector.
bool SinCos(const double* a, const double* b, double& s, double& c) {
  JsPoint x = V(a), y = V(b);
  double lx = norm(x), ly = norm(y);
  if (!(lx > 1e-300) || !(ly > 1e-300)) return false;
  // This sine comes from a length and is never negative, so it is small for both equal and
  // opposite directions; only the sign of c tells them apart.
  s = norm(cross(x, y)) / (lx * ly);
  c = dot(x, y) / (lx * ly);
  return true;
}
}  // namespace

int ParallelVectors(double factor, const double* a, const double* b, double tol) {
  double s, c;
  if (!a || !b || !SinCos(a, b, s, c)) return 0;
  // A larger factor tightens the test: tol 0.01 with factor 10 allows a sine of 0.001. A factor of
  // 0 or less counts as 1.
  return s <= tol / (factor > 0.0 ? factor : 1.0) ? 1 : 0;
}

int ParallelVectors2(int sense, int dim, const double* a, const double* b, double tol) {
  double s, c;
  if (!a || !b) return 0;
  // With dim 2 the third element is not read, so the arrays may hold just two doubles.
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
  // A sense of 0 is tested as the same direction here, not as either one. With cosTol 0.5, angles
  // up to 60 degrees pass.
  if (sense < 0) c = -c;
  return c >= cosTol ? 1 : 0;
}

int ParallelVectors3(int withSense, int sense, const double* a, const double* b, double tol) {
  double s, c;
  // The finite check is needed because a NaN sine is not greater than tol and would otherwise pass
  // as parallel.
  if (!a || !b || !SinCos(a, b, s, c) || !std::isfinite(s) || s > tol) return 0;
  if (!withSense) return 1;
  return (sense < 0 ? -c : c) > 0.0 ? 1 : 0;
}

int JkMat4Rot(const double* dir, double angle, double* out) {
  return Op("JkMat4Rot", Out(out, 16)).run([&](const Op& op) -> int {
    if (!op.given(dir, out)) return 1;
    if (!std::isfinite(angle) || !std::isfinite(dir[0]) || !std::isfinite(dir[1]) || !std::isfinite(dir[2])) {
      return fail(kGeomNonFinite, op);
    }
    const double len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
    if (!(len > 0.0)) return fail(kGeomZeroVec, op);
    const double a[3] = {dir[0] / len, dir[1] / len, dir[2] / len};
    const double c = std::cos(angle), s = std::sin(angle), k = 1.0 - c;
    double r[16] = {};
    // Rodrigues: R = c I + s [a]x + (1 - c) a a^T.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r[4 * i + j] = (i == j ? c : 0.0) + k * a[i] * a[j];
    // These six lines add the s [a]x term off the diagonal. For the z axis and a quarter turn r[1]
    // becomes -1 and r[4] becomes 1, which carries x onto y.
    r[1] -= s * a[2];
    r[2] += s * a[1];
    r[4] += s * a[2];
    r[6] -= s * a[0];
    r[8] -= s * a[1];
    r[9] += s * a[0];
    r[15] = 1.0;
    std::copy(r, r + 16, out);
    return 0;
  });
}

int JkV2Ang(const double* v, double* ang) {
  return Op("JkV2Ang", Out(ang)).run([&](const Op& op) -> int {
    if (!op.given(v, ang)) return 1;
    if (!std::isfinite(v[0]) || !std::isfinite(v[1])) return fail(kGeomNonFinite, op);
    // atan2 would quietly give 0 for the zero vector, so it is refused here, as it has no
    // direction.
    if (v[0] == 0.0 && v[1] == 0.0) return fail(kGeomZeroVec, op);
    double a = std::atan2(v[1], v[0]);
    // Moves the lower half plane from -pi..0 up to pi..2 pi: (0, -1) goes from -pi/2 to 3 pi/2.
    if (a < 0.0) a += 2.0 * M_PI;
    // A tiny negative angle rounds up to a full turn: that is 0.
    *ang = a >= 2.0 * M_PI ? 0.0 : a;
    return 0;
  });
}

int JkAtan2(double y, double x, double* a) {
  return Op("JkAtan2", Out(a)).run([&](const Op& op) -> int {
    if (!op.given(a)) return 1;
    // atan2 gives ordinary angles for infinite arguments, so they have to be refused explicitly.
    // Unlike in JkV2Ang, two zeros are accepted.
    if (!std::isfinite(y) || !std::isfinite(x)) return fail(kGeomNonFinite, op);
    *a = std::atan2(y, x);
    return 0;
  });
}
