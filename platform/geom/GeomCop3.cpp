// The polyline of a display record stream: items walked by their lengths,
// lines and chords gathered into one polyline.
#include "geom/GeomCop3.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomFail.h"
#include "geom/GeomTol.h"
#include "geom/GeomVec.h"

using namespace geomk;

namespace {

// Chords of an arc are capped so that a tolerance far below the radius
// cannot ask for a polyline no display could use.
constexpr int kMaxChords = 100000;

// Reads the stream one value at a time, refusing to run past its end.
class Reader {
 public:
  Reader(const float* s, int n) : s_(s), n_(n) {}
  bool has(long long k) const { return k >= 0 && at_ + k <= n_; }
  int pos() const { return static_cast<int>(at_); }
  void skip(long long k) { at_ += k; }
  float value(long long i) const { return s_[at_ + i]; }
  // A whole, non-negative count at offset i of the current position.
  bool count(long long i, long long* out) const {
    if (!has(i + 1)) return false;
    const float v = value(i);
    if (!std::isfinite(v) || v < 0.0f || v != std::floor(v) || v > 1e9f) return false;
    *out = static_cast<long long>(v);
    return true;
  }
  JsPoint point(long long i) const { return {value(i), value(i + 1), value(i + 2)}; }

 private:
  const float* s_;
  long long n_;
  long long at_ = 0;
};

// The number of values an item of kind has after its kind word, read at the
// reader's position (just after the kind); -1 when its counts are bad.
long long ItemLen(int kind, const Reader& r) {
  long long n = 0, a = 0, b = 0;
  switch (kind) {
    case 2: return 6;
    case 3:
    case 22: return r.count(0, &n) ? 7 + 3 * n : -1;
    case 5:
    case 20: return 13;
    case 6: return 15;
    case 10: return r.count(0, &n) ? 1 + 3 * n : -1;
    case 11: return 1;
    case 12:
    case 14: return 3;
    case 13: return 6;
    case 15: return 7;
    case 16: return r.count(3, &n) ? 4 + n : -1;
    case 17: return 10;
    case 18: return 12;
    case 21: return 21;
    case 23: return r.count(1, &a) && r.count(2, &b) ? 10 + 4 * a + 4 * b : -1;
    case 24: return r.count(0, &n) ? 9 + 6 * n : -1;
    case 25: return r.count(0, &n) ? 10 + 3 * n : -1;
    case 26: return 5;
    case 27: {
      if (!r.count(4, &n)) return -1;
      long long len = 6 + 6 * n, s = 0;
      if (!r.count(5 + 6 * n, &s)) return -1;
      for (long long k = 0; k < s; ++k) {
        long long m = 0;
        if (!r.count(len + 1, &m)) return -1;
        len += 2 + m;
      }
      return len;
    }
    default: return 0;  // kinds without values, and kinds no reader knows
  }
}

struct Pline {
  std::vector<JsPoint> pts;
  std::vector<double> params;
  double tol = 0.0;
  void add(const JsPoint& p, double t, bool first) {
    // The shared point keeps the parameter of the item it ends.
    if (first && !pts.empty() && dist(pts.back(), p) <= JgTolPoint) return;
    pts.push_back(p);
    params.push_back(t);
  }
  // Points of a run, their parameters the fractions of its length.
  void addRun(const std::vector<JsPoint>& run) {
    double total = 0.0;
    for (size_t i = 1; i < run.size(); ++i) total += dist(run[i - 1], run[i]);
    double along = 0.0;
    for (size_t i = 0; i < run.size(); ++i) {
      if (i > 0) along += dist(run[i - 1], run[i]);
      add(run[i], total > 0.0 ? along / total : (run.size() > 1 ? static_cast<double>(i) / (run.size() - 1) : 0.0),
          i == 0);
    }
  }
};

// A circle (sweep 2 pi from angle 0) or an arc on its frame: x axis, y axis,
// z axis, origin, radius (values 0 to 12), then start and end angles.
void AddConic(const Reader& r, bool arc, double tol, Pline& pl) {
  const JsPoint x = r.point(0), y = r.point(3), o = r.point(9);
  const double rad = std::fabs(static_cast<double>(r.value(12)));
  double a0 = 0.0, sweep = 2.0 * M_PI;
  if (arc) {
    a0 = r.value(13);
    sweep = static_cast<double>(r.value(14)) - a0;
    if (sweep < 0.0) sweep += 2.0 * M_PI;
  }
  int n = arc ? 1 : 4;
  if (rad > tol) {
    const double step = 2.0 * std::acos(1.0 - tol / rad);
    n = std::max(n, static_cast<int>(std::min<double>(kMaxChords, std::ceil(sweep / step))));
  }
  pl.tol = std::max(pl.tol, rad * (1.0 - std::cos(sweep / (2.0 * n))));
  for (int i = 0; i <= n; ++i) {
    const double f = static_cast<double>(i) / n, a = a0 + sweep * f;
    pl.add(o + rad * std::cos(a) * x + rad * std::sin(a) * y, f, i == 0);
  }
}

// An approximated curve: tolerance, a, b, level, box, then a and b vertices
// of x, y, z, t.
void AddCurve(const Reader& r, double tol, Pline& pl) {
  const double own = std::fabs(static_cast<double>(r.value(0)));
  const long long a = static_cast<long long>(r.value(1)), b = static_cast<long long>(r.value(2));
  const double coarse = std::ldexp(own, static_cast<int>(std::clamp(r.value(3), 0.0f, 30.0f)));
  const bool useCoarse = b >= 2 && coarse <= tol;
  const long long first = useCoarse ? 10 + 4 * a : 10, n = useCoarse ? b : a;
  pl.tol = std::max(pl.tol, useCoarse ? coarse : own);
  for (long long i = 0; i < n; ++i) {
    const long long v = first + 4 * i;
    pl.add(r.point(v), r.value(v + 3), i == 0);
  }
}

// One item's lines added to pl; false when the kind draws no line.
bool AddItem(int kind, const Reader& r, double tol, Pline& pl) {
  switch (kind) {
    case 2: pl.addRun({r.point(0), r.point(3)}); return true;
    case 3: {
      const long long n = static_cast<long long>(r.value(0));
      if (n < 2) return false;  // a one-point polyline is a point
      std::vector<JsPoint> run;
      for (long long i = 0; i < n; ++i) run.push_back(r.point(7 + 3 * i));
      pl.addRun(run);
      return true;
    }
    case 5:
    case 20: AddConic(r, false, tol, pl); return true;
    case 6: AddConic(r, true, tol, pl); return true;
    case 23: AddCurve(r, tol, pl); return true;
    default: return false;
  }
}

// Walks the items of a stream of nFloats values, each item's reader at its
// values handed to item(kind, reader); a count or item that runs past the
// end is logged under op (1).
template <class F>
int Walk(const Op& op, const float* stream, int nFloats, F&& item) {
  if (nFloats < 1) return op.fail(kGeomCount, nFloats);
  Reader r(stream, nFloats);
  long long items = 0;
  if (!r.count(0, &items)) return op.fail(kGeomCount, 0);
  r.skip(1);
  for (long long k = 0; k < items; ++k) {
    if (!r.has(1)) return op.fail(kGeomCount, r.pos());
    const float kf = r.value(0);
    const int kind = std::isfinite(kf) && std::fabs(kf) < 1e6f ? static_cast<int>(kf) : -1;
    r.skip(1);
    const long long len = ItemLen(kind, r);
    if (len < 0 || !r.has(len)) return op.fail(kGeomCount, r.pos());
    item(kind, r);
    r.skip(len);
  }
  return 0;
}

bool Finite(const JsPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

long long JkCop3ItemLen(int kind, const float* item, long long left) {
  if (!item || left < 0) return -1;
  // The reader's position is just after the kind word: item[0] is the
  // item's first value.
  const Reader r(item, static_cast<int>(std::min<long long>(left, 0x7fffffff)));
  const long long len = ItemLen(kind, r);
  return len >= 0 && r.has(len) ? len : -1;
}

int JkCop3InqPline(const float* stream, double tol, int nFloats, int* count, JsPoint** pts, double** params,
                   double* plTol) {
  return Op("JkCop3InqPline", Out::made(pts, count), Out::made(params, count), Out(plTol))
      .run([&](const Op& op) -> int {
        if (!op.given(stream) || !op.out(count, pts, params, plTol) || !op.tol(tol)) return 1;
        Pline pl;
        if (Walk(op, stream, nFloats, [&](int kind, const Reader& r) { AddItem(kind, r, tol, pl); }) != 0) return 1;
        JsPoint* p = nullptr;
        double* t = nullptr;
        const size_t n = pl.pts.size();
        if (n > 0) {
          if (JkMemAlloc(sizeof(JsPoint) * n, &p) != 0 || JkMemAlloc(sizeof(double) * n, &t) != 0) {
            if (p) JkMemFree(&p);
            return op.fail(kGeomNoMem);
          }
          std::copy(pl.pts.begin(), pl.pts.end(), p);
          std::copy(pl.params.begin(), pl.params.end(), t);
        }
        *count = static_cast<int>(n);
        *pts = p;
        *params = t;
        *plTol = pl.tol;
        return 0;
      });
}

int JkCop3GetPlineList(const float* stream, double tol, int nFloats, int* nLines, int** counts, JsPoint*** lines) {
  return Op("JkCop3GetPlineList", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(stream) || !op.out(nLines, counts, lines) || !op.tol(tol)) return 1;
    std::vector<Pline> out;
    const int st = Walk(op, stream, nFloats, [&](int kind, const Reader& r) {
      Pline one;
      if (!AddItem(kind, r, tol, one) || one.pts.empty()) return;
      // An item that starts where the last polyline ends continues it.
      if (!out.empty() && dist(out.back().pts.back(), one.pts.front()) <= JgTolPoint) {
        out.back().pts.insert(out.back().pts.end(), one.pts.begin() + 1, one.pts.end());
        return;
      }
      out.push_back(std::move(one));
    });
    if (st != 0) return 1;
    for (const Pline& pl : out)
      for (const JsPoint& p : pl.pts)
        if (!Finite(p)) return op.fail(kGeomNonFinite);
    const int n = static_cast<int>(out.size());
    int* c = nullptr;
    JsPoint** l = nullptr;
    if (n > 0) {
      if (JkMemAlloc(sizeof(int) * static_cast<size_t>(n), &c) != 0) return op.fail(kGeomNoMem);
      if (JkMemAlloc(sizeof(JsPoint*) * static_cast<size_t>(n), &l) != 0) {
        JkMemFree(&c);
        return op.fail(kGeomNoMem);
      }
      for (int i = 0; i < n; ++i) l[i] = nullptr;
      for (int i = 0; i < n; ++i) {
        c[i] = static_cast<int>(out[i].pts.size());
        if (JkMemAlloc(sizeof(JsPoint) * out[i].pts.size(), &l[i]) != 0) {
          for (int k = 0; k < i; ++k) JkMemFree(&l[k]);
          JkMemFree(&l);
          JkMemFree(&c);
          return op.fail(kGeomNoMem);
        }
        std::copy(out[i].pts.begin(), out[i].pts.end(), l[i]);
      }
    }
    *nLines = n;
    *counts = c;
    *lines = l;
    return 0;
  });
}
