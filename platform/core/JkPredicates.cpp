// Robust orientation and in-circle predicates.

// Our own implementation: none of the project's dependencies offers them (a
// computational-geometry library would be far heavier than these two tests),
// and they are short. The method is the adaptive one: evaluate the
// determinant in floating point with a forward error bound; when the bound
// cannot separate it from zero, evaluate it exactly as a floating-point
// expansion (a sum of non-overlapping doubles) built with error-free
// transformations, whose largest component carries the exact sign.
// Exactness needs products that neither overflow nor underflow.
#include "core/JkPredicates.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kEps = 0x1p-53;  // half an ulp of 1
// Forward error bounds of the two floating-point evaluations, rounded up.
constexpr double kCcwBound = 4.0 * kEps;
constexpr double kIccBound = 12.0 * kEps;

// x + y == a + b exactly, x = fl(a + b).
inline void TwoSum(double a, double b, double& x, double& y) {
  x = a + b;
  double bv = x - a;
  double av = x - bv;
  y = (a - av) + (b - bv);
}

// x + y == a - b exactly, x = fl(a - b).
inline void TwoDiff(double a, double b, double& x, double& y) {
  x = a - b;
  double bv = a - x;
  double av = x + bv;
  y = (a - av) + (bv - b);
}

// x + y == a * b exactly (fused multiply-add gives the low part).
inline void TwoProd(double a, double b, double& x, double& y) {
  x = a * b;
  y = std::fma(a, b, -x);
}

// a - b as an expansion of at most 2 components (smallest first, no zeros).
int Diff(double a, double b, double* e) {
  double x, y;
  TwoDiff(a, b, x, y);
  int n = 0;
  if (y != 0.0) e[n++] = y;
  if (x != 0.0) e[n++] = x;
  return n;
}

// h = e + f; h holds en + fn and is neither e nor f. Merge by magnitude,
// then one pass of two-sums that keeps the result non-overlapping.
int Sum(const double* e, int en, const double* f, int fn, double* h) {
  int i = 0, j = 0, m = 0;
  while (i < en && j < fn) h[m++] = std::fabs(e[i]) < std::fabs(f[j]) ? e[i++] : f[j++];
  while (i < en) h[m++] = e[i++];
  while (j < fn) h[m++] = f[j++];
  if (m < 2) return (m == 1 && h[0] != 0.0) ? 1 : 0;
  double q0, q1;
  TwoSum(h[1], h[0], q1, q0);
  int k = 0;
  for (int g = 2; g < m; ++g) {
    double r, low;
    TwoSum(h[g], q0, r, low);  // writes below lag the reads by two
    if (low != 0.0) h[k++] = low;
    TwoSum(q1, r, q1, q0);
  }
  if (q0 != 0.0) h[k++] = q0;
  if (q1 != 0.0) h[k++] = q1;
  return k;
}

// h = e * b; h holds 2 * en.
int Scale(const double* e, int en, double b, double* h) {
  if (en == 0) return 0;
  double q, low;
  TwoProd(e[0], b, q, low);
  int k = 0;
  if (low != 0.0) h[k++] = low;
  for (int i = 1; i < en; ++i) {
    double p1, p0, s, t;
    TwoProd(e[i], b, p1, p0);
    TwoSum(q, p0, s, t);
    if (t != 0.0) h[k++] = t;
    TwoSum(p1, s, q, t);
    if (t != 0.0) h[k++] = t;
  }
  if (q != 0.0) h[k++] = q;
  return k;
}

constexpr int kMulMax = 16;  // longest factor Mul takes

// h = a * b for factors of at most kMulMax components; h holds 2 * an * bn.
int Mul(const double* a, int an, const double* b, int bn, double* h) {
  double part[2 * kMulMax];
  double acc[2 * kMulMax * kMulMax];
  double next[2 * kMulMax * kMulMax];
  int accn = 0;
  for (int i = 0; i < an; ++i) {
    int pn = Scale(b, bn, a[i], part);
    int nn = Sum(acc, accn, part, pn, next);
    std::memcpy(acc, next, sizeof(double) * static_cast<size_t>(nn));
    accn = nn;
  }
  std::memcpy(h, acc, sizeof(double) * static_cast<size_t>(accn));
  return accn;
}

void Negate(double* e, int en) {
  for (int i = 0; i < en; ++i) e[i] = -e[i];
}

// The value of an expansion, with the sign of its largest component.
double Estimate(const double* e, int en) {
  if (en == 0) return 0.0;
  double s = 0.0;
  for (int i = 0; i < en; ++i) s += e[i];
  double top = e[en - 1];
  return (s > 0.0) == (top > 0.0) && s != 0.0 ? s : top;
}

// a1 * b1 - a2 * b2 over 2-component factors; h holds 16.
int CrossTerm(const double* a1, int a1n, const double* b1, int b1n, const double* a2, int a2n, const double* b2,
              int b2n, double* h) {
  double x[8], y[8];
  int xn = Mul(a1, a1n, b1, b1n, x);
  int yn = Mul(a2, a2n, b2, b2n, y);
  Negate(y, yn);
  return Sum(x, xn, y, yn, h);
}

double OrientExact(const double* p, const double* q, const double* r) {
  double acx[2], acy[2], bcx[2], bcy[2], h[16];
  int n1 = Diff(p[0], r[0], acx), n2 = Diff(p[1], r[1], acy);
  int n3 = Diff(q[0], r[0], bcx), n4 = Diff(q[1], r[1], bcy);
  int hn = CrossTerm(acx, n1, bcy, n4, acy, n2, bcx, n3, h);
  return Estimate(h, hn);
}

double InCircleExact(const double* a, const double* b, const double* c, const double* d) {
  double adx[2], ady[2], bdx[2], bdy[2], cdx[2], cdy[2];
  int nax = Diff(a[0], d[0], adx), nay = Diff(a[1], d[1], ady);
  int nbx = Diff(b[0], d[0], bdx), nby = Diff(b[1], d[1], bdy);
  int ncx = Diff(c[0], d[0], cdx), ncy = Diff(c[1], d[1], cdy);
  double bc[16], ca[16], ab[16];
  int nbc = CrossTerm(bdx, nbx, cdy, ncy, cdx, ncx, bdy, nby, bc);
  int nca = CrossTerm(cdx, ncx, ady, nay, adx, nax, cdy, ncy, ca);
  int nab = CrossTerm(adx, nax, bdy, nby, bdx, nbx, ady, nay, ab);
  auto lift = [](const double* x, int xn, const double* y, int yn, double* h) {
    double xx[8], yy[8];
    int n1 = Mul(x, xn, x, xn, xx);
    int n2 = Mul(y, yn, y, yn, yy);
    return Sum(xx, n1, yy, n2, h);
  };
  double al[16], bl[16], cl[16];
  int nal = lift(adx, nax, ady, nay, al);
  int nbl = lift(bdx, nbx, bdy, nby, bl);
  int ncl = lift(cdx, ncx, cdy, ncy, cl);
  double t1[512], t2[512], t3[512], s12[1024], s[1536];
  int n1 = Mul(al, nal, bc, nbc, t1);
  int n2 = Mul(bl, nbl, ca, nca, t2);
  int n3 = Mul(cl, ncl, ab, nab, t3);
  int n12 = Sum(t1, n1, t2, n2, s12);
  int ns = Sum(s12, n12, t3, n3, s);
  return Estimate(s, ns);
}

}  // namespace

double jkcounterclockwise(const double* p, const double* q, const double* r) {
  double left = (p[0] - r[0]) * (q[1] - r[1]);
  double right = (p[1] - r[1]) * (q[0] - r[0]);
  double det = left - right;
  if (!std::isfinite(det)) return det;
  double bound = kCcwBound * (std::fabs(left) + std::fabs(right));
  if (det > bound || -det > bound) return det;
  return OrientExact(p, q, r);
}

double jkincircle(const double* p, const double* q, const double* r, const double* s) {
  double adx = p[0] - s[0], ady = p[1] - s[1];
  double bdx = q[0] - s[0], bdy = q[1] - s[1];
  double cdx = r[0] - s[0], cdy = r[1] - s[1];
  double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
  double cdxady = cdx * ady, adxcdy = adx * cdy;
  double adxbdy = adx * bdy, bdxady = bdx * ady;
  double alift = adx * adx + ady * ady;
  double blift = bdx * bdx + bdy * bdy;
  double clift = cdx * cdx + cdy * cdy;
  double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
  if (!std::isfinite(det)) return det;
  double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift + (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                     (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
  double bound = kIccBound * permanent;
  if (det > bound || -det > bound) return det;
  return InCircleExact(p, q, r, s);
}
