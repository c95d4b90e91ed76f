// Surface evaluation in bulk (JkSrfEvalGrid, JkSrfEvalList) point by point
// against JkSrfEvalGeom, the second partials of the evaluator against
// Bernstein sums and differences of the first, and the failures of the bulk
// entries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "GeomTestUtil.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"

using namespace geomtest;

namespace {

// Clamped knots of degree p over [0, 1] with the interior knots given.
std::vector<double> Clamped(int p, std::vector<double> inner) {
  // The result has 2(p + 1) plus the count of inner knots, and a net over it needs that number
  // less p + 1 control points. Clamped(3, {0.3, 0.3}) gives 4 + 2 + 4 = 10 knots, hence 6 points.
  // The inner knots are copied as given, so the caller passes them in ascending order within (0,
  // 1).
  std::vector<double> k(p + 1, 0.0);
  k.insert(k.end(), inner.begin(), inner.end());
  k.insert(k.end(), p + 1, 1.0);
  return k;
}

// Control points of a net of nu x nv with no symmetry (weights when rational,
// the coordinates stored multiplied by them).
std::vector<double> Net(int nu, int nv, bool rational) {
  // The u index runs fastest: point (i, j) starts at (j * nu + i) * stride, with stride 4 when
  // rational and 3 otherwise. The tests below index the control points by this rule, so the loop
  // order must not change.
  std::vector<double> p;
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      // The remainder runs from 0 to 6, so the weights lie between 0.6 and 1.5 and stay positive.
      // For i = 2, j = 1 it is 11 % 7 = 4, a weight of 1.2.
      const double w = rational ? 0.6 + 0.15 * ((i * 3 + j * 5) % 7) : 1.0;
      const double x = i + 0.2 * std::sin(1.3 * j), y = j + 0.1 * i * i, z = std::sin(0.9 * i) * std::cos(0.6 * j);
      p.insert(p.end(), {x * w, y * w, z * w});
      if (rational) p.push_back(w);
    }
  return p;
}

// Exactly one of the two pointers is meant to be set. A surface in own goes with the case, while
// one in made has to be passed to JkSrfFree by the test that asked for the cases. The unique_ptr
// makes a case movable but not copyable.
struct SrfCase {
  const char* what;
  std::unique_ptr<OwnedSrf> own;  // or
  JsNurbSurf* made;               // a record made by the layer (freed at the end)
  const JsNurbSurf* srf() const { return own ? &own->s : made; }
};

std::vector<SrfCase> Surfaces() {
  std::vector<SrfCase> v;
  // Takes over the raw pointer, so the surfaces built with new below need no delete.
  auto add = [&](const char* what, OwnedSrf* o) { v.push_back({what, std::unique_ptr<OwnedSrf>(o), nullptr}); };
  // The double knot leaves a cubic only C1 at u = 0.3, so the second partials may jump there, and
  // Across samples that very parameter.
  add("bicubic 6 x 5, a double knot in u",
      new OwnedSrf(3, Clamped(3, {0.3, 0.3}), 3, Clamped(3, {0.45}), Net(6, 5, false), 0));
  add("biquintic 8 x 8", new OwnedSrf(5, Clamped(5, {0.2, 0.7}), 5, Clamped(5, {0.5, 0.6}), Net(8, 8, false), 0));
  add("rational degrees 2 and 4",
      new OwnedSrf(2, Clamped(2, {0.25, 0.5, 0.75}), 4, Clamped(4, {0.4}), Net(6, 6, true), 1));
  add("degree 8 by 1 (above the fixed degrees)",
      new OwnedSrf(8, Clamped(8, {}), 1, Clamped(1, {0.5}), Net(9, 3, false), 0));
  v.push_back({"sphere (poles at the ends of v)", nullptr, Sphere(2.0, {1, -1, 0.5})});
  v.push_back({"cylinder (closed in u)", nullptr, Cylinder(1.5, 3.0)});
  return v;
}

// Parameters across [t0, t1]: the ends, the knots' neighbourhood, the inside.
std::vector<double> Across(const JsKnotVec& k) {
  std::vector<double> t;
  // Besides the ends, 0.25, 0.3, 0.45 and 0.5 fall on interior knots of some of the surfaces
  // above, where the choice of knot span matters. Nine values in each direction make 81 points per
  // grid.
  for (double f : {0.0, 0.03, 0.25, 0.3, 0.45, 0.5, 0.61, 0.9, 1.0}) t.push_back(k.t0 + f * (k.t1 - k.t0));
  return t;
}

// The comparison is exact, with no tolerance: a bulk entry has to reach the same doubles as the
// single evaluation. Fields that a lower derivative order does not ask for are compared too, so
// both sides must leave them alike.
void ExpectSame(const JsEvalSurf& a, const JsEvalSurf& b) {
  const JsPoint* pa[7] = {&a.pnt, &a.su, &a.sv, &a.suu, &a.suv, &a.svv, &a.norm};
  const JsPoint* pb[7] = {&b.pnt, &b.su, &b.sv, &b.suu, &b.suv, &b.svv, &b.norm};
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(pa[k]->x, pb[k]->x) << "field " << k;
    EXPECT_EQ(pa[k]->y, pb[k]->y) << "field " << k;
    EXPECT_EQ(pa[k]->z, pb[k]->z) << "field " << k;
  }
  EXPECT_EQ(a.nder, b.nder);
  EXPECT_EQ(a.hasNorm, b.hasNorm);
}

// Compares raw bytes, so padding counts as well and a negative zero would not pass.
bool AllZero(const std::vector<JsEvalSurf>& v) {
  std::vector<unsigned char> zero(v.size() * sizeof(JsEvalSurf), 0);
  return std::memcmp(v.data(), zero.data(), zero.size()) == 0;
}

}  // namespace

TEST(GeomEvalGrid, GridAndListAnswerWhatEachPointAnswers) {
  std::vector<SrfCase> cases = Surfaces();
  for (const SrfCase& c : cases) {
    // A surface made by the layer may come back null, and the lines below read its knot vectors.
    ASSERT_NE(c.srf(), nullptr) << c.what;
    ASSERT_EQ(JkSrfValid(c.srf()), 1) << c.what;
    const std::vector<double> us = Across(c.srf()->uk), vs = Across(c.srf()->vk);
    const int nu = static_cast<int>(us.size()), nv = static_cast<int>(vs.size());
    for (int nder = 0; nder <= 2; ++nder)
      for (int normal = 0; normal <= 1; ++normal) {
        SCOPED_TRACE(testing::Message() << c.what << ", nder " << nder << ", normal " << normal);
        std::vector<JsEvalSurf> grid(nu * nv), list(nu * nv);
        std::vector<JsPoint2> uv;
        // The list is filled with v outside and u inside, the order of the grid's output, so that
        // j * nu + i finds the same point in both results.
        for (int j = 0; j < nv; ++j)
          for (int i = 0; i < nu; ++i) uv.push_back({us[i], vs[j]});
        ASSERT_EQ(JkSrfEvalGrid(c.srf(), us.data(), nu, vs.data(), nv, nder, normal, grid.data()), 0);
        ASSERT_EQ(JkSrfEvalList(c.srf(), uv.data(), nu * nv, nder, normal, list.data()), 0);
        for (int j = 0; j < nv; ++j)
          for (int i = 0; i < nu; ++i) {
            SCOPED_TRACE(testing::Message() << "u " << us[i] << ", v " << vs[j]);
            JsEvalSurf one{};
            ASSERT_EQ(JkSrfEvalGeom(c.srf(), us[i], vs[j], nder, 1, 1, normal, &one), 0);
            ExpectSame(grid[j * nu + i], one);
            ExpectSame(list[j * nu + i], one);
          }
      }
  }
  for (SrfCase& c : cases)
    if (c.made) JkSrfFree(c.made);
}

// Bernstein polynomials of degree 3 and their first two derivatives.
void Bern3(double t, double b[3][4]) {
  // Row k of b holds the k-th derivatives; the signs follow from ds/dt = -1. At t = 0.5 the rows
  // are (1/8, 3/8, 3/8, 1/8), (-0.75, -0.75, 0.75, 0.75) and (3, -3, -3, 3), which sum to 1, 0 and
  // 0 as they must.
  const double s = 1 - t;
  const double v[4] = {s * s * s, 3 * t * s * s, 3 * t * t * s, t * t * t};
  const double d[4] = {-3 * s * s, 3 * s * s - 6 * t * s, 6 * t * s - 3 * t * t, 3 * t * t};
  const double dd[4] = {6 * s, -12 * s + 6 * t, 6 * s - 12 * t, 6 * t};
  for (int i = 0; i < 4; ++i) {
    b[0][i] = v[i];
    b[1][i] = d[i];
    b[2][i] = dd[i];
  }
}

TEST(GeomEvalGrid, SecondPartialsOfABezierPatchAreItsBernsteinSums) {
  // Without interior knots the B-spline basis is the Bernstein basis, so the expected values need
  // nothing from the evaluator. The net is not rational, so no quotient rule enters.
  OwnedSrf o(3, Clamped(3, {}), 3, Clamped(3, {}), Net(4, 4, false), 0);
  // (derivative order in u, in v) of each field: S, Su, Sv, Suu, Suv, Svv.
  const int order[6][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}, {0, 2}};
  for (double u : {0.0, 0.125, 0.5, 0.77, 1.0})
    for (double v : {0.0, 0.31, 0.6, 1.0}) {
      SCOPED_TRACE(testing::Message() << "u " << u << ", v " << v);
      JsEvalSurf e{};
      ASSERT_EQ(JkSrfEvalGeom(&o.s, u, v, 2, 1, 1, 0, &e), 0);
      const JsPoint* got[6] = {&e.pnt, &e.su, &e.sv, &e.suu, &e.suv, &e.svv};
      double bu[3][4], bv[3][4];
      Bern3(u, bu);
      Bern3(v, bv);
      for (int f = 0; f < 6; ++f) {
        double want[3] = {0, 0, 0};
        // For Suu, for example, order[f] is {2, 0}: second derivatives in u times plain values in
        // v, summed over the 16 control points.
        for (int j = 0; j < 4; ++j)
          for (int i = 0; i < 4; ++i)
            for (int m = 0; m < 3; ++m) want[m] += bu[order[f][0]][i] * bv[order[f][1]][j] * o.cps[(j * 4 + i) * 3 + m];
        EXPECT_NEAR(got[f]->x, want[0], 1e-12) << "field " << f;
        EXPECT_NEAR(got[f]->y, want[1], 1e-12) << "field " << f;
        EXPECT_NEAR(got[f]->z, want[2], 1e-12) << "field " << f;
      }
    }
}

TEST(GeomEvalGrid, SecondPartialsAreTheDifferencesOfTheFirst) {
  // Central differences of Su and Sv with step h agree with the second
  // partials to O(h^2) (h = 1e-5 here: well below 1e-6 relative).
  std::vector<SrfCase> cases = Surfaces();
  for (const SrfCase& c : cases) {
    const JsNurbSurf* s = c.srf();
    const double h = 1e-5;
    // The fractions keep clear of the interior knots of the nets built above (the closest is 0.44
    // to the v knot 0.45, against a step of 1e-5). A difference taken across a knot would mix two
    // polynomial pieces. They also keep u ± h and v ± h inside the interval.
    for (double fu : {0.11, 0.37, 0.52, 0.86})
      for (double fv : {0.21, 0.44, 0.73}) {
        const double u = s->uk.t0 + fu * (s->uk.t1 - s->uk.t0), v = s->vk.t0 + fv * (s->vk.t1 - s->vk.t0);
        SCOPED_TRACE(testing::Message() << c.what << ", u " << u << ", v " << v);
        JsEvalSurf e{}, up{}, um{}, vp{}, vm{};
        ASSERT_EQ(JkSrfEvalGeom(s, u, v, 2, 1, 1, 0, &e), 0);
        ASSERT_EQ(JkSrfEvalGeom(s, u + h, v, 1, 1, 1, 0, &up), 0);
        ASSERT_EQ(JkSrfEvalGeom(s, u - h, v, 1, 1, 1, 0, &um), 0);
        ASSERT_EQ(JkSrfEvalGeom(s, u, v + h, 1, 1, 1, 0, &vp), 0);
        ASSERT_EQ(JkSrfEvalGeom(s, u, v - h, 1, 1, 1, 0, &vm), 0);
        // The leading 1 keeps the tolerance at 1e-6 or more where the second partials vanish;
        // partials whose magnitudes add up to 99 give 1e-4.
        const double big = 1 + std::fabs(e.suu.x) + std::fabs(e.suu.y) + std::fabs(e.suu.z) + std::fabs(e.svv.x) +
                           std::fabs(e.svv.y) + std::fabs(e.svv.z) + std::fabs(e.suv.x) + std::fabs(e.suv.y) +
                           std::fabs(e.suv.z);
        const double tol = 1e-6 * big;
        EXPECT_NEAR(e.suu.x, (up.su.x - um.su.x) / (2 * h), tol);
        EXPECT_NEAR(e.suu.z, (up.su.z - um.su.z) / (2 * h), tol);
        EXPECT_NEAR(e.svv.y, (vp.sv.y - vm.sv.y) / (2 * h), tol);
        EXPECT_NEAR(e.svv.z, (vp.sv.z - vm.sv.z) / (2 * h), tol);
        // The mixed partial is checked from both sides: Su differenced along v, then Sv along u.
        EXPECT_NEAR(e.suv.x, (vp.su.x - vm.su.x) / (2 * h), tol);
        EXPECT_NEAR(e.suv.z, (up.sv.z - um.sv.z) / (2 * h), tol);
      }
  }
  for (SrfCase& c : cases)
    if (c.made) JkSrfFree(c.made);
}

TEST(GeomEvalGrid, BadArgumentsFailAndLeaveTheOutputZero) {
  OwnedSrf o(3, Clamped(3, {0.5}), 3, Clamped(3, {}), Net(5, 4, false), 0);
  const double us[3] = {0.1, 0.5, 0.9}, vs[2] = {0.2, 0.8};
  const double beyond[2] = {0.2, 1.5};
  const double nan[2] = {0.2, std::numeric_limits<double>::quiet_NaN()};
  struct Bad {
    const char* what;
    const JsNurbSurf* srf;
    const double* vs;
    int nder;
  };
  // A shallow copy: it shares the knot and point arrays with o, and only its own degree field
  // changes, so o.s stays usable for the other cases.
  JsNurbSurf broken = o.s;
  broken.uk.degree = 0;  // no record of degree 0
  const Bad bad[] = {
      {"no surface", nullptr, vs, 1},
      {"no v parameters", &o.s, nullptr, 1},
      {"derivative order 3", &o.s, vs, 3},
      {"derivative order -1", &o.s, vs, -1},
      {"a record refused", &broken, vs, 1},
      {"a parameter beyond the interval", &o.s, beyond, 1},
      {"a parameter that is not a number", &o.s, nan, 0},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    std::vector<JsEvalSurf> out(6);
    // The pattern is not zero, so the zeros found afterwards can only have been written by the
    // call.
    std::memset(static_cast<void*>(out.data()), 0x5a, out.size() * sizeof(JsEvalSurf));
    EXPECT_EQ(JkSrfEvalGrid(b.srf, us, 3, b.vs, 2, b.nder, 0, out.data()), 1);
    EXPECT_TRUE(AllZero(out));
    // In the two parameter cases the first pair is good and only the second is bad, yet the whole
    // output must be zero. Without v parameters the pairs are mere fillers and a null list is
    // passed instead.
    const JsPoint2 uv[2] = {{us[0], b.vs ? b.vs[0] : 0.0}, {us[1], b.vs ? b.vs[1] : 0.0}};
    std::vector<JsEvalSurf> lout(2);
    std::memset(static_cast<void*>(lout.data()), 0x5a, lout.size() * sizeof(JsEvalSurf));
    EXPECT_EQ(JkSrfEvalList(b.srf, b.vs ? uv : nullptr, 2, b.nder, 0, lout.data()), 1);
    EXPECT_TRUE(AllZero(lout));
  }
  // Counts below 1 and a null output are refused (nothing to zero).
  JsEvalSurf one{};
  EXPECT_EQ(JkSrfEvalGrid(&o.s, us, 0, vs, 2, 1, 0, &one), 1);
  EXPECT_EQ(JkSrfEvalGrid(&o.s, us, 3, vs, -1, 1, 0, &one), 1);
  EXPECT_EQ(JkSrfEvalGrid(&o.s, us, 3, vs, 2, 1, 0, nullptr), 1);
  EXPECT_EQ(JkSrfEvalList(&o.s, nullptr, 0, 1, 0, &one), 1);
  EXPECT_EQ(JkSrfEvalList(&o.s, nullptr, 1, 1, 0, nullptr), 1);
}

TEST(GeomEvalGrid, ValuesEditedInPlaceAreSeenByTheBulkEntries) {
  OwnedSrf o(2, Clamped(2, {0.5}), 2, Clamped(2, {}), Net(4, 3, true), 1);
  // With u knots 0, 0, 0, 0.5, 1, 1, 1, u = 0.2 uses control columns 0 to 2 and u = 0.7 columns 1
  // to 3, so together they reach every column.
  const double us[2] = {0.2, 0.7}, vs[2] = {0.3, 0.6};
  std::vector<JsEvalSurf> good(4), out(4);
  // This success comes before the edits on purpose: an entry that remembered the record as valid
  // would miss them and fail the loop below.
  ASSERT_EQ(JkSrfEvalGrid(&o.s, us, 2, vs, 2, 2, 1, good.data()), 0);
  // Every value the grid reads (u spans 2 and 3 both, all of v): a zero
  // weight, a NaN point, a knot run backwards.
  struct Edit {
    const char* what;
    double* slot;
    double value;
  };
  // Slots follow Net's layout with stride 4, the weight last: (1 * 4 + 2) * 4 + 3 = 27 is the
  // weight of point i = 2, j = 1. The slot u[3] is the single interior knot 0.5, and -0.5 puts it
  // below the 0 before it.
  const Edit edits[] = {
      {"zero weight", &o.cps[(1 * 4 + 2) * 4 + 3], 0.0},
      {"negative weight", &o.cps[(2 * 4 + 0) * 4 + 3], -0.5},
      {"NaN control point", &o.cps[(0 * 4 + 3) * 4 + 1], std::numeric_limits<double>::quiet_NaN()},
      {"u knot run backwards", &o.u[3], -0.5},
      {"NaN v knot", &o.v[2], std::numeric_limits<double>::quiet_NaN()},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    const double saved = *e.slot;
    *e.slot = e.value;
    EXPECT_EQ(JkSrfEvalGrid(&o.s, us, 2, vs, 2, 2, 1, out.data()), 1);
    EXPECT_TRUE(AllZero(out));
    *e.slot = saved;
    // With the value restored, the results must equal the first ones exactly, so a refusal may
    // leave no trace; it also gives the next edit a sound record to start from.
    ASSERT_EQ(JkSrfEvalGrid(&o.s, us, 2, vs, 2, 2, 1, out.data()), 0);
    for (int k = 0; k < 4; ++k) ExpectSame(out[k], good[k]);
  }
}
