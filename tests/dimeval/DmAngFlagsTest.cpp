// The flip flags of angular dimensions: the side of the text, the reach of
// a flipped line, the flags rebuilt from the defining points, and the
// vertex of an angle against an axis.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "dimeval/DmAngFlags.h"

namespace {

constexpr double kPi = std::numbers::pi;

JsDmLine Line(double x1, double y1, double x2, double y2) { return JsDmLine{{0, 0, 0, 0}, x1, y1, x2, y2}; }

// The defining points of an angle between the positive x and y axes (type
// 48: line 1, its side point, line 2, its side point), the text at (tx, ty).
std::vector<JsPoint2> RightAngle(double tx, double ty) {
  return {{0, 0}, {10, 0}, {8, 0}, {0, 0}, {0, 10}, {0, 8}, {tx, ty}};
}
// The list borrows the vector's storage, so the vector must outlive it and must not be resized
// meanwhile. Functions that move points through the list change the vector itself.
JsDimVList List(std::vector<JsPoint2>& p) {
  return JsDimVList{0, kDmVLPoint2, static_cast<int32_t>(p.size()), static_cast<int32_t>(p.size()), p.data()};
}

struct Sector {
  const char* name;
  double tx, ty;
  int side2, side3;  // dmAngSideGet in modes 2 and 3
  double flags2[3];  // dmAngVar in mode 2
  double flags3[3];  // dmAngVar in mode 3
};
const Sector kSectors[] = {
    {"inside", 5, 5, 0, 0, {0, 0, 0}, {0, 0, 0}},
    {"beside line 2", -5, 5, 1, 2, {1, 0, 0}, {1, 0, 1}},
    {"opposite", -5, -5, 1, 2, {1, 1, 0}, {1, 1, 1}},
    {"beside line 1", 5, -5, 1, 2, {0, 1, 0}, {0, 1, 1}},
};

TEST(DmAngFlags, TheTextsSectorGivesTheSideAndTheFlags) {
  const JsDmLine l1 = Line(0, 0, 10, 0), l2 = Line(0, 0, 0, 10);
  const JsPoint s1{8, 0, 0}, s2{0, 8, 0};
  for (const Sector& c : kSectors) {
    SCOPED_TRACE(c.name);
    const JsPoint text{c.tx, c.ty, 0};
    int side = -1;
    ASSERT_EQ(dmAngSideGet(1, &l1, &l2, &s1, &s2, &text, &side), 0);
    EXPECT_EQ(side, 0);  // mode 1: always inside
    ASSERT_EQ(dmAngSideGet(2, &l1, &l2, &s1, &s2, &text, &side), 0);
    EXPECT_EQ(side, c.side2);
    ASSERT_EQ(dmAngSideGet(3, &l1, &l2, &s1, &s2, &text, &side), 0);
    EXPECT_EQ(side, c.side3);
    std::vector<JsPoint2> pts = RightAngle(c.tx, c.ty);
    JsDimVList list = List(pts);
    for (int mode : {2, 3}) {
      // The 7s prove that both flips are written even when the result is 0. The third flag starts
      // at 0 because a text inside leaves it as it was.
      double flags[3] = {7, 7, 0};
      ASSERT_EQ(dmAngVar(mode, 48, &list, flags), 0);
      const double* want = mode == 2 ? c.flags2 : c.flags3;
      EXPECT_EQ(flags[0], want[0]) << mode;
      EXPECT_EQ(flags[1], want[1]) << mode;
      EXPECT_EQ(flags[2], want[2]) << mode;
    }
  }
  // A code of 0 keeps a reflex flag the caller had.
  std::vector<JsPoint2> pts = RightAngle(5, 5);
  JsDimVList list = List(pts);
  double flags[3] = {1, 1, 1};
  ASSERT_EQ(dmAngVar(2, 48, &list, flags), 0);
  EXPECT_EQ(flags[0], 0.0);
  EXPECT_EQ(flags[1], 0.0);
  EXPECT_EQ(flags[2], 1.0);
}

TEST(DmAngFlags, TheOtherTypesBuildTheirLinesFromTheirPoints) {
  struct Case {
    const char* name;
    int type;
    std::vector<JsPoint2> pts;
    double flip1, flip2;
  };
  const Case cases[] = {
      // Against the x axis at the first end (the third point near it).
      {"52 above the axis", 52, {{0, 0}, {10, 10}, {1, 1}, {5, 1}}, 0, 0},
      {"52 below the axis", 52, {{0, 0}, {10, 10}, {1, 1}, {5, -1}}, 1, 0},
      {"56 inside", 56, {{0, 0}, {10, 10}, {1, 1}, {1, 5}}, 0, 0},
      {"74 inside", 74, {{10, 0}, {0, 0}, {0, 10}, {3, 3}}, 0, 0},
      {"74 opposite", 74, {{10, 0}, {0, 0}, {0, 10}, {-3, -3}}, 1, 1},
  };
  // Each case is copied because the list needs points it may write to, and dmAngUpdate can move
  // them.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    JsDimVList list = List(c.pts);
    double flags[3] = {0, 0, 0};
    ASSERT_EQ(dmAngVar(2, c.type, &list, flags), 0);
    EXPECT_EQ(flags[0], c.flip1);
    EXPECT_EQ(flags[1], c.flip2);
    double angle = -1;
    double again[3] = {0, 0, 0};
    // Starting from all-zero flags, the update has to derive the same flips as dmAngVar before it
    // measures.
    ASSERT_EQ(dmAngUpdate(2, c.type, &list, again, &angle), 0);
    EXPECT_EQ(again[0], c.flip1);
    EXPECT_EQ(again[1], c.flip2);
    EXPECT_GT(angle, 0.0);
  }
}

// The measure uses the flags it is given and writes neither flags nor points back. The reflex flag
// turns the angle a into 2*pi - a, here 3*pi/2.
TEST(DmAngFlags, AMeasureOfGivenFlagsChangesNothing) {
  std::vector<JsPoint2> pts = RightAngle(-5, -5);
  const std::vector<JsPoint2> kept = pts;
  JsDimVList list = List(pts);
  struct Case {
    double flags[3];
    double angle;
  } cases[] = {
      {{0, 0, 0}, kPi / 2},      // no flags: the text in the opposite sector, mode 2
      {{1, 0, 0}, kPi / 2},      // line 1 reversed
      {{0, 0, 1}, 3 * kPi / 2},  // the reflex angle
  };
  for (const Case& c : cases) {
    double angle = -1;
    ASSERT_EQ(dmAngMeasure(2, 48, &list, c.flags, &angle), 0);
    EXPECT_DOUBLE_EQ(angle, c.angle);
  }
  double angle = -1;
  // Null flags are accepted and measured like three zeros.
  ASSERT_EQ(dmAngMeasure(2, 48, &list, nullptr, &angle), 0);
  EXPECT_DOUBLE_EQ(angle, kPi / 2);
  for (size_t i = 0; i < pts.size(); ++i) {
    EXPECT_EQ(pts[i].u, kept[i].u);
    EXPECT_EQ(pts[i].v, kept[i].v);
  }
  // Another type, too few points, no angle.
  angle = -1;
  // Type 60 is refused here although dmTypeIsAngular accepts it, so the two cover different sets
  // of types.
  EXPECT_EQ(dmAngMeasure(2, 60, &list, nullptr, &angle), 1);
  // Type 48 needs seven points, and a count of 6 leaves out the text. The angle keeps its -1
  // because a failing call does not write it.
  list.count = 6;
  EXPECT_EQ(dmAngMeasure(2, 48, &list, nullptr, &angle), 1);
  EXPECT_EQ(angle, -1.0);
  EXPECT_EQ(dmAngMeasure(2, 48, &list, nullptr, nullptr), 1);
}

TEST(DmAngFlags, AnUpdateMeasuresWhatTheNewFlagsSay) {
  struct Case {
    const char* name;
    int mode;
    double tx, ty;
    double in[3], out[3];
    double angle;
  };
  // All-zero input flags are rebuilt from the text, while mode 1 keeps the flags it is given. In
  // mode 3 with a flip already given, the flips are rebuilt but the reflex flag stays 0, so the
  // angle is pi/2 and not 3*pi/2. A reflex flag alone counts as given flags and survives.
  const Case cases[] = {
      {"no flags, inside", 2, 5, 5, {0, 0, 0}, {0, 0, 0}, kPi / 2},
      {"no flags, opposite", 2, -5, -5, {0, 0, 0}, {1, 1, 0}, kPi / 2},
      {"no flags, opposite, reflex mode", 3, -5, -5, {0, 0, 0}, {1, 1, 1}, 3 * kPi / 2},
      {"flags kept in mode 1", 1, -5, -5, {0, 1, 0}, {0, 1, 0}, kPi / 2},
      {"reflex mode, flags given, text outside", 3, -5, -5, {0, 1, 0}, {1, 1, 0}, kPi / 2},
      {"reflex flag with no flips", 2, 5, 5, {0, 0, 1}, {0, 0, 1}, 3 * kPi / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<JsPoint2> pts = RightAngle(c.tx, c.ty);
    JsDimVList list = List(pts);
    double flags[3] = {c.in[0], c.in[1], c.in[2]};
    double angle = -1;
    ASSERT_EQ(dmAngUpdate(c.mode, 48, &list, flags, &angle), 0);
    EXPECT_EQ(flags[0], c.out[0]);
    EXPECT_EQ(flags[1], c.out[1]);
    EXPECT_EQ(flags[2], c.out[2]);
    EXPECT_NEAR(angle, c.angle, 1e-12);
  }
}

TEST(DmAngFlags, AFlippedLineThatEndsShortOfTheVertexIsMadeToReachIt) {
  // Line 1 from (2,0) to (10,0), its side point (3,0) nearest the first end;
  // the vertex (0,0) lies beyond that end.
  std::vector<JsPoint2> pts = {{2, 0}, {10, 0}, {3, 0}, {0, 2}, {0, 10}, {0, 5}, {5, 5}};
  JsDimVList list = List(pts);
  double flags[3] = {1, 0, 0};
  double angle = -1;
  ASSERT_EQ(dmAngUpdate(1, 48, &list, flags, &angle), 0);
  EXPECT_EQ(pts[0].u, 0.0);
  EXPECT_EQ(pts[0].v, 0.0);
  // The line is replaced by a unit segment from the vertex, pointing away from the old line, with
  // the side point at its middle: (0, 0) to (-1, 0) and (-0.5, 0).
  EXPECT_EQ(pts[1].u, -1.0);
  EXPECT_EQ(pts[2].u, -0.5);
  EXPECT_EQ(pts[3].v, 2.0);  // line 2 not flipped: left
  EXPECT_EQ(flags[0], 1.0);
  EXPECT_EQ(flags[1], 0.0);
  EXPECT_NEAR(angle, kPi / 2, 1e-12);
}

// The result names the end that lay next to the vertex, 1 or 2, when the line was replaced, and is
// 0 when the line stays. The new line starts at the vertex in either case.
TEST(DmAngFlags, TheReachOfOneLine) {
  struct Case {
    const char* name;
    double flag;
    JsDmLine line;
    JsPoint side;
    int result;
    JsDmLine lineAfter;
    JsPoint sideAfter;
  };
  const JsPoint v{0, 0, 0};
  // The side point picks the near end. At (9, 0) that is (10, 0), and the vertex lies past the
  // other end, so nothing changes. With the vertex on the segment only the side point moves: (1,
  // 3) drops to its foot (1, 0), and (-1, 0), nearer to the end (2, 0), is mirrored to (1, 0).
  const Case cases[] = {
      {"not flipped", 0.0, Line(2, 0, 10, 0), {3, 0, 0}, 0, Line(2, 0, 10, 0), {3, 0, 0}},
      {"beyond the near first end", 1.0, Line(2, 0, 10, 0), {3, 0, 0}, 1, Line(0, 0, -1, 0), {-0.5, 0, 0}},
      {"beyond the near second end", 1.0, Line(10, 0, 2, 0), {3, 0, 0}, 2, Line(0, 0, -1, 0), {-0.5, 0, 0}},
      {"beyond the far end", 1.0, Line(2, 0, 10, 0), {9, 0, 0}, 0, Line(2, 0, 10, 0), {9, 0, 0}},
      {"on the segment, mirrored", 1.0, Line(-10, 0, 2, 0), {-1, 0, 0}, 0, Line(-10, 0, 2, 0), {1, 0, 0}},
      {"on the segment, projected", 1.0, Line(-10, 0, 2, 0), {1, 3, 0}, 0, Line(-10, 0, 2, 0), {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsDmLine line = c.line;
    JsPoint side = c.side;
    int result = -1;
    ASSERT_EQ(dmAngLineReach(c.flag, &v, &line, &side, &result), 0);
    EXPECT_EQ(result, c.result);
    EXPECT_NEAR(line.x1, c.lineAfter.x1, 1e-12);
    EXPECT_NEAR(line.y1, c.lineAfter.y1, 1e-12);
    EXPECT_NEAR(line.x2, c.lineAfter.x2, 1e-12);
    EXPECT_NEAR(line.y2, c.lineAfter.y2, 1e-12);
    EXPECT_NEAR(side.x, c.sideAfter.x, 1e-12);
    EXPECT_NEAR(side.y, c.sideAfter.y, 1e-12);
  }
}

TEST(DmAngFlags, BadGeometryFailsAndLeavesFlagsAndPoints) {
  const JsPoint v{0, 0, 0};
  int result = 0;
  JsDmLine dot = Line(1, 1, 1, 1);
  JsPoint h{2, 2, 0};
  EXPECT_EQ(dmAngLineReach(1.0, &v, &dot, &h, &result), 1);  // a line without length
  JsDmLine line = Line(2, 0, 10, 0);
  JsPoint onVertex{0, 0, 0};  // nearest the first end, on the vertex: no direction
  EXPECT_EQ(dmAngLineReach(1.0, &v, &line, &onVertex, &result), 1);
  // The failure must come before the line is changed, or the caller would keep half-moved
  // geometry.
  EXPECT_EQ(line.x1, 2.0);
  EXPECT_EQ(dmAngLineReach(1.0, nullptr, &line, &h, &result), 1);

  // Distinct parallels have no vertex.
  std::vector<JsPoint2> par = {{0, 0}, {10, 0}, {8, 0}, {0, 5}, {10, 5}, {8, 5}, {5, 2}};
  JsDimVList list = List(par);
  // Given flags and all-zero flags are both tried, since the update rebuilds the flags only in the
  // second case; both must fail for want of a vertex.
  double flags[3] = {1, 0, 1};
  double angle = -1;
  EXPECT_EQ(dmAngUpdate(2, 48, &list, flags, &angle), 1);
  EXPECT_EQ(flags[0], 1.0);
  EXPECT_EQ(flags[2], 1.0);
  EXPECT_EQ(angle, -1.0);
  EXPECT_EQ(par[0].u, 0.0);
  double none[3] = {0, 0, 0};
  EXPECT_EQ(dmAngUpdate(2, 48, &list, none, &angle), 1);
  EXPECT_EQ(dmAngVar(2, 48, &list, none), 1);
  const JsDmLine a = Line(0, 0, 10, 0), b = Line(0, 5, 10, 5);
  const JsPoint s1{8, 0, 0}, s2{8, 5, 0}, t{5, 2, 0};
  // The 9 is no valid side, so finding it afterwards shows that the failed call left the output
  // alone.
  int side = 9;
  EXPECT_EQ(dmAngSideGet(2, &a, &b, &s1, &s2, &t, &side), 1);
  EXPECT_EQ(side, 9);

  // Too few points, a type that is no angle, a list of another kind.
  std::vector<JsPoint2> six = RightAngle(5, 5);
  six.pop_back();
  JsDimVList shortList = List(six);
  EXPECT_EQ(dmAngVar(2, 48, &shortList, none), 1);
  std::vector<JsPoint2> pts = RightAngle(5, 5);
  JsDimVList ok = List(pts);
  EXPECT_EQ(dmAngVar(2, 60, &ok, none), 1);
  JsDimVList other = ok;
  // The points are still there and only the kind differs, so the refusal comes from the kind
  // check.
  other.kind = kDmVLLine;
  EXPECT_EQ(dmAngUpdate(2, 48, &other, none, nullptr), 1);
  EXPECT_EQ(dmAngUpdate(2, 48, nullptr, none, nullptr), 1);
  EXPECT_EQ(dmAngVar(2, 48, &ok, nullptr), 1);
}

TEST(DmAngFlags, TheVertexOfAnAngleAgainstAnAxisOrOfTwoLines) {
  const JsDmLine line = Line(0, 0, 10, 10);
  const JsPoint text{9, 9, 0};
  JsDmLine second{};
  JsPoint mid{}, v{};
  // The axis line starts at the end nearest the text: (9, 9) is closer to (10, 10), so the second
  // line runs one unit along x to (11, 10), with its midpoint at (10.5, 10). The vertex is where
  // it meets the given line. Type 56 runs one unit along y instead, to (10, 11).
  ASSERT_EQ(dmAngDataCenter(52, &line, &text, &second, &mid, &v), 0);
  EXPECT_EQ(second.x1, 10.0);
  EXPECT_EQ(second.x2, 11.0);
  EXPECT_EQ(second.y2, 10.0);
  EXPECT_EQ(mid.x, 10.5);
  EXPECT_NEAR(v.x, 10.0, 1e-12);
  EXPECT_NEAR(v.y, 10.0, 1e-12);
  ASSERT_EQ(dmAngDataCenter(56, &line, &text, &second, &mid, &v), 0);
  EXPECT_EQ(second.x2, 10.0);
  EXPECT_EQ(second.y2, 11.0);
  // Another type meets the given second line; the midpoint is not needed.
  JsDmLine cross = Line(5, -5, 5, 5);
  const JsDmLine flat = Line(0, 0, 10, 0);
  // For this type the second line is input, not output: x = 5 meets y = 0 at (5, 0). For 52 and 56
  // it is overwritten.
  ASSERT_EQ(dmAngDataCenter(48, &flat, &text, &cross, nullptr, &v), 0);
  EXPECT_EQ(v.x, 5.0);
  EXPECT_EQ(v.y, 0.0);
  JsDmLine par = Line(0, 3, 10, 3);
  // Parallel lines at y = 0 and y = 3 have no meeting point, so the call fails.
  EXPECT_EQ(dmAngDataCenter(48, &flat, &text, &par, nullptr, &v), 1);
  EXPECT_EQ(dmAngDataCenter(52, &flat, &text, &second, nullptr, &v), 1);  // no room for the midpoint
}

}  // namespace
