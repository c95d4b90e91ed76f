// Curve polylines within a chordal tolerance.
#include "tess/CrvPoly.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/JkMem.h"
#include "disp/DispSetup.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCrvSample.h"
#include "geom/GeomEval.h"
#include "geom/GeomLineIsect.h"
#include "geom/GeomMake.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "tess/TessErr.h"

namespace {

constexpr double kSeedGap = 1e-9;      // seeds and cusps nearer than this are one
// Twice kSeedGap, so a piece that starts or stops beside a cusp is more than the merging distance
// away from it.
constexpr double kCuspStep = 2e-9;     // pieces stop this short of a cusp
constexpr size_t kStackStep = 100;     // refinement stack growth (entries)
constexpr size_t kStackMax = 1000000;  // a stack beyond this is out of memory

// A NaN fails the first test and an infinity the second, so past this check the tolerance can be
// squared and divided by.
bool TolOk(double tol) { return tol > 0.0 && std::isfinite(tol); }

// A sample with its first derivative (kept apart from the output record).
struct Sample {
  JsCrvPolyPnt p;
  // Kept at full length and in three dimensions, because Bulge uses it as the direction of the
  // tangent line.
  JsPoint d;
};

// The stored normal is the xy part of the derivative turned a quarter turn counterclockwise, with
// z 0: a derivative (3, 4, 0) gives (-0.8, 0.6, 0). When the xy length is below 1e-12 the normal
// stays undivided, so a reader cannot count on unit length there.
int Eval(const JsNurbCurv* crv, double t, Sample* s) {
  JsEvalCurv ev{};
  if (int st = JkCrvEvalGeom(crv, t, 1, 0, &ev)) return st;
  s->p = {t, ev.pnt.x, ev.pnt.y, ev.pnt.z, -ev.deriv[0].y, ev.deriv[0].x, 0.0};
  const double len = std::hypot(ev.deriv[0].x, ev.deriv[0].y);
  if (len >= 1e-12) {
    s->p.nx /= len;
    s->p.ny /= len;
  }
  s->d = ev.deriv[0];
  return 0;
}

JsPoint Pt(const JsCrvPolyPnt& p) { return {p.x, p.y, p.z}; }

// A box test on each coordinate, strict at s, not a distance.
bool Near(const JsCrvPolyPnt& a, const JsPoint& b, double s) {
  return std::fabs(a.x - b.x) < s && std::fabs(a.y - b.y) < s && std::fabs(a.z - b.z) < s;
}

// Squared, to be compared with tol2 in Refine. The end points must differ, which Refine ensures by
// testing Near first.
double Dist2FromLine(const JsPoint& q, const JsCrvPolyPnt& a, const JsCrvPolyPnt& b) {
  const JsPoint pa = Pt(a), pb = Pt(b);
  const double d = JkDistPntLin(&q, &pa, &pb);
  return d * d;
}

// The bulge of the tangent lines at a and m over the chord a-m: 0 when the
// lines are parallel.
int Bulge(const Sample& a, const Sample& m, double* bulge) {
  // The tangents meet further out than the curve itself goes: on a parabolic arc the meeting point
  // lies twice as far from the chord as the arc does at its middle parameter. The test is
  // therefore stricter than one on the curve's own points.
  const JsPoint pa = Pt(a.p), pm = Pt(m.p);
  int kind = 0;
  double t1 = 0.0, t2 = 0.0;
  JsPoint x{};
  if (int st = IsectLineLine(&pa, &a.d, &pm, &m.d, &kind, &t1, &t2, &x)) return st;
  *bulge = kind == JK_LNLN_PARALLEL ? 0.0 : JkDistPntLin(&x, &pa, &pm);
  return 0;
}

// The seed parameters of [a, b]: a, the Greville abscissae and knots between,
// five fixed ones for many, and b.
std::vector<double> Seeds(const JsNurbCurv* crv, double a, double b) {
  const int p = crv->kv.degree, ncp = crv->ncp;
  const double* k = crv->kv.knots;
  std::vector<double> grev(static_cast<size_t>(std::max(ncp, 0)));
  for (int i = 0; i < ncp; ++i) {
    // A Greville abscissa is the mean of the p knots after knot i. Degree 2 with knots 0 0 0 1 1 1
    // gives 0, 0.5 and 1.
    double s = 0.0;
    for (int j = i + 1; j <= i + p; ++j) s += k[j];
    grev[static_cast<size_t>(i)] = p > 0 ? s / p : k[i];
  }
  std::vector<double> seeds = {a};
  size_t gi = 0;
  for (int j = 0; j < crv->kv.nknots; ++j) {
    const double kj = k[j];
    // Passes over the knots up to a and the repeats of a knot already taken.
    if (!(kj >= seeds.back() + kSeedGap)) continue;
    // Abscissae go in only while they lie clearly before the next knot and before b, which keeps
    // the seeds ascending. With the knots above and [0, 1], the knots at 0 are skipped, 0.5 is
    // taken ahead of knot 1, the loop ends there and b is added last.
    const double lim = std::min(kj, b) - kSeedGap;
    for (; gi < grev.size() && grev[gi] < lim; ++gi)
      if (grev[gi] >= seeds.back() + kSeedGap) seeds.push_back(grev[gi]);
    if (kj >= b) break;
    seeds.push_back(kj);
  }
  // The count is taken before b is added. The five replacements already end in b, and interior
  // knots are then no longer seeds as such.
  if (seeds.size() > 5)
    seeds = {a, 0.888000001 * a + 0.111999999 * b, 0.5 * (a + b), 0.888811111 * b + 0.111188889 * a, b};
  if (std::fabs(b - seeds.back()) > kSeedGap) seeds.push_back(b);
  return seeds;
}

// The refinement of one piece into samples linked in order from sample 0.
int Refine(const JsNurbCurv* crv, double tol, double a, double b, std::vector<Sample>* out) {
  // s is the size below which two samples count as the same point; spans that small are not split
  // further.
  const double tol2 = tol * tol, s = 0.1 * tol;
  const std::vector<double> seeds = Seeds(crv, a, b);
  std::vector<Sample> smp;
  std::vector<int> next;
  smp.reserve(5 * static_cast<size_t>(crv->ncp + crv->kv.nknots));
  for (double t : seeds) {
    Sample x{};
    if (int st = Eval(crv, t, &x)) return st;
    smp.push_back(x);
    // A sample linked to itself ends the chain. The one at b keeps this link, since no span starts
    // there.
    next.push_back(static_cast<int>(next.size()));
  }
  std::vector<std::pair<int, int>> stack;
  stack.reserve(kStackStep);
  for (size_t i = 1; i < seeds.size(); ++i) {
    stack.push_back({static_cast<int>(i - 1), static_cast<int>(i)});
    while (!stack.empty()) {
      const auto [ia, ib] = stack.back();
      stack.pop_back();
      bool split = false;
      // Tests run from cheap to dear: the middle point, the two quarter points, then the tangents.
      // The first that decides skips the rest.
      const Sample A = smp[static_cast<size_t>(ia)], B = smp[static_cast<size_t>(ib)];
      if (!Near(A.p, Pt(B.p), s)) {
        Sample M{};
        if (int st = Eval(crv, 0.5 * (A.p.t + B.p.t), &M)) return st;
        bool decided = false;
        if (Dist2FromLine(Pt(M.p), A.p, B.p) > tol2) {
          split = decided = true;
        }
        // An S-shaped span can cross its chord at the middle parameter and pass the first test;
        // the quarter points catch it. A quarter point that coincides with A accepts the span
        // without looking at the tangents.
        for (double f : {0.25, 0.75}) {
          if (decided) break;
          JsEvalCurv q{};
          if (int st = JkCrvEvalGeom(crv, (1.0 - f) * A.p.t + f * B.p.t, 0, 0, &q)) return st;
          if (Near(A.p, q.pnt, s)) {
            decided = true;
          } else if (Dist2FromLine(q.pnt, A.p, B.p) > tol2) {
            split = decided = true;
          }
        }
        // All sampled points lie near the chord, so the tangents are compared over each half, A to
        // M and then B to M, to find a bend between the samples.
        if (!decided) {
          double bulge = 0.0;
          if (int st = Bulge(A, M, &bulge)) return st;
          if (bulge > tol) {
            split = true;
          } else {
            if (int st = Bulge(B, M, &bulge)) return st;
            split = bulge > tol;
          }
        }
        if (split) {
          // New samples go to the end of smp, so index order is not parameter order; only the
          // links in next give the order.
          const int im = static_cast<int>(smp.size());
          if (smp.size() == smp.capacity()) smp.reserve(2 * smp.capacity() + 1);
          smp.push_back(M);
          next.push_back(im);
          // Each split takes one span off and puts two on. The limit turns a refinement that does
          // not settle into an out-of-memory status.
          if (stack.size() + 2 > stack.capacity()) {
            if (stack.capacity() + kStackStep > kStackMax)
              return (TessErrLog(TESS_ERR_NO_MEMORY, "CrvPolyPiece"), kCrvPolyNoMemory);
            stack.reserve(stack.capacity() + kStackStep);
          }
          stack.push_back({im, ib});
          stack.push_back({ia, im});
        }
      }
      // Only an accepted span sets a link. Say seeds 0, 0.5 and 1 have indices 0, 1 and 2, and the
      // first span is split at 0.25, index 3: the links become 0 to 3, 3 to 1 and 1 to 2, and the
      // walk below emits 0, 3, 1, 2.
      if (!split) next[static_cast<size_t>(ia)] = ib;
    }
  }
  out->clear();
  for (int i = 0;; i = next[static_cast<size_t>(i)]) {
    out->push_back(smp[static_cast<size_t>(i)]);
    if (next[static_cast<size_t>(i)] == i) break;
  }
  return 0;
}

template <class T>
void FreeArr(T** p) {
  if (*p) JkMemFree(p);
}

// Reads the first n entries of the pointer table, so n must not exceed the number of entries
// already set.
void FreePieces(int n, int** counts, JsCrvPolyPnt*** arrays) {
  if (*arrays)
    for (int i = 0; i < n; ++i) FreeArr(&(*arrays)[i]);
  FreeArr(arrays);
  FreeArr(counts);
}

}  // namespace

// The outputs are cleared before the curve and tolerance are checked, so a failure leaves no
// points. On success the caller owns the array, which ascends in parameter even when a and b came
// reversed.
int CrvPolyPiece(const JsNurbCurv* crv, double tol, double a, double b, int* count, JsCrvPolyPnt** pts) {
  if (!count || !pts) return TessErrLog(TESS_ERR_BAD_ARG, "CrvPolyPiece");
  *count = 0;
  *pts = nullptr;
  if (!crv || !crv->kv.knots) return TessErrLog(TESS_ERR_BAD_ARG, "CrvPolyPiece");
  if (!TolOk(tol)) return TessErrLog(TESS_ERR_TOL, "CrvPolyPiece");
  try {
    if (a > b) std::swap(a, b);
    // An interval that misses the curve's domain, or only touches its end, is no error: it gives 0
    // and no points. On a domain [0, 1], the interval [-0.5, 0.25] is cut to [0, 0.25], while [1,
    // 2] gives nothing.
    if (!(b > crv->kv.t0) || !(a < crv->kv.t1)) return 0;
    a = std::max(a, crv->kv.t0);
    b = std::min(b, crv->kv.t1);
    std::vector<Sample> chain;
    if (int st = Refine(crv, tol, a, b, &chain)) return st;
    if (JkMemAlloc(chain.size() * sizeof(JsCrvPolyPnt), pts) != 0) {
      *pts = nullptr;
      return (TessErrLog(TESS_ERR_NO_MEMORY, "CrvPolyPiece"), kCrvPolyNoMemory);
    }
    for (size_t i = 0; i < chain.size(); ++i) (*pts)[i] = chain[i].p;
    *count = static_cast<int>(chain.size());
    return 0;
  } catch (const std::bad_alloc&) {
    return (TessErrLog(TESS_ERR_NO_MEMORY, "CrvPolyPiece"), kCrvPolyNoMemory);
  } catch (...) {
    return TessErrCaught("CrvPolyPiece");
  }
}

// Cuts [t0, t1] at the cusps and runs CrvPolyPiece on each part, so no polyline passes over a
// cusp, where the tangent tests would mislead. The caller owns both tables and each piece's
// points.
int CrvPolySplitCusps(const JsNurbCurv* crv, double tol, double t0, double t1, int* pieces, int** counts,
                      JsCrvPolyPnt*** arrays) {
  if (!pieces || !counts || !arrays) return TessErrLog(TESS_ERR_BAD_ARG, "CrvPolySplitCusps");
  *pieces = 0;
  *counts = nullptr;
  *arrays = nullptr;
  if (!crv || !crv->kv.knots) return TessErrLog(TESS_ERR_BAD_ARG, "CrvPolySplitCusps");
  if (!TolOk(tol)) return TessErrLog(TESS_ERR_TOL, "CrvPolySplitCusps");
  // A reversed (or empty) interval is refused rather than answered from a
  // reversed curve.
  if (!(t1 > t0)) return TessErrLog(TESS_ERR_DOMAIN, "CrvPolySplitCusps");
  if (!(t1 > crv->kv.t0) || !(t0 < crv->kv.t1)) return TessErrLog(TESS_ERR_DOMAIN, "CrvPolySplitCusps");
  int ncusp = 0;
  double* cusps = nullptr;
  if (int st = JkCrvGetCusps(crv, &ncusp, &cusps)) return st;
  std::vector<double> cp(cusps, cusps + ncusp);
  FreeArr(&cusps);
  // Without a cusp strictly inside the interval the list is dropped and the whole interval becomes
  // one piece, its ends not moved.
  if (std::none_of(cp.begin(), cp.end(), [&](double c) { return c > t0 + kSeedGap && c < t1 - kSeedGap; })) cp.clear();
  // n cusps cut the interval into at most n + 1 pieces.
  const size_t room = cp.size() + 1;
  if (JkMemAlloc(room * sizeof(int), counts) != 0 || JkMemAlloc(room * sizeof(JsCrvPolyPnt*), arrays) != 0) {
    // The pointer table is not filled yet, so the count 0 keeps its entries from being read.
    FreePieces(0, counts, arrays);
    return (TessErrLog(TESS_ERR_NO_MEMORY, "CrvPolySplitCusps"), kCrvPolyNoMemory);
  }
  std::fill(*arrays, *arrays + room, nullptr);
  int n = 0;
  // Stores a piece only when it has at least minPts points. n counts the stored ones, so counts
  // and arrays stay in step without gaps.
  auto piece = [&](double a, double b, int minPts) {
    int cnt = 0;
    JsCrvPolyPnt* p = nullptr;
    if (int st = CrvPolyPiece(crv, tol, a, b, &cnt, &p)) return st;
    if (cnt >= minPts) {
      (*counts)[n] = cnt;
      (*arrays)[n++] = p;
    } else {
      FreeArr(&p);
    }
    return 0;
  };
  int st = 0;
  if (!cp.empty()) {
    // lo and hi narrow the list to the cusps strictly inside; this relies on the cusps ascending.
    // A cusp lying on an end of the interval moves that end 2e-9 inward.
    size_t lo = 0, hi = cp.size();
    while (lo < hi && cp[lo] < t0 - kSeedGap) ++lo;
    if (lo < hi && std::fabs(cp[lo] - t0) <= kSeedGap) t0 = cp[lo++] + kCuspStep;
    while (hi > lo && cp[hi - 1] > t1 + kSeedGap) --hi;
    if (hi > lo && std::fabs(cp[hi - 1] - t1) <= kSeedGap) t1 = cp[--hi] - kCuspStep;
    const bool left = hi > lo;
    // With [0, 1] and a cusp at 0.4 the pieces are [0, 0.4 - 2e-9] and [0.4 + 2e-9, 1]. Two cusps
    // must be more than 6e-9 apart for a piece between them.
    for (size_t i = lo; i < hi && st == 0; ++i) {
      if (t0 + kCuspStep < cp[i] - kCuspStep) st = piece(t0, cp[i] - kCuspStep, 2);
      t0 = cp[i] + kCuspStep;
    }
    if (st == 0 && (t0 + kCuspStep < t1 || !left)) st = piece(t0, t1, 2);
  } else {
    st = piece(t0, t1, 2);
  }
  if (st != 0) {
    FreePieces(n, counts, arrays);
    return st;
  }
  *pieces = n;
  return 0;
}

// Span k runs from array[k] to array[k + 1], both lowered by 1e-12, so a value on a knot belongs
// to the span that starts there, and to the last of equal knots. In {0, 0, 1, 2} with lo 0 and hi
// 3, x = 0 gives 1, x = 1 gives 2 and x = 2 gives 3.
int ParamSpanFind(double x, int lo, int hi, const double* array) {
  if (!array || lo > hi) return -1;
  for (int k = lo; k <= hi; ++k) {
    if (array[k] - 1e-12 <= x && (k == hi || x <= array[k + 1] - 1e-12)) return k;
    // From here on the values equal the last one, so no span of any length is left and hi is the
    // answer.
    if (std::fabs(array[k] - array[hi]) <= 1e-12) return hi;
  }
  return -1;
}

int PolylineDebugDisp(int count, const JsPoint* pts, int colour, int lineType, double width) {
  if (!pts && count > 0) return TessErrLog(TESS_ERR_BAD_ARG, "PolylineDebugDisp");
  // The display calls are pointers that may be unset; they are checked together before any setting
  // is changed.
  if (!JkDbGetLineWdth || !JkDbGetLineCol || !JkDbGetLineType || !JkDbSetLineWdth || !JkDbSetLineCol ||
      !JkDbSetLineType || !JkDbCrvDisp)
    return TessErrLog(TESS_ERR_NO_HOOK, "PolylineDebugDisp");
  // Read before the first setter runs, so the settings can be put back at the end.
  const double oldWidth = JkDbGetLineWdth();
  const int oldColour = JkDbGetLineCol(), oldType = JkDbGetLineType();
  int st = JkDbSetLineWdth(width);
  if (st == 0) st = JkDbSetLineCol(static_cast<unsigned char>(colour));
  if (st == 0) st = JkDbSetLineType(static_cast<unsigned char>(lineType));
  // The first failure stops the drawing but still reaches the restoring calls below. Fewer than
  // two points draw nothing.
  for (int i = 0; st == 0 && i + 1 < count; ++i) {
    const double p[3] = {pts[i].x, pts[i].y, pts[i].z}, q[3] = {pts[i + 1].x, pts[i + 1].y, pts[i + 1].z};
    JsNurbCurv* seg = nullptr;
    // The layer's last argument is its point tolerance: 0 takes the default
    // (a tolerance of 1.0 would refuse every segment of unit length).
    st = JkNrbMkCrv(1, 3, p, q, 0.0, &seg);
    if (st == 0) st = JkDbCrvDisp(seg);
    if (st == 0) st = diFlush();
    JkCrvFree(&seg);
  }
  // The results of the restoring calls are dropped, so st still reports the first failure of the
  // drawing.
  JkDbSetLineWdth(oldWidth);
  JkDbSetLineCol(static_cast<unsigned char>(oldColour));
  JkDbSetLineType(static_cast<unsigned char>(oldType));
  return st;
}

namespace {

constexpr double kEvenAim = 0.9;  // the share of the tolerance a span's parts aim at
// At this many parts a span is accepted even if it still misses the tolerance, which ends the
// search.
constexpr int kEvenMaxParts = 4096;

double Dist(const JsPoint& a, const JsPoint& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// The distance of q from the segment a-b.
double SegDist(const JsPoint& q, const JsPoint& a, const JsPoint& b) {
  const JsPoint d{b.x - a.x, b.y - a.y, b.z - a.z};
  const double l2 = d.x * d.x + d.y * d.y + d.z * d.z;
  // A segment of no length is treated as its point a.
  double s = l2 > 0 ? ((q.x - a.x) * d.x + (q.y - a.y) * d.y + (q.z - a.z) * d.z) / l2 : 0.0;
  // Beyond an end the distance is to that end point: with a at 0 and b at 10 on the x axis, q =
  // (13, 4, 0) gives s = 1.3, cut to 1, and a distance of 5.
  s = std::clamp(s, 0.0, 1.0);
  return Dist(q, JsPoint{a.x + s * d.x, a.y + s * d.y, a.z + s * d.z});
}

// How far the chord over [a, b] strays: the curve at the middle parameter
// against the chord's middle, and the curve at the quarters against the chord.
int ChordDev(const JsNurbCurv* crv, const Sample& a, const Sample& b, double* dev) {
  // Comparing the middle points also measures uneven speed: a straight span from 0 to 10 whose
  // middle parameter lands at 4 strays by 1. The quarter points are measured only for their
  // distance from the chord.
  Sample m{}, q1{}, q3{};
  if (int st = Eval(crv, 0.5 * (a.p.t + b.p.t), &m)) return st;
  if (int st = Eval(crv, 0.75 * a.p.t + 0.25 * b.p.t, &q1)) return st;
  if (int st = Eval(crv, 0.25 * a.p.t + 0.75 * b.p.t, &q3)) return st;
  const JsPoint pa = Pt(a.p), pb = Pt(b.p);
  const JsPoint mid{0.5 * (pa.x + pb.x), 0.5 * (pa.y + pb.y), 0.5 * (pa.z + pb.z)};
  *dev = std::max({Dist(Pt(m.p), mid), SegDist(Pt(q1.p), pa, pb), SegDist(Pt(q3.p), pa, pb)});
  return 0;
}

}  // namespace

// Replaces a piece's points by ones at equal parameter steps within each knot span. Only the first
// and last input points are used. On failure the caller's array and count stay as they were.
int CrvPolyEven(const JsNurbCurv* crv, double tol, int* count, JsCrvPolyPnt** pts) {
  if (!crv || !count || !pts || !*pts || *count < 2 || !TolOk(tol))
    return (TessErrLog(TESS_ERR_BAD_ARG, "CrvPolyEven"), 1);
  const JsCrvPolyPnt* in = *pts;
  const double a = in[0].t, b = in[*count - 1].t;
  // The spans: the ends and the distinct knots between them.
  std::vector<double> base{a};
  for (int i = 0; i < crv->kv.nknots; ++i) {
    const double k = crv->kv.knots[i];
    if (k > base.back() + kSeedGap && k < b - kSeedGap) base.push_back(k);
  }
  base.push_back(b);
  std::vector<JsCrvPolyPnt> out;
  Sample s0{};
  if (int st = Eval(crv, a, &s0)) return st;
  out.push_back(s0.p);
  for (size_t s = 0; s + 1 < base.size(); ++s) {
    const double lo = base[s], hi = base[s + 1];
    Sample e0{}, e1{};
    if (int st = Eval(crv, lo, &e0)) return st;
    if (int st = Eval(crv, hi, &e1)) return st;
    double dev = 0.0;
    if (int st = ChordDev(crv, e0, e1, &dev)) return st;
    // The deviation of a smooth span falls about with the square of the number of parts, hence the
    // root. With dev 0.09 and tol 0.01, 0.09 / 0.009 is 10 and its root 3.16, so the search starts
    // at 4 parts.
    int n = dev > tol ? static_cast<int>(std::ceil(std::sqrt(dev / (kEvenAim * tol)))) : 1;
    std::vector<Sample> parts;
    // The estimate is only a start: one part is added at a time until each chord keeps the
    // tolerance.
    for (;; ++n) {
      n = std::min(n, kEvenMaxParts);
      parts.assign(static_cast<size_t>(n) + 1, Sample{});
      double worst = 0.0;
      // The last parameter is hi itself rather than the computed value, so rounding cannot move
      // the span's end off the knot.
      for (int p = 0; p <= n; ++p)
        if (int st = Eval(crv, p == n ? hi : lo + (hi - lo) * p / n, &parts[static_cast<size_t>(p)])) return st;
      for (int p = 0; p < n && !(worst > tol); ++p) {
        double d = 0.0;
        if (int st = ChordDev(crv, parts[static_cast<size_t>(p)], parts[static_cast<size_t>(p) + 1], &d)) return st;
        worst = std::max(worst, d);
      }
      if (!(worst > tol) || n == kEvenMaxParts) break;
    }
    // Part 0 is skipped, because it is the point that ended the span before, or the curve's first
    // point.
    for (int p = 1; p <= n; ++p) out.push_back(parts[static_cast<size_t>(p)].p);
  }
  // The ends as the piece had them.
  out.front() = in[0];
  out.back() = in[*count - 1];
  JsCrvPolyPnt* made = nullptr;
  if (JkMemAlloc(out.size() * sizeof(JsCrvPolyPnt), &made) != 0)
    return (TessErrLog(TESS_ERR_NO_MEMORY, "CrvPolyEven"), kCrvPolyNoMemory);
  std::copy(out.begin(), out.end(), made);
  // The old array goes only now: in points into it and was needed for the end points, and a failed
  // allocation above must leave it to the caller.
  JkMemFree(pts);
  *pts = made;
  *count = static_cast<int>(out.size());
  return 0;
}
