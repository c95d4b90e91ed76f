// Knot break points and Gauss-Legendre quadrature: the rules (computed once,
// shared with the arc length) and the adaptive two-rule integration.
#include "geom/GeomQuad.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomFail.h"
#include "geom/GeomKern.h"
#include "geom/GeomValid.h"

using namespace geomk;

namespace geomk {

// Newton on the Legendre polynomial from the usual first guesses.
const GaussRule& gaussRule(int n) {
  static const std::vector<GaussRule> rules = [] {
    std::vector<GaussRule> r(kGaussMaxRule + 1);
    for (int m = 1; m <= kGaussMaxRule; ++m) {
      GaussRule& g = r[m];
      g.n = m;
      for (int i = 0; i < m; ++i) {
        double z = std::cos(3.14159265358979323846 * (i + 0.75) / (m + 0.5)), dp = 1.0;
        for (int it = 0; it < 100; ++it) {
          double p0 = 1.0, p1 = 0.0;
          for (int j = 1; j <= m; ++j) {
            const double p2 = p1;
            p1 = p0;
            p0 = ((2.0 * j - 1.0) * z * p1 - (j - 1.0) * p2) / j;
          }
          dp = m * (z * p0 - p1) / (z * z - 1.0);
          const double dz = p0 / dp;
          z -= dz;
          if (std::fabs(dz) <= 1e-16) break;
        }
        g.x[i] = z;
        g.w[i] = 2.0 / ((1.0 - z * z) * dp * dp);
      }
    }
    return r;
  }();
  return rules[std::clamp(n, 1, kGaussMaxRule)];
}

}  // namespace geomk

namespace {

// A stretch of the interval: its finer rule's value and how far the coarser
// one falls from it.
struct Piece {
  double a, b, fine, err;
  bool operator<(const Piece& o) const { return err < o.err; }
};

// Pieces at most: the work of one integral stays bounded whatever the
// integrand (an integrand the rules never agree on would otherwise be halved
// to the last bit of the parameter).
constexpr size_t kMaxPieces = 2000;

struct Quad {
  JkQuadFn f;
  void* ctx;
  const GaussRule& g1;
  const GaussRule& g2;
  bool failed = false;

  // The rule over [a, b]; *size grows by the integral of |f| it sees.
  double Apply(const GaussRule& g, double a, double b, double* size = nullptr) {
    const double m = 0.5 * (a + b), h = 0.5 * (b - a);
    double s = 0.0, abs = 0.0;
    for (int i = 0; i < g.n && !failed; ++i) {
      double v = 0.0;
      if (f(m + h * g.x[i], ctx, &v) != 0 || !std::isfinite(v)) failed = true;
      s += g.w[i] * v;
      abs += g.w[i] * std::fabs(v);
    }
    if (size) *size += abs * std::fabs(h);
    return s * h;
  }

  // A difference within the rounding of the piece's sums counts as none: no
  // halving can bring the rules closer.
  Piece Make(double a, double b) {
    double size = 0.0;
    const double coarse = Apply(g1, a, b), fine = Apply(g2, a, b, &size);
    double err = std::fabs(fine - coarse);
    if (err <= 64.0 * std::numeric_limits<double>::epsilon() * size) err = 0.0;
    return {a, b, fine, err};
  }

  // The worst piece halved first until the differences sum to tol or the
  // pieces run out; a piece too narrow to halve stays as it is. The sum of
  // the pieces' finer values.
  double Adapt(double a, double b, double tol) {
    std::vector<Piece> heap{Make(a, b)};
    double err = heap[0].err, kept = 0.0;
    while (!failed && err > tol && !heap.empty() && heap.size() < kMaxPieces) {
      std::pop_heap(heap.begin(), heap.end());
      const Piece k = heap.back();
      heap.pop_back();
      err -= k.err;
      const double m = 0.5 * (k.a + k.b);
      if (!(m > k.a && m < k.b)) {
        kept += k.fine;
        continue;
      }
      for (const Piece& half : {Make(k.a, m), Make(m, k.b)}) {
        heap.push_back(half);
        std::push_heap(heap.begin(), heap.end());
        err += half.err;
      }
    }
    if (failed) return 0.0;
    for (const Piece& k : heap) kept += k.fine;
    return kept;
  }
};

}  // namespace

int JkKnotBreaks(const JsNurbCurv* crv, int* n, double** breaks) {
  return Op("JkKnotBreaks", Out::made(breaks, n)).run([&](const Op& op) -> int {
    if (!op.given(n, breaks)) return 1;
    *n = 0;
    *breaks = nullptr;
    if (int f = GeomCheckCrv(crv, op)) return f;
    Crv c;
    if (!view(crv, c)) return fail(kGeomBadCurve, op, "curve outside the kernel's limits");
    const std::vector<double> br = breaksOf(c, c.k0, c.k1);
    double* out = nullptr;
    if (JkMemAlloc(sizeof(double) * br.size(), &out) != 0 || !out) return fail(kGeomNoMem, op);
    std::copy(br.begin(), br.end(), out);
    *n = static_cast<int>(br.size());
    *breaks = out;
    return 0;
  });
}

int JkGaussQuad1D(JkQuadFn f, void* ctx, double a, double b, int n1, int n2, double* result) {
  return Op("JkGaussQuad1D", Out(result)).run([&](const Op& op) -> int {
    if (!op.given(result) || !f) return fail(kGeomNull, op);
    if (!std::isfinite(a) || !std::isfinite(b)) return fail(kGeomNonFinite, op);
    if (n1 < 1 || n2 < 1 || n1 > kGaussMaxRule || n2 > kGaussMaxRule)
      return fail(kGeomCount, op, n1 < 1 || n1 > kGaussMaxRule ? n1 : n2);
    if (a == b) {
      *result = 0.0;
      return 0;
    }
    Quad q{f, ctx, gaussRule(n1), gaussRule(n2)};
    double size = 0.0;
    q.Apply(q.g2, a, b, &size);
    if (q.failed) return fail(kGeomInternal, op, "the integrand failed");
    const double v = q.Adapt(a, b, 1e-13 * size);
    if (q.failed) return fail(kGeomInternal, op, "the integrand failed");
    *result = v;
    return 0;
  });
}
