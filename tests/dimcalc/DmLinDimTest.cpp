// Linear dimensions: the bodies of the linear types (points, lists sized
// by the breaks, the measured value, what a failure leaves) and the feet
// of the dimension between two lines.
#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <vector>

#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLinDim.h"
#include "dimcalc/DmLinDimEval.h"
#include "dimeval/DimenInit.h"
#include "dimeval/YeDimenVars.h"

namespace {

class LinDim : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    ASSERT_EQ(dmAttrSet(6, &attr), 0);
    attr.charHgt = 2.0;
    attr.scale = 1.0;
    attr.leaderType = 0;
  }
  void TearDown() override {
    dmWorkFree(1, &work);
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    JkDimenExit();
  }
  YeDimenPriVars& Pv() { return *dmPriVarsGet(nullptr); }
  // A dimension of one member with the points given.
  JsPerDmAttr& Dim(int type, const std::vector<JsPoint2>& pts, int mode = 0) {
    dmFreeDimInfo(&info);
    info = JsDimInfo{};
    info.type = type;
    info.evalMode = mode;
    EXPECT_EQ(dmVLAlloc(kDmVLMember, 1, &info.members), 0);
    info.members.count = 1;
    JsPerDmAttr& m = static_cast<JsPerDmAttr*>(info.members.data)[0];
    m.attr = attr;
    EXPECT_EQ(dmVLAlloc(kDmVLPoint2, static_cast<int>(pts.size()), &m.points), 0);
    for (const JsPoint2& p : pts) static_cast<JsPoint2*>(m.points.data)[m.points.count++] = p;
    return m;
  }
  static const JsDmLine& Line(const JsDimWork& w, int i) { return static_cast<const JsDmLine*>(w.lines.data)[i]; }
  static bool NoneDrawn(const JsDimVList& l) {
    const auto* b = static_cast<const unsigned char*>(l.data);
    for (size_t i = 0; i < static_cast<size_t>(l.capacity) * dmVLElemSize(l.kind); ++i)
      if (b[i] != 0) return false;
    return true;
  }
  JsDimAttr attr{};
  JsDimInfo info{};
  JsDimOut out{};
  JsDimWork work{};
};

TEST_F(LinDim, LinesThatAreNotParallelDrawNothingAndSucceed) {
  Dim(21, {{0, 0}, {10, 0}, {0, 5}, {10, 7}, {5, 2}, {5, 2}});
  ASSERT_EQ(dmLnLnDimEval(&info, &attr, &work), 0);
  // The lists are set up for no breaks, their elements empty, no text.
  EXPECT_EQ(work.lines.count, 6);
  EXPECT_EQ(work.lines.capacity, 10);
  EXPECT_EQ(work.terms.count, 2);
  EXPECT_EQ(work.crits.count, 12);
  EXPECT_EQ(work.leaders.count, 0);
  EXPECT_TRUE(NoneDrawn(work.lines));
  EXPECT_TRUE(NoneDrawn(work.terms));
  EXPECT_TRUE(NoneDrawn(work.crits));
  EXPECT_EQ(work.text1.lines.count, 0);
  EXPECT_EQ(work.type, 21);
}

TEST_F(LinDim, TheBreaksAndTheLeaderTypeSizeTheLists) {
  JsPerDmAttr& m = Dim(21, {{0, 0}, {10, 0}, {0, 5}, {10, 7}, {5, 2}, {5, 2}, {0, 1}, {0, 2}, {9, 1}});
  m.extLines1 = 1;
  m.extLines2 = 2;
  attr.leaderType = 2;
  ASSERT_EQ(dmLnLnDimEval(&info, &attr, &work), 0);
  EXPECT_EQ(work.lines.count, 9);
  EXPECT_EQ(work.crits.count, 15);
  EXPECT_EQ(work.terms.count, 2);
  EXPECT_EQ(work.leaders.count, 2);
  EXPECT_TRUE(NoneDrawn(work.lines));
}

struct PointCase {
  int type;
  int points;  // points the member has
  int a, b;    // its break counts
};

TEST_F(LinDim, TooFewPointsOrBadBreaksFailBeforeAnyValue) {
  const PointCase cases[] = {
      {13, 2, 0, 0}, {5, 2, 0, 0},  {1, 2, 0, 0},  {9, 2, 0, 0},  {17, 4, 0, 0}, {21, 4, 0, 0}, {25, 3, 0, 0},
      {90, 3, 0, 0}, {13, 5, 1, 1}, {17, 6, 1, 0}, {25, 7, 1, 2}, {1, 4, -1, 0}, {3, 2, 0, 0},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<JsPoint2> pts;
    for (int i = 0; i < c.points; ++i) pts.push_back({1.0 * i, 2.0 * i});
    JsPerDmAttr& m = Dim(c.type, pts);
    m.extLines1 = c.a;
    m.extLines2 = c.b;
    m.value = 7.5;
    int (*body)(JsDimInfo*, JsDimAttr*, JsDimWork*) = nullptr;
    switch (c.type) {
      case 1: body = dmEvalHorzLinDim; break;
      case 3: body = dmEvalChainMember; break;
      case 5: body = dmVertDimEval; break;
      case 9: body = dmEvalAlnLinDim; break;
      case 13: body = dmAngLnrDimEval; break;
      case 17: body = dmRefLnLnrDimEval; break;
      case 21:
      case 25: body = dmLnLnDimEval; break;
      default: body = dmSymLnrDimEval; break;
    }
    // Through the wrapper: the count 0, the output empty.
    ASSERT_EQ(dmEvalWrapRun(body, &info, &attr, &out), 1);
    EXPECT_EQ(Pv().members, 0);
    const JsDimOut zero{};
    EXPECT_EQ(std::memcmp(&out, &zero, sizeof out), 0);
    EXPECT_EQ(m.value, 7.5);
  }
}

TEST_F(LinDim, SymmetricAxisWithoutLengthFailsAndKeepsTheAttributes) {
  Dim(90, {{3, 5}, {1, 4}, {1, 4}, {0, 8}, {0, 8}});
  attr.suppLn2 = 0;
  attr.suppTrm2 = 0;
  EXPECT_EQ(dmSymLnrDimEval(&info, &attr, &work), 1);
  EXPECT_EQ(attr.suppLn2, 0);
  EXPECT_EQ(attr.suppTrm2, 0);
}

TEST_F(LinDim, AnUnknownChainTypeDrawsNothing) {
  const JsPoint2 p0{0, 0}, p1{3, 4}, loc{1, 6};
  EXPECT_EQ(dmChainDimGeom(&attr, 2, &p0, &p1, &loc, 0.0, nullptr, &work), 0);
  EXPECT_EQ(work.lines.count, 0);
}

// The feet of the dimension between two lines.
class LnLnFeet : public LinDim {
 protected:
  void SetUp() override {
    LinDim::SetUp();
    ASSERT_EQ(dmVLAlloc(kDmVLLine, 6, &work.lines), 0);
    work.lines.count = 6;
    ASSERT_EQ(dmVLAlloc(kDmVLCritPoint, 12, &work.crits), 0);
    work.crits.count = 12;
    attr.txtOffset = 0;
  }
  int Feet(const JsDmLine& l1, const JsDmLine& l2, JsPoint2 loc, double t = 0.0) {
    return dmLnLnExtLnMk(&attr, &l1, &l2, &loc, nullptr, std::numbers::pi / 2, t, &work, &f1, &f2);
  }
  JsPoint2 f1{-1, -1}, f2{-1, -1};
};

TEST_F(LnLnFeet, ALocationBetweenTheEndsOfBothLinesDrawsNoExtensionLines) {
  const JsDmLine l1{{0, 0, 0, 0}, 0, 0, 10, 0}, l2{{0, 21, 0, 0}, 0, 5, 10, 5};
  ASSERT_EQ(Feet(l1, l2, {5, 2}), 0);
  EXPECT_EQ(f1.u, 5.0);
  EXPECT_EQ(f1.v, 0.0);
  EXPECT_EQ(f2.u, 5.0);
  EXPECT_EQ(f2.v, 5.0);
  EXPECT_TRUE(NoneDrawn(work.lines));
}

TEST_F(LnLnFeet, AFootOnThePointDrawsNoSecondExtensionLine) {
  // Type 25: the unit segment through (4, 5); the foot at its middle.
  const JsDmLine l1{{0, 0, 0, 0}, 0, 0, 10, 0}, l2{{0, 25, 0, 0}, 4.5, 5, 3.5, 5};
  ASSERT_EQ(Feet(l1, l2, {4, 2}), 0);
  EXPECT_EQ(f1.u, 4.0);
  EXPECT_EQ(f2.u, 4.0);
  EXPECT_EQ(f2.v, 5.0);
  EXPECT_TRUE(NoneDrawn(work.lines));
}

TEST_F(LnLnFeet, ATextAboveTheLineMovesTheLocationByItsLift) {
  attr.txtOffset = 1;
  attr.aboveDimln = 1.0;
  work.text1.height = 2.0;
  work.text1.lowerMargin = 0.5;
  const JsDmLine l1{{0, 0, 0, 0}, 0, 0, 10, 0}, l2{{0, 21, 0, 0}, 0, 5, 10, 5};
  // Lift 1 + 2 / 2 - 0.5, across a text at pi / 2: along x.
  ASSERT_EQ(Feet(l1, l2, {5, 2}, std::numbers::pi / 2), 0);
  EXPECT_DOUBLE_EQ(f1.u, 6.5);
  EXPECT_DOUBLE_EQ(f2.u, 6.5);
  // A negative offset lifts the other way.
  attr.aboveDimln = -1.0;
  ASSERT_EQ(Feet(l1, l2, {5, 2}, std::numbers::pi / 2), 0);
  EXPECT_DOUBLE_EQ(f1.u, 3.5);
}

TEST_F(LnLnFeet, ALineWithoutLengthFails) {
  const JsDmLine l1{{0, 0, 0, 0}, 0, 0, 1e-7, 0}, l2{{0, 21, 0, 0}, 0, 5, 10, 5};
  EXPECT_EQ(Feet(l1, l2, {5, 2}), 1);
  EXPECT_EQ(f1.u, -1.0);
  EXPECT_EQ(dmLnLnExtLnMk(&attr, &l1, nullptr, nullptr, nullptr, 0, 0, &work, &f1, &f2), 1);
}

}  // namespace
