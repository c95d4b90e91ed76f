// The numeric value of a dimension: the linear value of one member by type
// and the value of a whole dimension from its members.
#include <gtest/gtest.h>

#include <initializer_list>
#include <numbers>
#include <vector>

#include "dimcalc/DmEvalVal.h"

namespace {

struct LinCase {
  int type;
  std::vector<double> p;  // x, y pairs
  double angle;           // degrees
  int status;
  double value;
  double value2;
};

TEST(DmEvalLinDimVal, ValueByType) {
  const std::vector<double> p34{0, 0, 3, 4};
  const LinCase cases[] = {
      {1, p34, 0, 0, 3, 0},
      {2, {3, 0, 0, 4}, 0, 0, 3, 0},
      {4, {3, 0, 0, 4}, 0, 0, -3, 0},
      {5, p34, 0, 0, 4, 0},
      {8, {0, 4, 3, 0}, 0, 0, -4, 0},
      {9, p34, 0, 0, 5, 0},
      {13, p34, 45, 0, 4.949747468305833, 0},
      {13, p34, 180, 0, 3, 0},
      {14, p34, 270, 0, 4, 0},
      {12, {0, 0, -3, -4}, 45, 0, -4.949747468305833, 0},
      {12, p34, 45, 0, 4.949747468305833, 0},
      {12, {0, 0, 0, -4}, 30, 0, -2, 0},
      // Types 17 to 19 measure along the reference line p3 p4.
      {17, {0, 0, 3, 4, 1, 1, 1, 5}, 0, 0, 4, 0},
      {21, {0, 0, 1, 0, 0, 5, 2, 5}, 0, 0, 5, 0},
      {21, {0, 0, 1, 0, 0, 5, 2, 6}, 0, 1, 0, 0},
      {21, {0, 0, 0, 0, 0, 5, 2, 5}, 0, 1, 0, 0},
      {21, {0, 0, 1, 0, 0, 5, 0, 5}, 0, 1, 0, 0},
      {25, {0, 0, 5, 0, 3, -2}, 0, 0, 2, 0},
      {25, {0, 0, 5, 0, 4, 0}, 0, 0, 0, 0},
      {25, {0, 0, 0, 0, 4, 0}, 0, 1, 0, 0},
      {26, p34, 0, 0, 0, 0},
      {27, p34, 0, 0, 3, 0},
      {28, p34, 0, 0, 4, 0},
      {29, p34, 0, 0, 5, 0},
      {30, {0, 0, 2, 2}, 0, 0, 2, 0},
      {30, p34, 0, 0, 5, 0},
      {75, {}, 37.5, 0, 37.5, 0},
      {88, {1, 2, 4, 6}, 0, 0, 3, 4},
      {90, {0, 3, -5, 0, 5, 0}, 0, 0, 6, 0},
      {90, {0, 3, 5, 0, 5, 0}, 0, 1, 0, 0},
      // Types without a linear value, and outside the type range.
      {48, p34, 0, 0, 0, 0},
      {0, p34, 0, 0, 0, 0},
      {200, p34, 0, 0, 0, 0},
  };
  for (const LinCase& c : cases) {
    SCOPED_TRACE(c.type);
    double v = -1, v2 = -1;
    EXPECT_EQ(dmEvalLinDimVal(c.type, c.p.data(), &c.angle, &v, &v2), c.status);
    EXPECT_DOUBLE_EQ(v, c.value);
    EXPECT_EQ(v2, c.value2);
  }
}

TEST(DmEvalLinDimVal, NullArguments) {
  const double p[4] = {0, 0, 3, 4};
  double v = -1;
  EXPECT_EQ(dmEvalLinDimVal(1, p, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(dmEvalLinDimVal(1, nullptr, nullptr, &v, nullptr), 1);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(dmEvalLinDimVal(13, p, nullptr, &v, nullptr), 1);
  // The second value is optional; a type reading no points needs none.
  EXPECT_EQ(dmEvalLinDimVal(1, p, nullptr, &v, nullptr), 0);
  EXPECT_EQ(v, 3.0);
  EXPECT_EQ(dmEvalLinDimVal(26, nullptr, nullptr, &v, nullptr), 0);
  EXPECT_EQ(v, 0.0);
}

TEST(DmEvalLinDimVal, PointCounts) {
  EXPECT_EQ(dmEvalLinDimPntCnt(1), 2);
  EXPECT_EQ(dmEvalLinDimPntCnt(13), 2);
  EXPECT_EQ(dmEvalLinDimPntCnt(17), 4);
  EXPECT_EQ(dmEvalLinDimPntCnt(21), 4);
  EXPECT_EQ(dmEvalLinDimPntCnt(25), 3);
  EXPECT_EQ(dmEvalLinDimPntCnt(90), 3);
  EXPECT_EQ(dmEvalLinDimPntCnt(88), 2);
  EXPECT_EQ(dmEvalLinDimPntCnt(75), 0);
  EXPECT_EQ(dmEvalLinDimPntCnt(44), 0);
}

// A dimension of a type with its members, each given its points.
class DimVal : public ::testing::Test {
 protected:
  void TearDown() override { dmFreeDimInfo(&info); }
  JsPerDmAttr& Add(std::initializer_list<JsPoint2> pts) {
    EXPECT_EQ(dmVLAlloc(kDmVLMember, 1, &info.members), 0);
    JsPerDmAttr& m = static_cast<JsPerDmAttr*>(info.members.data)[info.members.count++];
    EXPECT_EQ(dmVLAlloc(kDmVLPoint2, static_cast<int>(pts.size()), &m.points), 0);
    for (const JsPoint2& p : pts) static_cast<JsPoint2*>(m.points.data)[m.points.count++] = p;
    return m;
  }
  int Eval(int type, double* v, double* v2 = nullptr) {
    info.type = type;
    return dmEvalDimVal(&info, &attr, v, v2);
  }
  JsDimInfo info{};
  JsDimAttr attr{};
};

TEST_F(DimVal, RadiiAndArcs) {
  JsPerDmAttr& m = Add({});
  double v = -1;
  m.radius = 5;
  EXPECT_EQ(Eval(44, &v), 0);
  EXPECT_EQ(v, 10.0);
  m.radius = -5;
  EXPECT_EQ(Eval(31, &v), 0);
  EXPECT_EQ(v, 5.0);
  m.startAngle = 0.5;
  m.endAngle = 0.25;
  EXPECT_EQ(Eval(60, &v), 0);
  EXPECT_DOUBLE_EQ(v, 14.32394487827058);
  // A sweep of a whole turn is no angle; one past it keeps what is left.
  m.startAngle = 0;
  m.endAngle = -2 * std::numbers::pi;
  EXPECT_EQ(Eval(60, &v), 0);
  EXPECT_EQ(v, 0.0);
  m.endAngle = 2 * std::numbers::pi + 0.25;
  EXPECT_EQ(Eval(60, &v), 0);
  EXPECT_DOUBLE_EQ(v, 14.32394487827058);
  // Type 87: the arc length, whole turns counted as one.
  m.radius = 2;
  m.endAngle = 2 * std::numbers::pi;
  EXPECT_EQ(Eval(87, &v), 0);
  EXPECT_DOUBLE_EQ(v, 12.566370614359172);
  m.endAngle = 4 * std::numbers::pi;
  EXPECT_EQ(Eval(87, &v), 0);
  EXPECT_DOUBLE_EQ(v, 12.566370614359172);
  m.endAngle = std::numbers::pi / 2;
  EXPECT_EQ(Eval(87, &v), 0);
  EXPECT_DOUBLE_EQ(v, std::numbers::pi);
}

TEST_F(DimVal, LinearFromFirstOrLastMember) {
  Add({{0, 0}, {3, 4}}).radius = 45;
  Add({{0, 0}, {7, -1}}).radius = 0;
  double v = -1, v2 = -1;
  EXPECT_EQ(Eval(1, &v, &v2), 0);
  EXPECT_EQ(v, 3.0);
  EXPECT_EQ(v2, 0.0);
  EXPECT_EQ(Eval(13, &v), 0);
  EXPECT_DOUBLE_EQ(v, 4.949747468305833);
  // The set types take the last member.
  EXPECT_EQ(Eval(2, &v), 0);
  EXPECT_EQ(v, 7.0);
  EXPECT_EQ(Eval(88, &v, &v2), 0);
  EXPECT_EQ(v, 7.0);
  EXPECT_EQ(v2, -1.0);
  // Too few points for the type fails with the values 0.
  EXPECT_EQ(Eval(21, &v, &v2), 1);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(v2, 0.0);
  // A type without a value.
  v = -1;
  EXPECT_EQ(Eval(22, &v), 0);
  EXPECT_EQ(v, 0.0);
}

TEST_F(DimVal, OverrideTakesTheFirstMembersValueButNotForType48) {
  // Two lines at right angles, their side points and the text between them.
  JsPerDmAttr& m = Add({{0, 0}, {1, 0}, {2, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 1}});
  m.value = 12.5;
  info.flags[kDmInfoFixed] = 1;
  double v = -1;
  EXPECT_EQ(Eval(9, &v), 0);
  EXPECT_EQ(v, 12.5);
  EXPECT_EQ(Eval(44, &v), 0);
  EXPECT_EQ(v, 12.5);
  EXPECT_EQ(Eval(48, &v), 0);
  EXPECT_DOUBLE_EQ(v, 90.0);
  // The reflex flag measures the rest of the turn.
  m.endAngle = 1.0;
  EXPECT_EQ(Eval(48, &v), 0);
  EXPECT_DOUBLE_EQ(v, 270.0);
}

TEST_F(DimVal, AngleThatCannotBeFormed) {
  // Two distinct parallel lines.
  Add({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 5}});
  double v = -1;
  EXPECT_EQ(Eval(48, &v), 1);
  EXPECT_EQ(v, 0.0);
  // Type 48 reads seven points.
  static_cast<JsPerDmAttr*>(info.members.data)[0].points.count = 6;
  EXPECT_EQ(Eval(48, &v), 1);
}

TEST_F(DimVal, BadInput) {
  double v = -1;
  EXPECT_EQ(Eval(1, &v), 1);  // no members
  EXPECT_EQ(v, 0.0);
  Add({{0, 0}, {3, 4}});
  EXPECT_EQ(dmEvalDimVal(nullptr, &attr, &v, nullptr), 1);
  EXPECT_EQ(dmEvalDimVal(&info, nullptr, &v, nullptr), 1);
  EXPECT_EQ(dmEvalDimVal(&info, &attr, nullptr, nullptr), 1);
}

}  // namespace
