// The join of two offset uv curves at their common end, the fit of an offset
// curve between its neighbours, and the distance from a point to a box.
#include <gtest/gtest.h>

#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomOffset.h"

namespace {

// The caller owns the returned curve and frees it with JkCrvFree. A failed build is only recorded,
// because gtest's ASSERT_ macros need a function that returns void.
JsNurbCurv* Line2(double x0, double y0, double x1, double y1) {
  double a[2] = {x0, y0}, b[2] = {x1, y1};
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkNrbMkCrv(1, 2, a, b, 0.0, &c), 0);
  return c;
}

// End 0 is the point where the curve starts and end 1 the point where it stops.
JsPoint End(const JsNurbCurv* c, int end) {
  JsPoint p{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, end, &p), 0);
  return p;
}

// Each line is stored as x0, y0, x1, y1. The join concerns the end of cj and the start of ci.
struct JoinCase {
  const char* what;
  double j[4], i[4];  // cj and ci as line end points
  int method;
  double meet[2];  // where both end up
};

class OffCvJoin : public ::testing::TestWithParam<JoinCase> {};

TEST_P(OffCvJoin, MeetsAtTheExpectedPoint) {
  const JoinCase& k = GetParam();
  JsNurbCurv* cj = Line2(k.j[0], k.j[1], k.j[2], k.j[3]);
  JsNurbCurv* ci = Line2(k.i[0], k.i[1], k.i[2], k.i[3]);
  // The join changes both curves in place, so the ends are read again afterwards.
  ASSERT_EQ(OffCvJoinAdjCv(nullptr, cj, ci, 1e-7, k.method, 0), 0) << k.what;
  const JsPoint e = End(cj, 1), s = End(ci, 0);
  EXPECT_NEAR(e.x, k.meet[0], 1e-9) << k.what;
  EXPECT_NEAR(e.y, k.meet[1], 1e-9) << k.what;
  EXPECT_NEAR(s.x, k.meet[0], 1e-9) << k.what;
  EXPECT_NEAR(s.y, k.meet[1], 1e-9) << k.what;
  // The far ends stay.
  EXPECT_NEAR(End(cj, 0).x, k.j[0], 1e-12) << k.what;
  EXPECT_NEAR(End(ci, 1).y, k.i[3], 1e-12) << k.what;
  JkCrvFree(cj);
  JkCrvFree(ci);
}

// In the first case cj runs on along y = 0 from x = 1 to 2 and ci runs back down x = 2 from y = 1
// to 0, which gives (2, 0). Method 1 takes the same lines to the midpoint of (1, 0) and (2, 1),
// which is (1.5, 0.5).
INSTANTIATE_TEST_SUITE_P(
    Cases, OffCvJoin,
    ::testing::Values(JoinCase{"short of each other: both extended", {0, 0, 1, 0}, {2, 1, 2, 3}, 2, {2, 0}},
                      JoinCase{"crossing: both trimmed", {0, 0, 3, 0}, {2, -1, 2, 1}, 2, {2, 0}},
                      JoinCase{"method 1: the middle of the gap", {0, 0, 1, 0}, {2, 1, 2, 3}, 1, {1.5, 0.5}},
                      JoinCase{"ends within tol: made equal", {0, 0, 1, 0}, {1 + 1e-9, 0, 1, 2}, 2, {1 + 5e-10, 0}}));

// The lines y = 0 and y = 1 have no common point however far they are extended, so the result is 1
// and neither end may move.
TEST(OffCvJoinFail, ParallelCurvesDoNotMeetAndStay) {
  JsNurbCurv* cj = Line2(0, 0, 1, 0);
  JsNurbCurv* ci = Line2(2, 1, 3, 1);
  EXPECT_EQ(OffCvJoinAdjCv(nullptr, cj, ci, 1e-7, 2, 0), 1);
  EXPECT_DOUBLE_EQ(End(cj, 1).x, 1.0);
  EXPECT_DOUBLE_EQ(End(ci, 0).x, 2.0);
  JkCrvFree(cj);
  JkCrvFree(ci);
}

// Each call spoils one argument: a null curve, method 3, a zero tolerance.
TEST(OffCvJoinFail, BadInputIsRefused) {
  JsNurbCurv* cj = Line2(0, 0, 1, 0);
  JsNurbCurv* ci = Line2(2, 1, 2, 3);
  EXPECT_EQ(OffCvJoinAdjCv(nullptr, nullptr, ci, 1e-7, 2, 0), 1);
  EXPECT_EQ(OffCvJoinAdjCv(nullptr, cj, ci, 1e-7, 3, 0), 1);
  EXPECT_EQ(OffCvJoinAdjCv(nullptr, cj, ci, 0.0, 2, 0), 1);
  EXPECT_DOUBLE_EQ(End(cj, 1).x, 1.0);
  JkCrvFree(cj);
  JkCrvFree(ci);
}

TEST(FixOffsetUvCrv, CutsTheOverhangBeyondBothNeighbours) {
  // The offset curve runs from x = -1 to 7 across neighbours at x = 0 and 6.
  JsNurbCurv* prev = Line2(0, -2, 0, 2);
  JsNurbCurv* next = Line2(6, 2, 6, -2);
  JsNurbCurv* ci = Line2(-1, 1, 7, 1);
  ASSERT_EQ(FixOffsetUvCrvOnSrf(prev, next, ci, nullptr), 0);
  EXPECT_NEAR(End(ci, 0).x, 0.0, 1e-9);
  EXPECT_NEAR(End(ci, 1).x, 6.0, 1e-9);
  // The cut slides the end along the curve, so y stays 1 while x goes from 7 to 6.
  EXPECT_NEAR(End(ci, 1).y, 1.0, 1e-12);
  JkCrvFree(prev);
  JkCrvFree(next);
  JkCrvFree(ci);
}

// prev at x = -2 lies outside the curve, and next meets it at x = 3, halfway along its length of
// 8. Leaving the curve alone still counts as success.
TEST(FixOffsetUvCrv, LeavesACurveThatCrossesNeitherNearItsEnds) {
  JsNurbCurv* prev = Line2(-2, -2, -2, 2);
  JsNurbCurv* next = Line2(3, 2, 3, -2);  // crosses in the middle third only
  JsNurbCurv* ci = Line2(-1, 1, 7, 1);
  ASSERT_EQ(FixOffsetUvCrvOnSrf(prev, next, ci, nullptr), 0);
  EXPECT_DOUBLE_EQ(End(ci, 0).x, -1.0);
  EXPECT_DOUBLE_EQ(End(ci, 1).x, 7.0);
  // Both neighbours may be null, but the curve itself may not.
  EXPECT_EQ(FixOffsetUvCrvOnSrf(nullptr, nullptr, ci, nullptr), 0);
  EXPECT_DOUBLE_EQ(End(ci, 1).x, 7.0);
  EXPECT_EQ(FixOffsetUvCrvOnSrf(prev, next, nullptr, nullptr), 1);
  JkCrvFree(prev);
  JkCrvFree(next);
  JkCrvFree(ci);
}

// The box holds a min, max pair for each axis, so a 2D case fills just the first four numbers.
struct BoxDistCase {
  int dim;
  double box[6];
  double p[3];
  double want;
};

TEST(BndBoxDistPnt, Distances) {
  const BoxDistCase cases[] = {
      {2, {0, 2, 0, 1}, {1, 0.5}, 0.0},  // inside
      {2, {0, 2, 0, 1}, {2, 1}, 0.0},    // on the corner
      {2, {0, 2, 0, 1}, {5, 0.5}, 3.0},  // beside a side
      {2, {0, 2, 0, 1}, {5, 5}, 5.0},    // off the corner (3, 4)
      {3, {0, 1, 0, 1, 0, 1}, {0.5, 0.5, -2}, 2.0},
      {2, {1e20, -1e20, 1e20, -1e20}, {0, 0}, 1e20},  // empty box
  };
  for (const BoxDistCase& c : cases) EXPECT_DOUBLE_EQ(JkBndBoxDistPnt(c.dim, c.box, c.p), c.want);
  const double box[4] = {0, 1, 0, 1}, p[2] = {0, 0};
  // An unsupported dimension must be turned away before the box is read, since this one holds four
  // numbers.
  EXPECT_DOUBLE_EQ(JkBndBoxDistPnt(4, box, p), 1e20);
  EXPECT_DOUBLE_EQ(JkBndBoxDistPnt(2, nullptr, p), 1e20);
}

}  // namespace
