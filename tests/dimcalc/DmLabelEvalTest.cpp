// The label evaluator: its lists from the leader's points, the leader
// label, the text laid out and a one-line text dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/JkMsg.h"
#include "dimcalc/DmEvalDim.h"
#include "dimcalc/DmLabelEval.h"
#include "dimcalc/DmTextFmt.h"
#include "dimeval/DimenErr.h"
#include "dimeval/DimenInit.h"
#include "dimeval/YeDimenVars.h"

namespace {

using Pts = std::vector<JsPoint2>;

class LabelEval : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    ASSERT_EQ(dmAttrSet(0, &attr), 0);
    attr.charHgt = 2.5;
    attr.scale = 1.0;
  }
  void TearDown() override {
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    JkDimenExit();
  }
  // A label of `leaders` further leaders through the points, its text "AB".
  void Label(double leaders, const Pts& pts, int mode = 0) {
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    info = JsDimInfo{};
    info.type = 64;
    info.evalMode = mode;
    ASSERT_EQ(dmVLAlloc(kDmVLMember, 1, &info.members), 0);
    info.members.count = 1;
    JsPerDmAttr& m = static_cast<JsPerDmAttr*>(info.members.data)[0];
    m.attr = attr;
    m.radius = leaders;
    const int p = static_cast<int>(pts.size());
    ASSERT_EQ(dmVLAlloc(kDmVLPoint2, p, &m.points), 0);
    m.points.count = p;
    std::copy(pts.begin(), pts.end(), static_cast<JsPoint2*>(m.points.data));
    ASSERT_EQ(dmVLAlloc(kDmVLByte, 3, &m.text), 0);
    std::memcpy(m.text.data, "AB", 3);
    m.text.count = 3;
  }
  JsDimAttr attr{};
  JsDimInfo info{};
  JsDimOut out{};
};

// A main leader of two vertices with one further leader of one vertex from
// its start; two further leaders of one vertex each; a lone text point.
const Pts kOneMore = {{0, 0}, {10, 10}, {0, -5}, {0, 1}};
const Pts kTwoMore = {{0, 0}, {10, 10}, {0, -5}, {10, -5}, {0, 1}, {1, 1}};
const Pts kLone = {{10, 20}};

TEST_F(LabelEval, TheLeaderPointsSizeTheLists) {
  struct Case {
    double n;
    const Pts* pts;
    int lines, leaders, terms, crits;
  };
  // Each output list holds the member's elements and the group's end.
  const Case cases[] = {{1, &kOneMore, 2, 3, 2, 5}, {2.9, &kTwoMore, 3, 4, 3, 6}, {0, &kLone, 1, 2, 1, 3}};
  for (const Case& c : cases) {
    Label(c.n, *c.pts);
    ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0) << c.n;
    EXPECT_EQ(out.lines.count, c.lines + 1) << c.n;
    EXPECT_EQ(out.leaders.count, c.leaders + 1) << c.n;
    EXPECT_EQ(out.terms.count, c.terms + 1) << c.n;
    EXPECT_EQ(out.crits.count, c.crits + 1) << c.n;
  }
}

TEST_F(LabelEval, ACountThatIsNoNumberOrLeavesNoPointsFails) {
  const Pts six = {{0, 0}, {1, 2}, {2, 4}, {3, 6}, {4, 8}, {5, 10}};
  for (double n : {std::numeric_limits<double>::quiet_NaN(), -2.0, 7.0, 1e300, 6.0}) {
    Label(n, six);
    JkErrTestClear();
    EXPECT_EQ(dmEvalDim(&info, &attr, &out), 1) << n;
    EXPECT_EQ(out.lines.count, 0);
    EXPECT_EQ(out.texts.count, 0);
  }
}

TEST_F(LabelEval, LeaderCountsThatDoNotFitFailTheLabel) {
  // Three further leaders whose counts (6, 8, 10) overrun the points.
  Label(3, {{0, 0}, {1, 2}, {2, 4}, {3, 6}, {4, 8}, {5, 10}});
  JkErrTestClear();
  EXPECT_EQ(dmEvalDim(&info, &attr, &out), 1);
  EXPECT_EQ(out.lines.data, nullptr);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(JkErrTestCount() - 1, &e), 0);
  EXPECT_EQ(e.base, JkDimenErrID());
  EXPECT_EQ(e.number, kDimenErrBadArg);
}

TEST_F(LabelEval, PlacedOneLineTextDropsByItsHalfHeight) {
  double x0 = 0, y0 = 0;
  for (int mode : {0, 1, 2, 3, 4}) {
    Label(0, kLone, mode);
    ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0) << mode;
    if (mode == 1 || mode == 2) {
      EXPECT_EQ(dmPriVarsGet(nullptr)->members, 1);
      ASSERT_EQ(dmEvalDimInit(), 0);
      continue;
    }
    ASSERT_GE(out.texts.count, 1) << mode;
    const JsDimTextBndl& b = static_cast<const JsDimTextBndl*>(out.texts.data)[0];
    if (mode == 0) {
      // The text centred on the lone point.
      EXPECT_GT(b.width, 0.0);
      EXPECT_DOUBLE_EQ(b.x, 10.0 - b.width / 2);
      EXPECT_DOUBLE_EQ(b.y, 20.0 - b.height / 2);
      x0 = b.x, y0 = b.y;
      continue;
    }
    ASSERT_GE(b.lines.count, 1);
    const JsDmTextLine& l = static_cast<const JsDmTextLine*>(b.lines.data)[0];
    const double bottom = l.boxY - l.y, top = bottom + l.height;
    const double d = (top - bottom) / 2 + (top / 2 - l.charHeight);
    EXPECT_DOUBLE_EQ(b.x, x0) << mode;
    EXPECT_DOUBLE_EQ(b.y, y0 - d) << mode;
  }
}

TEST_F(LabelEval, TheDropOfOneLineTakesItsBoxAndHeight) {
  // A piece from 0.5 below its base to 3 above, of height 2.5: d 0.75.
  JsDimTextBndl b{};
  ASSERT_EQ(dmVLAlloc(kDmVLTextLine, 2, &b.lines), 0);
  b.lines.count = 2;
  auto* l = static_cast<JsDmTextLine*>(b.lines.data);
  l[0].y = 4.0;
  l[0].boxY = 3.5;
  l[0].height = 3.5;
  l[0].charHeight = 2.5;
  b.x = 1.0;
  b.y = 2.0;
  ASSERT_EQ(dmLabelTextDrop(&b), 0);
  EXPECT_DOUBLE_EQ(b.x, 1.0);
  EXPECT_DOUBLE_EQ(b.y, 2.0 - 0.75);
  b.angle = 3.141592653589793 / 2;  // along y: moved along +x
  ASSERT_EQ(dmLabelTextDrop(&b), 0);
  EXPECT_DOUBLE_EQ(b.x, 1.75);
  // A second line: not moved.
  l[1].lineMode = 1;
  ASSERT_EQ(dmLabelTextDrop(&b), 0);
  EXPECT_DOUBLE_EQ(b.x, 1.75);
  EXPECT_EQ(dmLabelTextDrop(nullptr), 1);
  dmVLFree(&b.lines);
}

}  // namespace
