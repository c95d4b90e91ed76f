// The seeded differential table of evaluation and knot edits: random curves
// (degrees 1 to 7, rational and not, 2D and 3D, repeated and close interior
// knots, unclamped, periodic and closed-looking ones) against oracles
// computed here: a plain de Boor evaluator, the knot multiplicities the edit
// must give, and the curve itself, which no edit may move.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "GeomRandomRecords.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomSplit.h"

using namespace geomrand;
using geomtest::Dist;
using geomtest::OwnedCrv;
using geomtest::Pt;

namespace {

constexpr std::uint64_t kSeed = 19;
constexpr int kCurves = 1500;

struct Sample {
  CrvShape shape;
  OwnedCrv crv;
};

// The table's curves, the same on every run.
const std::vector<Sample>& Curves() {
  static const std::vector<Sample> all = [] {
    std::vector<Sample> v;
    Rng r(kSeed);
    while (static_cast<int>(v.size()) < kCurves) {
      CrvShape s = RandomShape(r);
      OwnedCrv c = RandomCurve(r, s);
      if (JkCrvValid(&c.c)) v.push_back(Sample{s, c});
    }
    return v;
  }();
  return all;
}

// The size of the control polygon: what the curve's distances are measured
// against.
double Size(const JsNurbCurv* c) {
  double best = 0.0;
  for (int i = 0; i < c->ncp; ++i) best = std::max(best, Dist(Pt(c, c->kv.t0), CpPoint(c, i)));
  return std::max(best, 1e-300);
}

// Distinct interior knots with their multiplicities.
std::vector<std::pair<double, int>> Mults(const JsNurbCurv* c) {
  std::vector<std::pair<double, int>> m;
  for (int i = c->kv.degree + 1; i < c->ncp; ++i) {
    double k = c->kv.knots[i];
    if (!m.empty() && m.back().first == k)
      ++m.back().second;
    else
      m.push_back({k, 1});
  }
  return m;
}

std::string Describe(int i, const CrvShape& s) {
  char b[160];
  std::snprintf(b, sizeof b, "curve %d: degree %d, %dD, rational %d, repeated %d, close %d, unclamped %d, periodic %d",
                i, s.deg, s.dim, s.rational, s.repeated, s.closeKnots, s.unclamped, s.periodic);
  return b;
}

}  // namespace

// Point and derivatives 1 to 3 against the reference, at random parameters,
// just beside knots and on knots from either side: within 1e-9 of the
// derivative's size (its own length, or the polygon's size over the domain's
// length to the power k, whichever is larger).
TEST(GeomSeededEdit, EvaluationMatchesThePlainReference) {
  Rng r(kSeed + 1);
  int bad = 0;
  const auto& all = Curves();
  for (size_t ci = 0; ci < all.size(); ++ci) {
    const JsNurbCurv& c = all[ci].crv.c;
    const RefCurve ref(c);
    const double L = c.kv.t1 - c.kv.t0, size = Size(&c);
    for (int k = 0; k < 40; ++k) {
      double t = r.uni(c.kv.t0, c.kv.t1);
      int side = 1;
      if (k % 3 == 0) {
        double knot = c.kv.knots[r.range(c.kv.degree, c.ncp)];
        t = std::clamp(knot + (r.chance(0.5) ? 1 : -1) * std::pow(10.0, r.uni(-14, -4)) * L, c.kv.t0, c.kv.t1);
      } else if (k % 5 == 1) {
        t = c.kv.knots[r.range(c.kv.degree, c.ncp)];
        side = r.range(0, 1);
      }
      JsEvalCurv e{};
      ASSERT_EQ(JkCrvEvalGeom(&c, t, 3, side, &e), 0) << Describe(ci, all[ci].shape);
      JsPoint o[4];
      ref.Eval(t, 3, o, side == 0 && t > c.kv.t0);
      const JsPoint got[4] = {e.pnt, e.deriv[0], e.deriv[1], e.deriv[2]};
      for (int d = 0; d < 4; ++d) {
        const double scale = std::max(Dist(o[d], JsPoint{0, 0, 0}), size / std::pow(L, d));
        if (Dist(got[d], o[d]) > 1e-9 * scale && bad++ < 5)
          ADD_FAILURE() << Describe(ci, all[ci].shape) << " t " << t << " derivative " << d << " off by "
                        << Dist(got[d], o[d]) / scale;
      }
    }
  }
  EXPECT_EQ(bad, 0);
}

// Knot insertion: a value within 1e-12 (relative) of a knot raises that
// knot; p + 1 copies of a new interior knot are refused; the knot vector
// stays one the layer's checks accept and the curve does not move.
TEST(GeomSeededEdit, KnotInsertionLeavesValidRecords) {
  Rng r(kSeed + 2);
  int invalid = 0, moved = 0, accepted = 0, nearDone = 0;
  const auto& all = Curves();
  for (size_t ci = 0; ci < all.size(); ++ci) {
    const JsNurbCurv& c = all[ci].crv.c;
    const int p = c.kv.degree;
    const double tol = 1e-12 * Size(&c);
    // Beside an existing knot of the domain.
    {
      JsNurbCurv* d = JkCrvCpy(&c);
      const double knot = c.kv.knots[r.range(p, c.ncp)];
      const double t = std::clamp(
          knot + (r.chance(0.5) ? 1 : -1) * std::pow(10.0, r.uni(-15, -12)) * (1 + std::fabs(knot)), c.kv.t0, c.kv.t1);
      const double rec[2] = {t, 1};
      if (JkNrbModGeom(d, 1, rec) == 0) {
        ++nearDone;
        if ((!JkCrvValid(d) || !JkKnotValid(d)) && invalid++ < 5) ADD_FAILURE() << Describe(ci, all[ci].shape);
        if (geomtest::MaxDev(&c, d, 200) > tol) ++moved;
      }
      JkCrvFree(d);
    }
    // p + 1 copies of a new knot inside the domain.
    {
      JsNurbCurv* d = JkCrvCpy(&c);
      const double rec[2] = {r.uni(c.kv.t0 + 0.01 * (c.kv.t1 - c.kv.t0), c.kv.t1 - 0.01 * (c.kv.t1 - c.kv.t0)),
                             double(p + 1)};
      if (JkNrbModGeom(d, 1, rec) == 0 && accepted++ < 5) ADD_FAILURE() << Describe(ci, all[ci].shape);
      JkCrvFree(d);
    }
  }
  EXPECT_EQ(invalid, 0);
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(accepted, 0);
  // Most of those insertions land beside an interior knot, which takes them.
  EXPECT_GT(nearDone, kCurves / 2);
}

// Degree elevation by 1, 2 and 3: each interior multiplicity grows by
// exactly the elevation, the curve stays where it was and the record valid.
TEST(GeomSeededEdit, DegreeElevationRaisesEveryMultiplicityByTheElevation) {
  int bad = 0, failed = 0;
  const auto& all = Curves();
  for (size_t ci = 0; ci < all.size(); ++ci) {
    const JsNurbCurv& c = all[ci].crv.c;
    for (int by = 1; by <= 3; ++by) {
      JsNurbCurv* d = JkCrvCpy(&c);
      const double rec[1] = {double(by)};
      if (JkNrbModGeom(d, 2, rec) != 0) {
        ++failed;
      } else {
        const auto a = Mults(&c), b = Mults(d);
        bool ok = a.size() == b.size() && d->kv.degree == c.kv.degree + by && JkCrvValid(d) && JkKnotValid(d) &&
                  geomtest::MaxDev(&c, d, 200) <= 1e-11 * Size(&c);
        for (size_t i = 0; ok && i < a.size(); ++i) ok = b[i].first == a[i].first && b[i].second == a[i].second + by;
        if (!ok && bad++ < 5)
          ADD_FAILURE() << Describe(ci, all[ci].shape) << " by " << by << ": off by " << geomtest::MaxDev(&c, d, 200)
                        << ", " << a.size() << " interior knots before, " << b.size() << " after";
      }
      JkCrvFree(d);
    }
  }
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(bad, 0);
}

// Sub-curves of closed curves through the seam, ends anywhere, including
// within a hair of the seam and near-full loops: the piece runs along the
// curve (within the closure gap, which the joint halves) and is refused only
// when it is empty.
TEST(GeomSeededEdit, SubCurvesThroughTheSeamStayOnTheCurve) {
  Rng r(kSeed + 4);
  int off = 0, failed = 0, cases = 0;
  const auto& all = Curves();
  for (size_t ci = 0; ci < all.size(); ++ci) {
    const JsNurbCurv& c = all[ci].crv.c;
    if (!c.kv.closed) continue;
    const double S = c.kv.t0, T = c.kv.t1;
    for (int kind = 0; kind < 4; ++kind) {
      double t0 = r.uni(S, T), t1 = r.uni(S, T);
      if (t0 < t1) std::swap(t0, t1);
      const double hair = std::pow(10.0, r.uni(-12, -3)) * (T - S);
      if (kind == 1) t0 = T - hair;
      if (kind == 2) t1 = S + hair;
      if (kind == 3) t0 = std::min(T, t1 + hair);
      if (!(t0 > t1)) continue;
      ++cases;
      JsNurbCurv* sub = nullptr;
      if (ExtractSubCurve(&c, t0, t1, &sub) != 0) {
        if (failed++ < 5) ADD_FAILURE() << Describe(ci, all[ci].shape) << " [" << t0 << ", " << t1 << "] refused";
        continue;
      }
      double w = 0;
      for (int i = 0; i <= 200; ++i) {
        const double u = sub->kv.t0 + (sub->kv.t1 - sub->kv.t0) * i / 200.0;
        const double t = u <= T ? u : u - (T - S);
        w = std::max(w, Dist(Pt(sub, u), Pt(&c, std::clamp(t, S, T))));
      }
      const double gap = Dist(Pt(&c, S), Pt(&c, T));
      if (w > gap + 1e-10 * Size(&c) && off++ < 5)
        ADD_FAILURE() << Describe(ci, all[ci].shape) << " [" << t0 << ", " << t1 << "] off by " << w;
      JkCrvFree(sub);
    }
  }
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(off, 0);
  EXPECT_GT(cases, 400);
}
