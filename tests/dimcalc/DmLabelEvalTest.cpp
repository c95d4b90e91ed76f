// The label evaluator: its lists from the leader's points, the builder it
// waits for, the text laid out and a one-line text dropped.
#include <gtest/gtest.h>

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

// What the stand-in builder saw and does.
struct Seen {
  int lines = -1, leaders = -1, terms = -1, crits = -1;
  bool text = false;  // formats the text at (10, 20) along 0
  int answer = 0;
};
Seen gSeen;

int StandIn(JsDimTextPlace* tp, JsDimAttr* attr, JsDimWork* work) {
  gSeen.lines = work->lines.count;
  gSeen.leaders = work->leaders.count;
  gSeen.terms = work->terms.count;
  gSeen.crits = work->crits.count;
  if (gSeen.text) {
    if (dmDimTextFmt(tp, attr, &work->text1) != 0) return 1;
    work->text1.x = 10.0;
    work->text1.y = 20.0;
    work->text1.angle = 0.0;
  }
  return gSeen.answer;
}

class LabelEval : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    ASSERT_EQ(dmAttrSet(0, &attr), 0);
    attr.charHgt = 2.5;
    attr.scale = 1.0;
    gSeen = Seen{};
    JgDmLabelGeomMk = StandIn;
  }
  void TearDown() override {
    JgDmLabelGeomMk = nullptr;
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    JkDimenExit();
  }
  // A label of `leaders` leader points and p points, its text "AB".
  void Label(double leaders, int p, int mode = 0) {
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
    ASSERT_EQ(dmVLAlloc(kDmVLPoint2, p, &m.points), 0);
    m.points.count = p;
    auto* pt = static_cast<JsPoint2*>(m.points.data);
    for (int i = 0; i < p; ++i) pt[i] = {1.0 * i, 2.0 * i};
    ASSERT_EQ(dmVLAlloc(kDmVLByte, 3, &m.text), 0);
    std::memcpy(m.text.data, "AB", 3);
    m.text.count = 3;
  }
  JsDimAttr attr{};
  JsDimInfo info{};
  JsDimOut out{};
};

TEST_F(LabelEval, TheLeaderPointsSizeTheLists) {
  struct Case {
    double n;
    int p;
    int lines, leaders, terms, crits;
  };
  const Case cases[] = {{3, 6, 4, 5, 4, 5}, {2.9, 6, 3, 4, 3, 6}, {0, 1, 1, 2, 1, 3}, {6, 6, 7, 8, 7, 2}};
  for (const Case& c : cases) {
    Label(c.n, c.p);
    ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0) << c.n;
    EXPECT_EQ(gSeen.lines, c.lines) << c.n;
    EXPECT_EQ(gSeen.leaders, c.leaders) << c.n;
    EXPECT_EQ(gSeen.terms, c.terms) << c.n;
    EXPECT_EQ(gSeen.crits, c.crits) << c.n;
  }
}

TEST_F(LabelEval, ACountThatIsNoNumberOrLeavesNoPointsFails) {
  for (double n : {std::numeric_limits<double>::quiet_NaN(), -2.0, 7.0, 1e300}) {
    Label(n, 6);
    gSeen.lines = -1;
    JkErrTestClear();
    EXPECT_EQ(dmEvalDim(&info, &attr, &out), 1) << n;
    EXPECT_EQ(gSeen.lines, -1) << n;  // the builder is not reached
    EXPECT_EQ(out.lines.count, 0);
    EXPECT_EQ(out.texts.count, 0);
  }
}

TEST_F(LabelEval, ABuilderThatFailsOrIsMissingFailsTheLabel) {
  Label(3, 6);
  gSeen.answer = 1;
  EXPECT_EQ(dmEvalDim(&info, &attr, &out), 1);
  EXPECT_EQ(out.lines.data, nullptr);
  JgDmLabelGeomMk = nullptr;
  Label(3, 6);
  JkErrTestClear();
  EXPECT_EQ(dmEvalDim(&info, &attr, &out), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(JkErrTestCount() - 1, &e), 0);
  EXPECT_EQ(e.base, JkDimenErrID());
  EXPECT_EQ(e.number, kDimenErrNoService);
}

TEST_F(LabelEval, PlacedOneLineTextDropsByItsHalfHeight) {
  for (int mode : {0, 1, 2, 3, 4}) {
    Label(3, 6, mode);
    gSeen.text = true;
    ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0) << mode;
    if (mode == 1 || mode == 2) {
      EXPECT_EQ(dmPriVarsGet(nullptr)->members, 1);
      ASSERT_EQ(dmEvalDimInit(), 0);
      continue;
    }
    ASSERT_GE(out.texts.count, 1) << mode;
    const JsDimTextBndl& b = static_cast<const JsDimTextBndl*>(out.texts.data)[0];
    if (mode == 0) {
      EXPECT_EQ(b.x, 10.0);
      EXPECT_EQ(b.y, 20.0);
      continue;
    }
    ASSERT_GE(b.lines.count, 1);
    const JsDmTextLine& l = static_cast<const JsDmTextLine*>(b.lines.data)[0];
    const double bottom = l.boxY - l.y, top = bottom + l.height;
    const double d = (top - bottom) / 2 + (top / 2 - l.charHeight);
    EXPECT_DOUBLE_EQ(b.x, 10.0) << mode;
    EXPECT_DOUBLE_EQ(b.y, 20.0 - d) << mode;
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
