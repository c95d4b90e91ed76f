// The plane geometry of the dimension module: direction angles, segment
// parameters, line and circle intersections, the axis line and the angle of
// two lines.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dimeval/DmAngGeom.h"

namespace {

// Hands small, hand-computed figures to the dm geometry functions and checks the returned status
// together with what arrives through the out pointers. Line builds the segment records, and the
// tables hold one figure a row. Outputs are often preloaded with values that no expected result
// has, such as -1, 9 or 99, so a call that writes nothing can be told from one that writes 0. Each
// test builds its own input and shares no state with the others.
constexpr double kPi = std::numbers::pi;

// The first member is filled with four zeros, so two lines built here differ only in their end
// points.
JsDmLine Line(double x1, double y1, double x2, double y2) { return JsDmLine{{0, 0, 0, 0}, x1, y1, x2, y2}; }

TEST(DmAngGeom, DirectionAnglesLieInZeroToTwoPi) {
  // The angle counts from 0 up to 2 pi: atan2 gives -pi/4 for (1, -1), the table wants 7 pi/4. The
  // pair (5e-7, 5e-7) must count as a zero vector and give 0, not the pi/4 of (1, 1).
  const struct {
    double x, y, want;
  } cases[] = {{0, -1, 3 * kPi / 2},  {-1, 0, kPi},         {0, 0, 0},      {1, 0, 0}, {0, 1, kPi / 2}, {1, 1, kPi / 4},
               {-1, -1, 5 * kPi / 4}, {1, -1, 7 * kPi / 4}, {5e-7, 5e-7, 0}};
  const JsPoint o{0, 0, 0};
  for (const auto& c : cases) {
    const JsPoint p{c.x, c.y, 0};
    double a = -1;
    ASSERT_EQ(dmAngLnXAxis(&o, &p, &a), 0);
    EXPECT_DOUBLE_EQ(a, c.want) << c.x << " " << c.y;
  }
  double a = 0;
  EXPECT_EQ(dmAngLnXAxis(nullptr, &o, &a), 1);
}

TEST(DmAngGeom, SegmentParameters) {
  const JsPoint a{0, 0, 0}, b{2, 0, 0}, p{1.5, 3, 0};
  double t = -1;
  ASSERT_EQ(dmGetTval(&a, &b, &p, &t), 0);
  // The point drops to (1.5, 0) on a segment of length 2, so t = 1.5 / 2; its height of 3 plays no
  // part.
  EXPECT_DOUBLE_EQ(t, 0.75);
  // A segment whose ends coincide within 1e-8: 0, status 0.
  const JsPoint c{5e-9, 0, 0};
  t = -1;
  EXPECT_EQ(dmGetTval(&a, &c, &p, &t), 0);
  EXPECT_EQ(t, 0.0);
  // Short but not within 1e-8: no parameter, t kept.
  const JsPoint d{5e-7, 0, 0};
  t = -1;
  EXPECT_EQ(dmGetTval(&a, &d, &p, &t), 1);
  EXPECT_EQ(t, -1.0);
}

TEST(DmAngGeom, LinesMeetOrProjectWhenParallel) {
  JsPoint v{9, 9, 9};
  // The crossing (3, 0) lies beyond the end (1, 0) of the first segment, so the segments stand for
  // unbounded lines.
  const JsDmLine x = Line(0, 0, 1, 0), y = Line(3, -1, 3, 4);
  ASSERT_EQ(dmAngX2Ln(&x, &y, &v), 0);
  EXPECT_DOUBLE_EQ(v.x, 3);
  EXPECT_DOUBLE_EQ(v.y, 0);
  // Collinear: the second line's start on the first.
  const JsDmLine on = Line(5, 0, 7, 0);
  ASSERT_EQ(dmAngX2Ln(&x, &on, &v), 0);
  EXPECT_DOUBLE_EQ(v.x, 5);
  // Parallel and distinct: status 1 with the projection.
  const JsDmLine off = Line(5, 2, 7, 2);
  // The start (5, 2) drops to (5, 0) on the x axis. The point is written although the status is 1,
  // so a caller needs the status to tell a projection from a real crossing.
  EXPECT_EQ(dmAngX2Ln(&x, &off, &v), 1);
  EXPECT_DOUBLE_EQ(v.x, 5);
  EXPECT_DOUBLE_EQ(v.y, 0);
}

TEST(DmAngGeom, LineAndCircleMeetInNoneOneOrTwoPoints) {
  const JsPoint c{0, 0, 0};
  // Each row is a point and a direction angle against the unit circle. Two crossings come in the
  // order of the direction: (-1, 0) before (1, 0) at angle 0, (0, -1) before (0, 1) at pi/2.
  // Coordinates beyond the count are filler and are not compared.
  const struct {
    double px, py, ang;
    int count;
    double x0, y0, x1, y1;
  } cases[] = {
      {-5, 2, 0, 0, 0, 0, 0, 0},         // passes above the circle
      {-5, 1, 0, 1, 0, 1, 0, 0},         // tangent at the top
      {-5, 0, 0, 2, -1, 0, 1, 0},        // through the centre
      {0, -5, kPi / 2, 2, 0, -1, 0, 1},  // vertical
  };
  for (const auto& k : cases) {
    const JsPoint p{k.px, k.py, 0};
    int n = -1;
    JsPoint out[2]{};
    // Missing the circle is no failure: the status is 0 in every row and n alone tells how many
    // points are valid.
    ASSERT_EQ(dmLineAngCirIsect(&p, k.ang, &c, 1.0, &n, out), 0);
    ASSERT_EQ(n, k.count) << k.px << " " << k.py;
    if (n >= 1) {
      // The tolerance is needed in the vertical row, where the cosine of the double nearest pi/2
      // is about 6e-17 and not 0.
      EXPECT_NEAR(out[0].x, k.x0, 1e-12);
      EXPECT_NEAR(out[0].y, k.y0, 1e-12);
    }
    if (n == 2) {
      EXPECT_NEAR(out[1].x, k.x1, 1e-12);
      EXPECT_NEAR(out[1].y, k.y1, 1e-12);
    }
  }
}

TEST(DmAngGeom, TheAxisLineStartsAtTheNearEnd) {
  const JsDmLine seg = Line(0, 0, 4, 4);
  // From the chosen end the axis runs one unit along +x or +y. The point (3, 4) is 1 away from (4,
  // 4) and 5 from (0, 0), so the line is (4, 4) to (4, 5). The point (2, 2) is equally far from
  // both ends, and the first end wins.
  const struct {
    int type;
    double px, py;
    double x1, y1, x2, y2;
  } cases[] = {{kDmTypeAngX, 1, 0, 0, 0, 1, 0}, {kDmTypeAngY, 3, 4, 4, 4, 4, 5}, {kDmTypeAngX, 2, 2, 0, 0, 1, 0}};
  for (const auto& c : cases) {
    const JsPoint p{c.px, c.py, 0};
    JsDmLine axis{};
    JsPoint mid{};
    ASSERT_EQ(dmEndPtAxisSeg(c.type, &seg, &p, &axis, &mid), 0);
    EXPECT_EQ(axis.x1, c.x1);
    EXPECT_EQ(axis.y1, c.y1);
    EXPECT_EQ(axis.x2, c.x2);
    EXPECT_EQ(axis.y2, c.y2);
    EXPECT_EQ(mid.x, (c.x1 + c.x2) / 2);
    EXPECT_EQ(mid.y, (c.y1 + c.y2) / 2);
  }
  JsDmLine axis = Line(7, 7, 7, 7);
  JsPoint mid{7, 7, 7};
  const JsPoint p{1, 0, 0};
  // Type 48 is neither of the two axis types; the call is refused and the 7s must survive.
  EXPECT_EQ(dmEndPtAxisSeg(48, &seg, &p, &axis, &mid), 1);
  EXPECT_EQ(axis.x1, 7);
  EXPECT_EQ(mid.z, 7);
}

TEST(DmAngGeom, TheAngleOfTwoLinesFollowsTheText) {
  // The x and y axes through the origin, the sides on their positive halves.
  const JsDmLine l1 = Line(0, 0, 1, 0), l2 = Line(0, 0, 0, 1);
  const JsPoint s1{1, 0, 0}, s2{0, 1, 0};
  const struct {
    const char* what;
    int mode;
    double tx, ty;
    int code;
    double angle, start, end;
  } cases[] = {
      {"between", 1, 1, 1, 0, kPi / 2, 0, kPi / 2},
      {"opposite", 1, -1, -1, 3, kPi / 2, kPi, 3 * kPi / 2},
      {"opposite, reflex", kDmAngModeReflex, -1, -1, -3, 3 * kPi / 2, 0, kPi / 2},
      {"beside the end", 1, -1, 1, 1, kPi / 2, kPi, kPi / 2},
      {"beside the start", 1, 1, -1, 2, kPi / 2, 0, 3 * kPi / 2},
  };
  for (const auto& c : cases) {
    const JsPoint t{c.tx, c.ty, 0};
    int code = 99;
    double ang = -1, start = -1, end = -1, r = -1;
    JsPoint v{9, 9, 9};
    ASSERT_EQ(dmAngData(c.mode, &l1, &l2, &s1, &s2, &t, nullptr, &code, &ang, &start, &end, &r, &v), 0) << c.what;
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_DOUBLE_EQ(ang, c.angle) << c.what;
    EXPECT_DOUBLE_EQ(start, c.start) << c.what;
    EXPECT_DOUBLE_EQ(end, c.end) << c.what;
    // The radius is the distance from the crossing (0, 0) to the text, sqrt(1 + 1) in each row.
    EXPECT_DOUBLE_EQ(r, std::sqrt(2.0)) << c.what;
    EXPECT_EQ(v.x, 0.0);
  }
  // Flags: line 1 flipped and the reflex flag.
  const double flags[3] = {1, 0, 1};
  const JsPoint t{1, 1, 0};
  int code = 0;
  double ang = 0;
  ASSERT_EQ(dmAngData(1, &l1, &l2, &s1, &s2, &t, flags, &code, &ang, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(code, -1);
  EXPECT_DOUBLE_EQ(ang, 3 * kPi / 2);
  // Parallel distinct lines: 1, nothing written.
  const JsDmLine l3 = Line(0, 1, 1, 1);
  code = 99;
  EXPECT_EQ(dmAngData(1, &l1, &l3, &s1, &s2, &t, nullptr, &code, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(code, 99);
}

}  // namespace
