// The polyline of a display record stream: lines, polylines, circles, arcs
// and approximated curves joined, other items stepped over, bad streams.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomCop3.h"

using namespace geomtest;

// Feeds hand-written float streams to the polyline readers and compares points, parameters and
// tolerance. A stream opens with its item count, and an item is a kind number followed by its
// values. Pl takes the results of JkCop3InqPline, one joined polyline, and Plist those of
// JkCop3GetPlineList, which starts a new polyline where items do not meet. Both begin with marker
// values, so that an output left untouched by a failed call can be told from a written one, and
// both free their arrays when they go out of scope.
static bool operator==(const JsPoint& a, const JsPoint& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

namespace {

// Use a fresh one for a call that may succeed twice: Of hands the pointers over to be written, and
// arrays from an earlier call would be lost.
struct Pl {
  int n = -7;
  JsPoint* p = nullptr;
  double* t = nullptr;
  double tol = -7.0;
  ~Pl() {
    if (p) JkMemFree(&p);
    if (t) JkMemFree(&t);
  }
  int Of(const std::vector<float>& s, double want) {
    return JkCop3InqPline(s.data(), want, static_cast<int>(s.size()), &n, &p, &t, &tol);
  }
  // Valid after a successful Of with points; before that n is -7 and t is null.
  std::vector<double> Params() const { return std::vector<double>(t, t + n); }
};

// A circle (kind 5) or arc (kind 6) on the unit axes about o.
std::vector<float> Conic(int kind, JsPoint o, float r, float a0 = 0, float a1 = 0) {
  // The item count, the kind, nine values for the three axes, the centre and the radius make 15
  // floats; an arc adds its start and end angles for 17.
  std::vector<float> v = {1,
                          static_cast<float>(kind),
                          1,
                          0,
                          0,
                          0,
                          1,
                          0,
                          0,
                          0,
                          1,
                          static_cast<float>(o.x),
                          static_cast<float>(o.y),
                          static_cast<float>(o.z),
                          r};
  if (kind == 6) {
    v.push_back(a0);
    v.push_back(a1);
  }
  return v;
}

}  // namespace

TEST(GeomCop3, ALineAfterAToleranceRecordIsTwoPoints) {
  Pl pl;
  ASSERT_EQ(pl.Of({2, 11, 0, 2, 1, 2, 3, 4, 6, 3}, 0.01), 0);
  ASSERT_EQ(pl.n, 2);
  EXPECT_EQ(pl.p[0], (JsPoint{1, 2, 3}));
  EXPECT_EQ(pl.p[1], (JsPoint{4, 6, 3}));
  EXPECT_EQ(pl.Params(), (std::vector<double>{0, 1}));
  // A line is exact, so the reported tolerance is 0 and not the 0.01 asked for.
  EXPECT_EQ(pl.tol, 0.0);
}

TEST(GeomCop3, ACircleIsClosedChordsWithinTheTolerance) {
  const JsPoint o{1, 1, 0};
  const double tol = 0.01, r = 2;
  Pl pl;
  ASSERT_EQ(pl.Of(Conic(5, o, 2), tol), 0);
  // A chord spanning the angle 2a lies r * (1 - cos a) from the circle at its middle. With r = 2
  // and tol = 0.01, a is about 0.10004, and 2 * pi / 0.20008 = 31.4 rounds up to 32 chords, hence
  // 33 points.
  const int chords = static_cast<int>(std::ceil(2 * kPi / (2 * std::acos(1 - tol / r))));
  ASSERT_EQ(pl.n, chords + 1);
  EXPECT_NEAR(Dist(pl.p[0], {3, 1, 0}), 0, 1e-6);
  EXPECT_NEAR(Dist(pl.p[pl.n - 1], pl.p[0]), 0, 1e-6);
  for (int i = 0; i < pl.n; ++i) EXPECT_NEAR(Dist(pl.p[i], o), r, 1e-6) << i;
  EXPECT_EQ(pl.t[0], 0.0);
  EXPECT_EQ(pl.t[pl.n - 1], 1.0);
  EXPECT_NEAR(pl.t[1], 1.0 / chords, 1e-15);
  // The tolerance reported is the one reached, not the one asked for: rounding up to 32 chords
  // brings it to about 0.00963.
  EXPECT_NEAR(pl.tol, r * (1 - std::cos(kPi / chords)), 1e-15);
  EXPECT_LE(pl.tol, tol);
}

TEST(GeomCop3, AnArcRunsFromItsStartAngleToItsEnd) {
  Pl pl;
  ASSERT_EQ(pl.Of(Conic(6, {0, 0, 5}, 1, 0, static_cast<float>(kPi / 2)), 0.001), 0);
  ASSERT_GE(pl.n, 3);
  EXPECT_NEAR(Dist(pl.p[0], {1, 0, 5}), 0, 1e-6);
  EXPECT_NEAR(Dist(pl.p[pl.n - 1], {0, 1, 5}), 0, 1e-6);
  EXPECT_LE(pl.tol, 0.001);
  // A tolerance above the radius still gives the arc's two ends.
  Pl coarse;
  // Here 1 - tol / r is -4, outside the domain of acos, so the chord count needs a limit; one
  // chord is left.
  ASSERT_EQ(coarse.Of(Conic(6, {0, 0, 5}, 1, 0, static_cast<float>(kPi / 2)), 5.0), 0);
  EXPECT_EQ(coarse.n, 2);
}

TEST(GeomCop3, AnApproximatedCurveGivesTheCoarserPolylineWhenItIsCloseEnough) {
  // Tolerance 0.01, 3 fine and 2 coarse vertices, level 4 (coarse within
  // 0.16).
  const std::vector<float> s = {1, 23, 0.01f, 3,    2, 4, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0,
                                1, 1,  0,     0.5f, 2, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 1};
  Pl fine, coarse;
  // The coarse polyline is within 0.16, which is too far for 0.1 but close enough for 1.0.
  ASSERT_EQ(fine.Of(s, 0.1), 0);
  ASSERT_EQ(fine.n, 3);
  EXPECT_EQ(fine.p[1], (JsPoint{1, 1, 0}));
  EXPECT_EQ(fine.Params(), (std::vector<double>{0, 0.5, 1}));
  EXPECT_NEAR(fine.tol, 0.01, 1e-9);
  ASSERT_EQ(coarse.Of(s, 1.0), 0);
  ASSERT_EQ(coarse.n, 2);
  EXPECT_EQ(coarse.p[1], (JsPoint{2, 0, 0}));
  // The stream holds 0.01 as a float, off by about 2.2e-10. Sixteen times that is about 3.6e-9, so
  // this bound is wider than the 1e-9 used for the fine polyline.
  EXPECT_NEAR(coarse.tol, 0.16, 1e-8);
}

TEST(GeomCop3, ItemsThatMeetShareTheirPointAndOthersAreSteppedOver) {
  // The leading 7 counts the items added below, not the floats; the mesh takes four add calls but
  // is one item.
  std::vector<float> s = {7};
  auto add = [&s](std::initializer_list<float> v) { s.insert(s.end(), v); };
  add({26, 1, 2, 3, 0, 1});                                  // pen
  add({2, 0, 0, 0, 1, 0, 0});                                // line
  add({13, 1, 3, 2, 9, 9, 9});                               // point marker
  add({16, 0, 0, 0, 3, 65, 66, 67});                         // text of 3 characters
  add({27, 1, 2, 3, 0, 3});                                  // mesh of 3 vertices:
  add({0, 0, 0, 1, 0, 0, 0, 1, 0});                          //   positions
  add({0, 0, 1, 0, 0, 1, 0, 0, 1});                          //   normals
  add({1, 1, 3, 0, 1, 2});                                   //   one triangle list of 3
  add({3, 3, 1, 0, 0, 1, 2, 0, 1, 0, 0, 1, 1, 0, 1, 2, 0});  // polyline of 3 points
  add({3, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5});                    // one-point polyline: a point
  Pl pl;
  ASSERT_EQ(pl.Of(s, 0.01), 0);
  // The line ends at (1, 0, 0), where the polyline starts, so 2 + 3 points give 4. The one-point
  // polyline at (5, 5, 5) adds none.
  ASSERT_EQ(pl.n, 4);
  EXPECT_EQ(pl.p[0], (JsPoint{0, 0, 0}));
  EXPECT_EQ(pl.p[1], (JsPoint{1, 0, 0}));
  EXPECT_EQ(pl.p[2], (JsPoint{1, 1, 0}));
  EXPECT_EQ(pl.p[3], (JsPoint{1, 2, 0}));
  // Items keep their own 0 to 1 range, so the parameters do not rise throughout: the shared point
  // keeps the line's 1 and the polyline goes on with 0.5.
  EXPECT_EQ(pl.Params(), (std::vector<double>{0, 1, 0.5, 1}));
  // The same stream one float short fails.
  s.pop_back();
  Pl cut;
  // The missing float belongs to the last item, which gives no points; its length is checked all
  // the same.
  EXPECT_EQ(cut.Of(s, 0.01), 1);
}

TEST(GeomCop3, AStreamWithoutLinesGivesNoPoints) {
  Pl pl;
  // No items is a valid stream: the call succeeds with a count of 0 and null arrays.
  ASSERT_EQ(pl.Of({0}, 0.01), 0);
  EXPECT_EQ(pl.n, 0);
  EXPECT_EQ(pl.p, nullptr);
  EXPECT_EQ(pl.t, nullptr);
  Pl markers;
  ASSERT_EQ(markers.Of({1, 13, 1, 3, 2, 9, 9, 9}, 0.01), 0);
  EXPECT_EQ(markers.n, 0);
}

TEST(GeomCop3, BadStreamsFailAndLeaveTheOutputsUntouched) {
  struct Case {
    const char* what;
    std::vector<float> s;
    double tol;
  };
  // The count 1.5 has nine floats after it, just what a one-point polyline needs, so cutting it
  // down to 1 would let the stream pass. A count that is not a number compares false with
  // everything, so a test for negative values alone would miss it.
  const Case cases[] = {
      {"a line cut short", {1, 2, 0, 0, 0, 1, 0}, 0.01},
      {"more items than the stream holds", {2, 2, 0, 0, 0, 1, 0, 0}, 0.01},
      {"a negative item count", {-1}, 0.01},
      {"a fractional point count", {1, 3, 1.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.01},
      {"a polyline longer than the stream", {1, 3, 50, 0, 0, 0, 0, 0, 0}, 0.01},
      {"a mesh strip past the end", {1, 27, 0, 0, 0, 0, 0, 1, 1, 9}, 0.01},
      {"a count that is not a number", {std::nanf("")}, 0.01},
      {"a tolerance of 0", {1, 2, 0, 0, 0, 1, 0, 0}, 0.0},
      {"a tolerance that is not a number", {1, 2, 0, 0, 0, 1, 0, 0}, std::nan("")},
  };
  for (const Case& c : cases) {
    Pl pl;
    // Clears the last alert, so that the one found below was raised by this call.
    JkErrTestClear();
    EXPECT_EQ(pl.Of(c.s, c.tol), 1) << c.what;
    EXPECT_EQ(pl.n, -7) << c.what;
    EXPECT_EQ(pl.p, nullptr) << c.what;
    EXPECT_EQ(pl.tol, -7.0) << c.what;
    EXPECT_NE(LastAlert(), -1) << c.what;
  }
  int n = 0;
  JsPoint* p = nullptr;
  double* t = nullptr;
  double tol = 0;
  EXPECT_EQ(JkCop3InqPline(nullptr, 0.1, 1, &n, &p, &t, &tol), 1);
  const float empty[1] = {0};
  // Even a stream without items needs one float for its count, so a length of 0 is refused.
  EXPECT_EQ(JkCop3InqPline(empty, 0.1, 0, &n, &p, &t, &tol), 1);
  EXPECT_EQ(JkCop3InqPline(empty, 0.1, 1, &n, nullptr, &t, &tol), 1);
}

namespace {

// Each polyline is a block of its own, freed before the array that points to it. After a failed
// call lines is null and the loop does not run.
struct Plist {
  int n = -7;
  int* counts = nullptr;
  JsPoint** lines = nullptr;
  ~Plist() {
    for (int i = 0; lines && i < n; ++i) JkMemFree(&lines[i]);
    if (lines) JkMemFree(&lines);
    if (counts) JkMemFree(&counts);
  }
  int Of(const std::vector<float>& s, double tol) {
    return JkCop3GetPlineList(s.data(), tol, static_cast<int>(s.size()), &n, &counts, &lines);
  }
};

}  // namespace

TEST(GeomCop3, PolylineListStartsAPolylineWhereItemsDoNotMeet) {
  // Two lines that meet, a point set stepped over, a line apart, a circle.
  std::vector<float> s = {5, 2, 0, 0, 0, 1, 0, 0, 2, 1, 0, 0, 1, 1, 0, 22, 1,
                          0, 0, 0, 0, 0, 0, 9, 9, 9, 2, 5, 0, 0, 6, 0, 0};
  const std::vector<float> circle = Conic(5, {10, 0, 0}, 1.0f);
  // The first float of Conic's result is its own item count. It is skipped because the 5 at the
  // head of s already counts the circle.
  s.insert(s.end(), circle.begin() + 1, circle.end());
  Plist pl;
  ASSERT_EQ(pl.Of(s, 0.01), 0);
  // The first two lines share (1, 0, 0) and make one polyline of 3 points. The third line starts
  // at (5, 0, 0), away from (1, 1, 0), and the circle starts at (11, 0, 0), away from (6, 0, 0).
  ASSERT_EQ(pl.n, 3);
  EXPECT_EQ(pl.counts[0], 3);
  EXPECT_TRUE(pl.lines[0][2] == (JsPoint{1, 1, 0}));
  EXPECT_EQ(pl.counts[1], 2);
  EXPECT_TRUE(pl.lines[1][0] == (JsPoint{5, 0, 0}));
  // The circle closes on itself: its first and last points are the same.
  ASSERT_GE(pl.counts[2], 5);
  EXPECT_TRUE(pl.lines[2][0] == (JsPoint{11, 0, 0}));
  EXPECT_NEAR(pl.lines[2][pl.counts[2] - 1].x, 11.0, 1e-9);
}

TEST(GeomCop3, PolylineListOfAStreamWithoutLinesIsEmpty) {
  Plist pl;
  ASSERT_EQ(pl.Of({1, 13, 1, 2, 3, 0, 0, 0}, 0.01), 0);
  EXPECT_EQ(pl.n, 0);
  EXPECT_EQ(pl.counts, nullptr);
  EXPECT_EQ(pl.lines, nullptr);
}

TEST(GeomCop3, PolylineListRefusesWhatThePolylineRefuses) {
  for (const std::vector<float>& s : {std::vector<float>{1, 2, 0, 0, 0, 1, 0}, std::vector<float>{-1},
                                      std::vector<float>{1, 3, 50, 0, 0, 0, 0, 0, 0}}) {
    Plist pl;
    EXPECT_EQ(pl.Of(s, 0.01), 1);
    EXPECT_EQ(pl.n, -7);
    EXPECT_EQ(pl.lines, nullptr);
  }
  Plist pl;
  EXPECT_EQ(pl.Of({1, 2, 0, 0, 0, 1, 0, 0}, 0.0), 1);
  EXPECT_EQ(pl.n, -7);
  // A coordinate that is not finite is refused although the stream has the right length.
  const std::vector<float> inf = {1, 2, 0, 0, 0, std::numeric_limits<float>::infinity(), 0, 0};
  Plist bad;
  EXPECT_EQ(bad.Of(inf, 0.01), 1);
  EXPECT_EQ(bad.n, -7);
}

TEST(GeomCop3, PolylineListOutOfMemoryLeavesTheOutputs) {
  // The lines do not meet, so there are two polylines to allocate, and a failure can strike after
  // the first one exists.
  const std::vector<float> s = {2, 2, 0, 0, 0, 1, 0, 0, 2, 5, 0, 0, 6, 0, 0};
  const long live = JkMemTestLiveBlocks();
  int st = 1;
  // Makes the k-th allocation fail, with k going up until the call needs fewer than k and
  // succeeds. The bound of 40 ends the loop if it never does.
  for (long k = 1; st != 0 && k < 40; ++k) {
    Plist pl;
    JkMemTestFailAt(k);
    st = pl.Of(s, 0.01);
    JkMemTestFailAt(0);
    if (st != 0) {
      EXPECT_EQ(pl.n, -7) << k;
      EXPECT_EQ(pl.lines, nullptr) << k;
    }
  }
  EXPECT_EQ(st, 0);
  // The Plist of each pass is gone by now, so a block left behind by a failed or a successful pass
  // would show here.
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST(GeomCop3, ItemLengthIsBoundedByTheValuesLeft) {
  const float line[] = {0, 0, 0, 1, 1, 1};
  // The length counts the values after the kind number: two points of three for a line.
  EXPECT_EQ(JkCop3ItemLen(2, line, 6), 6);
  EXPECT_EQ(JkCop3ItemLen(2, line, 5), -1);
  const float pline[] = {2, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6};
  // The point count, six values and 2 * 3 coordinates make 13.
  EXPECT_EQ(JkCop3ItemLen(3, pline, 13), 13);
  EXPECT_EQ(JkCop3ItemLen(3, pline, 12), -1);
  // Kinds 19 and 99 take no values, so having none left is no error.
  EXPECT_EQ(JkCop3ItemLen(19, pline, 0), 0);
  EXPECT_EQ(JkCop3ItemLen(99, pline, 0), 0);
  EXPECT_EQ(JkCop3ItemLen(2, nullptr, 6), -1);
}
