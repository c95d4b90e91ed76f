// Arc length by adaptive Gauss-Legendre, polylines within a tolerance (one
// and two levels), sample points, and the cone of a set of vectors.
#include "geom/GeomLength.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomEval.h"
#include "geom/GeomKern.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {
// ---- arc length ----------------------------------------------------------------
using Rule = GaussRule;

// The points of the rule a curve's spans take: the speed of a polynomial
// piece of degree p is the root of a polynomial of degree 2p - 2, smooth
// where the curve does not stop, so a few more points than the degree settle
// it; a rational piece varies more.
int RuleOrder(const Crv& c) { return std::min(kGaussMaxRule, c.deg == 1 && !c.rat ? 1 : c.deg + 3 + (c.rat ? 4 : 0)); }

// Rule applications one knot span may spend on refining its length: the
// work of a call is bounded by this times its spans, whatever the curve.
constexpr int kRulesPerSpan = 512;
// An interval narrower than this share of its span is not split further.
constexpr double kMinShare = 0x1p-40;

// The magnitude of a vector, without overflow where the squares of its
// components would.
double Mag(const JsPoint& v) {
  const double s2 = v.x * v.x + v.y * v.y + v.z * v.z;
  if (s2 > 1e-290 && s2 < 1e290) return std::sqrt(s2);
  return std::hypot(v.x, v.y, v.z);
}

// One knot span as a curve of its own: its deg + 1 control points moved so
// that the first of them is the origin, and the knots about it. The speed
// and the points are taken from these, so that their rounding goes with the
// size of the span and not with its distance from the origin (a small curve
// 1,000 units out would otherwise carry rounding of 1e-13 on every speed,
// more than the tolerance, and no refinement would settle it).
struct SpanCrv {
  Crv c;
  double U[2 * nrb::kMaxDeg + 2];
  double P[(nrb::kMaxDeg + 1) * 4];
  double noise = 0.0;  // the rounding the span's length carries (absolute)

  // Span i (U[i] <= t < U[i + 1]) of c.
  SpanCrv(const Crv& src, int i) {
    const int p = src.deg, st = src.stride, d = src.dim;
    c = src;
    c.closed = 0;
    c.ncp = p + 1;
    c.stride = d + 1;
    for (int k = 0; k < 2 * p + 2; ++k) U[k] = src.U[i - p + k];
    const double* q0 = src.P + static_cast<size_t>(i - p) * st;
    const double w0 = src.rat ? q0[d] : 1.0;
    double o[3] = {0, 0, 0}, reach = 0.0;
    for (int k = 0; k < d; ++k) o[k] = q0[k] / w0;
    for (int j = 0; j <= p; ++j) {
      const double* q = src.P + static_cast<size_t>(i - p + j) * st;
      const double w = src.rat ? q[d] : 1.0;
      double* r = P + j * (d + 1);
      double m = 0.0;
      for (int k = 0; k < d; ++k) {
        r[k] = std::fma(-o[k], w, q[k]);  // one rounding, of the small number
        m = std::max(m, std::fabs(r[k] / w));
      }
      r[d] = w;
      reach = std::max(reach, m);
    }
    c.U = U;
    c.P = P;
    c.t0 = c.k0 = U[p];
    c.t1 = c.k1 = U[p + 1];
    // The speed of the moved span rounds by about eps p reach / h, over the
    // span (width h) eps p reach (weights far apart make a span where the
    // curve runs fast, not one that rounds more); a node of the rule
    // rounds by eps |t|, a share eps |t| / h of the span, where a span far out
    // in its parameter moves its nodes by more than the rule can settle. The
    // roundings add at random, so half of eps stands for them: a floor four
    // times the bound let errors of 2e-12 through where an extended-precision
    // quadrature was the judge, and none at all leaves such spans unsettled.
    const double eps = std::numeric_limits<double>::epsilon();
    const double h = U[p + 1] - U[p];
    const double tMax = std::max(std::fabs(U[p]), std::fabs(U[p + 1]));
    noise = 0.5 * eps * reach * (std::max(p, 1) + tMax / h);
  }
  void eval(double t, int nd, JsPoint* out) const {
    if (!evalCrvAt(c, c.deg, t, nd, out)) evalCrv(c, t, nd, out);
  }
  JsPoint point(double t) const {
    JsPoint p{};
    eval(t, 0, &p);
    return p;
  }
  double speed(double t) const {
    JsPoint d[2];
    eval(t, 1, d);
    return Mag(d[1]);
  }
  double apply(const Rule& g, double a, double b) const {
    const double m = 0.5 * (a + b), h = 0.5 * (b - a);
    double s = 0.0;
    for (int i = 0; i < g.n; ++i) s += g.w[i] * speed(m + h * g.x[i]);
    return s * h;
  }
};

// An interval of the refinement: the rule's value on each half (their sum
// is the interval's estimate), the points at its ends and middle, and the
// error of its estimate: how far the rule on the whole differed from the
// two halves, or how far a half falls short of its chord (the length is
// never shorter), whichever is more. A weight that makes the curve move
// over a sliver of the span the nodes miss shows as a half shorter than its
// chord.
struct Piece {
  double a, b, l, r, err;
  JsPoint pa, pm, pb;
  int span, depth;
  bool operator<(const Piece& o) const { return err < o.err; }
};

double ChordGap(double half, const JsPoint& p, const JsPoint& q) { return std::max(0.0, Mag(q - p) - half); }

Piece MakePiece(const SpanCrv& s, const Rule& g, double a, double b, double whole, const JsPoint& pa, const JsPoint& pb,
                int span, int depth) {
  const double m = 0.5 * (a + b);
  Piece k{a, b, s.apply(g, a, m), s.apply(g, m, b), 0.0, pa, s.point(m), pb, span, depth};
  k.err = std::max({std::fabs(k.l + k.r - whole), ChordGap(k.l, k.pa, k.pm), ChordGap(k.r, k.pm, k.pb)});
  if (!std::isfinite(k.err)) k.err = std::numeric_limits<double>::infinity();
  return k;
}

// Length over [a, b] (b < a: negative), span by span. The spans' pieces are
// refined worst error first until the errors sum to the tolerance: a
// relative 1e-13 of the estimate, or the rounding the spans carry where that
// is more. A piece too narrow to split, or of a span that has
// spent its work, keeps its error; false when what is kept is well above
// the tolerance (the length did not settle).
bool Length(const Crv& c, double a, double b, double* len) {
  double sign = 1.0;
  if (a > b) {
    std::swap(a, b);
    sign = -1.0;
  }
  *len = 0.0;
  if (!(b > a)) return true;
  const Rule& g = gaussRule(RuleOrder(c));
  const std::vector<double> br = breaksOf(c, a, b);
  const size_t n = br.size() - 1;
  std::vector<SpanCrv> spans;
  spans.reserve(n);
  std::vector<int> work(n, 0);
  std::vector<Piece> heap;
  heap.reserve(4 * n);
  double estimate = 0.0, noise = 0.0, err = 0.0, kept = 0.0;
  // A piece's halves, each with its own halves and error, into the heap.
  auto split = [&](const Piece& k) {
    const SpanCrv& s = spans[k.span];
    const double m = 0.5 * (k.a + k.b);
    work[k.span] += 4;
    estimate -= k.l + k.r;
    for (const Piece& half : {MakePiece(s, g, k.a, m, k.l, k.pa, k.pm, k.span, k.depth + 1),
                              MakePiece(s, g, m, k.b, k.r, k.pm, k.pb, k.span, k.depth + 1)}) {
      heap.push_back(half);
      std::push_heap(heap.begin(), heap.end());
      err += half.err;
      estimate += half.l + half.r;
    }
  };
  // Each span is split once from the start: an estimate of the whole span
  // that agrees with its halves by chance is not taken on that alone.
  for (size_t i = 0; i < n; ++i) {
    spans.emplace_back(c, span(c, 0.5 * (br[i] + br[i + 1])));
    const SpanCrv& s = spans.back();
    const double whole = s.apply(g, br[i], br[i + 1]);
    const Piece k =
        MakePiece(s, g, br[i], br[i + 1], whole, s.point(br[i]), s.point(br[i + 1]), static_cast<int>(i), 0);
    work[i] = 3;
    estimate += k.l + k.r;
    noise += s.noise;
    split(k);
  }
  // The tolerance follows the estimate as it grows (a first estimate can
  // miss where the curve runs fast).
  auto tol = [&] { return std::max(1e-13 * std::fabs(estimate), noise); };
  while (err > tol() && !heap.empty()) {
    std::pop_heap(heap.begin(), heap.end());
    const Piece k = heap.back();
    heap.pop_back();
    err -= k.err;
    const double m = 0.5 * (k.a + k.b);
    const double w = br[k.span + 1] - br[k.span];
    if (work[k.span] + 4 > kRulesPerSpan || !(m > k.a && m < k.b) || (k.b - k.a) < kMinShare * w) {
      kept += k.err;  // this piece stays as it is
      *len += k.l + k.r;
      continue;
    }
    split(k);
  }
  for (const Piece& k : heap) *len += k.l + k.r;
  *len *= sign;
  // The error estimates are those of the coarser rule, far above the error
  // of the answer; kept errors up to a hundred tolerances are still sound.
  // (A length that overflows is answered as it is: the operation's result
  // check refuses it as not finite.)
  return kept <= 100.0 * tol() || !std::isfinite(*len);
}

// Distance of p from the segment a b, scaled first so that the squares of
// coordinates near 1e155 and above do not overflow.
double SegDist(const JsPoint& p, const JsPoint& a, const JsPoint& b) {
  JsPoint d = b - a, w = p - a;
  const double s =
      std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z), std::fabs(w.x), std::fabs(w.y), std::fabs(w.z)});
  if (!(s > 0.0)) return 0.0;
  d = (1.0 / s) * d;
  w = (1.0 / s) * w;
  const double l2 = dot(d, d);
  const double f = l2 > 0.0 ? std::clamp(dot(w, d) / l2, 0.0, 1.0) : 0.0;
  return s * norm(w - f * d);
}

// The interval's ends and the distinct knots inside it.
std::vector<double> Breaks(const JsNurbCurv* crv) {
  std::vector<double> brk{crv->kv.t0};
  for (int i = crv->kv.degree + 1; i < crv->ncp; ++i) {
    double k = crv->kv.knots[i];
    if (k > brk.back() && k < crv->kv.t1) brk.push_back(k);
  }
  brk.push_back(crv->kv.t1);
  return brk;
}

// The largest coordinate of a curve's control points (weights divided out).
double Reach(const JsNurbCurv* crv) {
  const int d = GeomCrvDim(crv), st = crv->stride;
  double m = 0.0;
  for (int i = 0; i < crv->ncp; ++i) {
    const double* q = crv->cps + static_cast<size_t>(i) * st;
    const double w = crv->rational ? q[d] : 1.0;
    for (int k = 0; k < d; ++k) m = std::max(m, std::fabs(q[k] / w));
  }
  return m;
}

// Polyline vertices (parameters and points) within tol of the curve: each
// half span is bisected until its chord is within tol at three inner points
// (24 levels at most); the knots are always vertices. A tolerance below the
// rounding of the curve's coordinates is refused (no chord test could settle
// it), and so is a polyline that would need more than JK_POLY_MAX_VERTS
// vertices: both logged, and the work is bounded by the cap.
int PolyT(double tol, const JsNurbCurv* crv, std::vector<double>& ts, std::vector<JsPoint>& pts, const Op& op) {
  if (int f = GeomCheckCrv(crv, op)) return f;
  if (!op.tol(tol)) return 1;
  const double floor = 16.0 * std::numeric_limits<double>::epsilon() * Reach(crv);
  if (tol < floor) return fail(kGeomTolBelowRounding, op, tol, floor);
  const std::vector<double> brk = Breaks(crv);
  if (brk.size() > static_cast<size_t>(JK_POLY_MAX_VERTS)) return fail(kGeomCount, op, static_cast<int>(brk.size()));
  ts.assign(1, crv->kv.t0);
  pts.assign(1, nrb::CrvAt(crv, crv->kv.t0));
  struct Seg {
    double a, b;
    JsPoint pa, pb;
    int depth;
  };
  for (size_t s = 0; s + 1 < brk.size(); ++s) {
    // Two halves at least, so that a closed span is never one chord.
    double m = 0.5 * (brk[s] + brk[s + 1]);
    JsPoint pm = nrb::CrvAt(crv, m);
    std::vector<Seg> stack{{m, brk[s + 1], pm, nrb::CrvAt(crv, brk[s + 1]), 0}, {brk[s], m, pts.back(), pm, 0}};
    while (!stack.empty()) {
      Seg g = stack.back();
      stack.pop_back();
      bool ok = true;
      if (g.depth < 24)
        for (double f : {0.25, 0.5, 0.75})
          if (SegDist(nrb::CrvAt(crv, g.a + f * (g.b - g.a)), g.pa, g.pb) > tol) {
            ok = false;
            break;
          }
      if (ok) {
        if (ts.size() >= static_cast<size_t>(JK_POLY_MAX_VERTS))
          return fail(kGeomCount, op, JK_POLY_MAX_VERTS + 1);  // more than the cap
        ts.push_back(g.b);
        pts.push_back(g.pb);
      } else {
        double mid = 0.5 * (g.a + g.b);
        JsPoint pmid = nrb::CrvAt(crv, mid);
        stack.push_back({mid, g.b, pmid, g.pb, g.depth + 1});
        stack.push_back({g.a, mid, g.pa, pmid, g.depth + 1});
      }
    }
  }
  return 0;
}
}  // namespace

int JkCrvArcLen(const JsNurbCurv* crv, double t0, double t1, double* len) {
  return Op("JkCrvArcLen", Out(len)).run([&](const Op& op) -> int {
    if (!op.given(len)) return 1;
    if (int f = GeomCheckCrv(crv, op)) return f;
    if (int f = GeomCheckCrvParam(crv, &t0, op)) return f;
    if (int f = GeomCheckCrvParam(crv, &t1, op)) return f;
    Crv c;
    if (!view(crv, c)) return fail(kGeomBadCurve, op, "curve outside the kernel's limits");
    double l = 0.0;
    if (!Length(c, t0, t1, &l)) return fail(kGeomLenUnsettled, op, kRulesPerSpan);
    *len = l;
    return 0;
  });
}

double JkCrvArcLenTot(const JsNurbCurv* crv) {
  return Op("JkCrvArcLenTot", kNoResults).run(-1.0, [&](const Op& op) -> double {
    double len = -1.0;
    if (!op.given(crv)) return -1.0;
    if (JkCrvArcLen(crv, crv->kv.t0, crv->kv.t1, &len) != 0) return -1.0;
    return len;
  });
}

int MkPntOnCvAtFrac(const JsNurbCurv* crv, double tol, double fraction, JsPoint* point) {
  return Op("MkPntOnCvAtFrac", Out(point)).run([&](const Op& op) -> int {
    if (!op.given(crv)) return 1;
    if (!std::isfinite(fraction) || fraction < 0.0 || fraction > 1.0)
      return op.fail(kGeomParam, "fraction outside 0 to 1");
    if (!(tol > 0.0) || !std::isfinite(tol)) return op.fail(kGeomParam, "tolerance not above 0");
    const double t0 = crv->kv.t0, t1 = crv->kv.t1;
    double total = 0.0;
    if (JkCrvArcLen(crv, t0, t1, &total) != 0) return 1;
    const double want = fraction * total;
    double lo = t0, hi = t1, t = fraction <= 0.0 ? t0 : (fraction >= 1.0 ? t1 : 0.5 * (t0 + t1));
    // Arc length grows with the parameter: bisect until the length is
    // within tol or the interval cannot shrink further.
    for (int i = 0; i < 200 && fraction > 0.0 && fraction < 1.0; ++i) {
      t = 0.5 * (lo + hi);
      double len = 0.0;
      if (JkCrvArcLen(crv, t0, t, &len) != 0) return 1;
      if (std::fabs(len - want) <= tol || t <= lo || t >= hi) break;
      (len < want ? lo : hi) = t;
    }
    JsEvalCurv ev{};
    if (JkCrvEvalGeom(crv, t, 0, 0, &ev) != 0) return 1;
    *point = ev.pnt;
    return 0;
  });
}

int JkCrvAproxPoly(double tol, const JsNurbCurv* crv, int* dim, int* n, double** pts) {
  return Op("JkCrvAproxPoly", Out::made(pts, n, dim)).run([&](const Op& op) -> int {
    if (!op.given(dim, n, pts)) return 1;
    *n = 0;
    *pts = nullptr;
    std::vector<double> ts;
    std::vector<JsPoint> out;
    if (int f = PolyT(tol, crv, ts, out, op)) return f;
    int d = GeomCrvDim(crv);
    double* a = nullptr;
    if (JkMemAlloc(sizeof(double) * out.size() * d, &a) != 0 || !a) return fail(kGeomNoMem, op);
    for (size_t i = 0; i < out.size(); ++i) {
      a[i * d] = out[i].x;
      a[i * d + 1] = out[i].y;
      if (d == 3) a[i * d + 2] = out[i].z;
    }
    *dim = d;
    *n = static_cast<int>(out.size());
    *pts = a;
    return 0;
  });
}

int VecsToConeF(int n, const float* vecs, float* axis, float* cosHalf) {
  return Op("VecsToConeF", Out(axis, 3), Out(cosHalf)).run([&](const Op& op) -> int {
    if (!op.given(vecs, axis, cosHalf)) return 1;
    if (n < 1) return fail(kGeomCount, op, n);
    JsPoint s{0, 0, 0};
    for (int i = 0; i < n; ++i) {
      JsPoint v{vecs[3 * i], vecs[3 * i + 1], vecs[3 * i + 2]};
      if (!finite(v)) return fail(kGeomNonFinite, op);
      if (unit(v)) s = s + v;
    }
    if (!unit(s)) {
      axis[0] = 0.0f;
      axis[1] = 0.0f;
      axis[2] = 1.0f;
      *cosHalf = -1.0f;
      return 0;
    }
    double c = 1.0;
    for (int i = 0; i < n; ++i) {
      JsPoint v{vecs[3 * i], vecs[3 * i + 1], vecs[3 * i + 2]};
      if (unit(v)) c = std::min(c, dot(v, s));
    }
    axis[0] = static_cast<float>(s.x);
    axis[1] = static_cast<float>(s.y);
    axis[2] = static_cast<float>(s.z);
    *cosHalf = c < 0.0 ? -1.0f : static_cast<float>(c);
    return 0;
  });
}

namespace {
// Floats per vertex of the two-level forms: x, y, z and the parameter.
constexpr int kHPolyFloats = 4;
// The fine polyline (within tol) and the coarse one (within tol * 2^level)
// of the two-level forms.
struct TwoPolys {
  std::vector<double> fineT, coarseT;
  std::vector<JsPoint> fine, coarse;
};
int MakeTwoPolys(float tol, int level, const JsNurbCurv* crv, TwoPolys& tp, const Op& op) {
  if (level < 0 || level > 20) return fail(kGeomCount, op, level);
  if (int f = PolyT(tol, crv, tp.fineT, tp.fine, op)) return f;
  return PolyT(std::ldexp(static_cast<double>(tol), level), crv, tp.coarseT, tp.coarse, op);
}

void Fill(const std::vector<double>& ts, const std::vector<JsPoint>& pts, float* out, float* bmin, float* bmax) {
  for (size_t i = 0; i < ts.size(); ++i) {
    const JsPoint& p = pts[i];
    const float v[3] = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    for (int k = 0; k < 3; ++k) {
      out[4 * i + k] = v[k];
      if (bmin) bmin[k] = std::min(bmin[k], v[k]);
      if (bmax) bmax[k] = std::max(bmax[k], v[k]);
    }
    out[4 * i + 3] = static_cast<float>(ts[i]);
  }
}
}  // namespace

int JkCrvAproxHPoly(float tol, int level, const JsNurbCurv* crv, int* na, float** a1, int* nb, float** a2,
                    float* boxMin, float* boxMax) {
  return Op("JkCrvAproxHPoly", Out::made(a1, na, &kHPolyFloats), Out::made(a2, nb, &kHPolyFloats), Out(boxMin, 3),
            Out(boxMax, 3))
      .run([&](const Op& op) -> int {
        if (!op.given(na, a1, nb, a2)) return 1;
        *na = *nb = 0;
        *a1 = *a2 = nullptr;
        TwoPolys tp;
        if (int f = MakeTwoPolys(tol, level, crv, tp, op)) return f;
        float *x = nullptr, *y = nullptr;
        if (JkMemAlloc(sizeof(float) * 4 * tp.fine.size(), &x) != 0 ||
            JkMemAlloc(sizeof(float) * 4 * tp.coarse.size(), &y) != 0) {
          if (x) JkMemFree(&x);
          return fail(kGeomNoMem, op);
        }
        Fill(tp.fineT, tp.fine, x, boxMin, boxMax);
        Fill(tp.coarseT, tp.coarse, y, boxMin, boxMax);
        *na = static_cast<int>(tp.fine.size());
        *nb = static_cast<int>(tp.coarse.size());
        *a1 = x;
        *a2 = y;
        return 0;
      });
}

int JkCrvUpdHPoly(float tol, int level, const JsNurbCurv* crv, int* na, int capA, float* a1, int* nb, int capB,
                  float* a2, float* boxMin, float* boxMax) {
  return Op("JkCrvUpdHPoly", Out(a1, na, &kHPolyFloats), Out(a2, nb, &kHPolyFloats), Out(boxMin, 3), Out(boxMax, 3))
      .run([&](const Op& op) -> int {
        if (!op.given(na, a1, nb, a2)) return 1;
        TwoPolys tp;
        if (int f = MakeTwoPolys(tol, level, crv, tp, op)) return f;
        const int nf = static_cast<int>(tp.fine.size()), nc = static_cast<int>(tp.coarse.size());
        if (nf > capA) return fail(kGeomCount, op, nf);
        if (nc > capB) return fail(kGeomCount, op, nc);
        Fill(tp.fineT, tp.fine, a1, boxMin, boxMax);
        Fill(tp.coarseT, tp.coarse, a2, boxMin, boxMax);
        *na = nf;
        *nb = nc;
        return 0;
      });
}

int NmPrCrvSampl(const JsNurbCurv* crv, int* n, JsPoint** pts) {
  return Op("NmPrCrvSampl", Out::made(pts, n)).run([&](const Op& op) -> int {
    if (!op.given(n, pts)) return 1;
    *n = 0;
    *pts = nullptr;
    if (int f = GeomCheckCrv(crv, op)) return f;
    const std::vector<double> brk = Breaks(crv);
    std::vector<JsPoint> out{nrb::CrvAt(crv, crv->kv.t0)};
    int inner = crv->kv.degree + 1;
    for (size_t s = 0; s + 1 < brk.size(); ++s)
      for (int i = 1; i <= inner + 1; ++i)
        out.push_back(nrb::CrvAt(crv, brk[s] + (brk[s + 1] - brk[s]) * i / (inner + 1)));
    JsPoint* a = nullptr;
    if (JkMemAlloc(sizeof(JsPoint) * out.size(), &a) != 0 || !a) return fail(kGeomNoMem, op);
    std::copy(out.begin(), out.end(), a);
    *n = static_cast<int>(out.size());
    *pts = a;
    return 0;
  });
}

double ApproximateCurveLength(const JsNurbCurv* crv, double t0, double t1) {
  double len = 0.0;
  if (JkCrvArcLen(crv, std::min(t0, t1), std::max(t0, t1), &len) != 0) return 0.0;
  return len;
}
