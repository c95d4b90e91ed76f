// Arc-length tables: the length at a parameter, the parameter at a length,
// and the refusals of arguments outside the curve.
#include <gtest/gtest.h>

#include "geom/GeomArcLenTab.h"
#include "geom/GeomBox.h"
#include "geom/GeomLength.h"
#include "GeomTestUtil.h"

using namespace geomtest;

namespace {
struct Tab {
  JsArcLenTab* t = nullptr;
  // Runs on every way out of a test, including the early return of a failed ASSERT.
  ~Tab() { PurgeTsTable(&t); }
};
}  // namespace

TEST(GeomArcLenTab, LineLengthsAndParametersAreExact) {
  const double a[3] = {0, 0, 0}, b[3] = {3, 4, 0};
  JsNurbCurv* line = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 3, a, b, 0.0, &line), 0);
  Tab tab;
  ASSERT_EQ(JkCrvArcLenTab(line, &tab.t), 0);
  EXPECT_EQ(tab.t->n, kArcLenTabSplit + 1);  // one span cut in pieces
  // The lengths are cumulative, so the last entry is the whole length: sqrt(9 + 16) = 5.
  EXPECT_NEAR(tab.t->len[tab.t->n - 1], 5.0, 1e-13);
  struct Case {
    double t, len;
  } cases[] = {{0.0, 0.0}, {0.3, 1.5}, {0.5, 2.5}, {0.9, 4.5}, {1.0, 5.0}};
  // A line's length grows evenly, so t = 0.3 gives 0.3 * 5 = 1.5. Both ends are included, and each
  // pair is checked in both directions.
  for (const Case& c : cases) {
    double len = -1.0, t = -1.0;
    ASSERT_EQ(CvLenFromParam(tab.t, c.t, &len), 0) << c.t;
    EXPECT_NEAR(len, c.len, 1e-12) << c.t;
    ASSERT_EQ(ParmFrCvLnNewtn(tab.t, c.len, 1e-12, &t), 0) << c.len;
    EXPECT_NEAR(t, c.t, 1e-12) << c.len;
  }
  JkCrvFree(line);
}

TEST(GeomArcLenTab, CircleParameterAtLengthRoundTrips) {
  JsNurbCurv* circle = Circle3(2.0);
  Tab tab;
  ASSERT_EQ(JkCrvArcLenTab(circle, &tab.t), 0);
  // The circumference 2 * pi * 2, about 12.57, so the lengths tried below all lie on the curve.
  EXPECT_NEAR(tab.t->len[tab.t->n - 1], 4 * kPi, 1e-11);
  for (double len : {0.1, 1.0, kPi, 7.5, 12.0}) {
    double t = 0.0, back = 0.0;
    ASSERT_EQ(ParmFrCvLnNewtn(tab.t, len, 1e-10, &t), 0) << len;
    ASSERT_EQ(CvLenFromParam(tab.t, t, &back), 0) << len;
    EXPECT_NEAR(back, len, 1e-10) << len;
    double direct = 0.0;
    // A second measurement that does not use the table: an error in the table could cancel out in
    // the round trip alone.
    ASSERT_EQ(JkCrvArcLen(circle, circle->kv.t0, t, &direct), 0);
    EXPECT_NEAR(direct, len, 1e-10) << len;
  }
  JkCrvFree(circle);
}

TEST(GeomArcLenTab, ArgumentsOutsideTheCurveAreRefused) {
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
  JsNurbCurv* line = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 3, a, b, 0.0, &line), 0);
  Tab tab;
  // Any non-null value will do; it is never followed and only shows that the refusal resets the
  // output.
  JsArcLenTab* none = reinterpret_cast<JsArcLenTab*>(&tab);
  EXPECT_EQ(JkCrvArcLenTab(nullptr, &none), 1);
  EXPECT_EQ(none, nullptr);
  ASSERT_EQ(JkCrvArcLenTab(line, &tab.t), 0);
  double out = 7.0;
  EXPECT_EQ(CvLenFromParam(tab.t, 1.5, &out), 1);
  EXPECT_EQ(CvLenFromParam(tab.t, -0.5, &out), 1);
  // The line is 1 long, so 1.5 is past its end; the next call fails for its tolerance of 0.
  EXPECT_EQ(ParmFrCvLnNewtn(tab.t, 1.5, 1e-9, &out), 1);
  EXPECT_EQ(ParmFrCvLnNewtn(tab.t, 0.5, 0.0, &out), 1);
  EXPECT_EQ(ParmFrCvLnNewtn(nullptr, 0.5, 1e-9, &out), 1);
  // None of the refusals above may touch the output.
  EXPECT_EQ(out, 7.0);
  JkCrvFree(line);
}

TEST(GeomBox, GrowPntWidensAnEmptyBoxToThePoints) {
  double box[4];
  ASSERT_EQ(JkBndBoxInit(2, box), 0);
  const double p[2] = {1.0, -2.0}, q[2] = {-3.0, 5.0};
  ASSERT_EQ(JkBndBoxGrowPnt(2, box, p), 0);
  // The box holds the low and high value of each axis in turn. The first point must replace both
  // limits of the empty box.
  EXPECT_EQ(box[0], 1.0);
  EXPECT_EQ(box[1], 1.0);
  EXPECT_EQ(box[2], -2.0);
  EXPECT_EQ(box[3], -2.0);
  ASSERT_EQ(JkBndBoxGrowPnt(2, box, q), 0);
  EXPECT_EQ(box[0], -3.0);
  EXPECT_EQ(box[1], 1.0);
  EXPECT_EQ(box[2], -2.0);
  EXPECT_EQ(box[3], 5.0);
  EXPECT_EQ(JkBndBoxGrowPnt(2, box, nullptr), 1);
  // p has only two numbers and box only four, so dimension 4 must be refused before either is
  // read.
  EXPECT_EQ(JkBndBoxGrowPnt(4, box, p), 1);
}
