// The datum targets: the point, line, circle and rectangle targets with
// their leaders, symbols, texts and hatches, and the older layout.
#include "dimcalc/DmDatumTgt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "DmFailAt.h"
#include "DmLeaderFixture.h"
#include "common/DbFtrVersion.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmTerm.h"

namespace {

using dmtest::kPi;
using dmtest::Pts;

constexpr double kH = 3.06324;    // character height and second symbol size
constexpr double kR = 1.75 * kH;  // the fitted symbol radius, 5.36067
constexpr int kTextSlots = 10;    // the lines before the hatch

class DatumTgt : public ::testing::Test {
 protected:
  void SetUp() override {
    dmtest::LeaderAttr(&attr);
    attr.charHgt = kH;
    attr.dtmPntSize = kH;
    attr.dtmtNoFit = 0;
    attr.gapLen = 1.5875;
    attr.dtmtHatSpace = 2.5;
    attr.dtmtHatAng = 45.0;
    JgFtrVersion = 2000;
  }
  void TearDown() override {
    JgFtrVersion = saved;
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    JkDimenExit();
  }
  // A target of the type through the points with sizes k1, k2, its text
  // the bytes given (the value text, a zero, the second text), overridden
  // when fixed; its status.
  int Eval(int type, const Pts& pts, double k1 = 0, double k2 = 0, const std::string& text = std::string("A1", 3),
           int fixed = 0) {
    dmFreeDimOut(&out);
    if (dmtest::OneMember(&info, type, attr, pts, "", k1, k2) != 0) return -1;
    JsPerDmAttr& m = static_cast<JsPerDmAttr*>(info.members.data)[0];
    m.fixed = static_cast<uint8_t>(fixed);
    dmVLFree(&m.text);
    const int n = static_cast<int>(text.size());
    if (dmVLAlloc(kDmVLByte, n, &m.text) != 0) return -1;
    std::memcpy(m.text.data, text.data(), static_cast<size_t>(n));
    m.text.count = n;
    return dmEvalDimByType(&info, &attr, &out);
  }
  const JsDmLine& Line(int k) const { return static_cast<const JsDmLine*>(out.lines.data)[k]; }
  const JsDmCircle& Circle(int k) const { return static_cast<const JsDmCircle*>(out.shapes.data)[k]; }
  const JsDmCritPnt& Crit(int k) const { return static_cast<const JsDmCritPnt*>(out.crits.data)[k]; }
  const JsDmTerm& Term() const { return static_cast<const JsDmTerm*>(out.terms.data)[0]; }
  const JsDmPline& Pline() const { return static_cast<const JsDmPline*>(out.leaders.data)[0]; }
  const JsDimTextBndl& Text() const { return static_cast<const JsDimTextBndl*>(out.texts.data)[0]; }
  JsPoint2 Centre() const { return {Text().x + Text().width / 2, Text().y + Text().height / 2}; }
  // Whether the value text's block holds a line of the text.
  bool HasLine(const char* want) const {
    const auto* lines = static_cast<const JsDmTextLine*>(Text().lines.data);
    for (int i = 0; i < Text().lines.count; ++i)
      if (lines[i].chars.data && std::strcmp(static_cast<const char*>(lines[i].chars.data), want) == 0) return true;
    return false;
  }
  void ExpectLine(int k, JsPoint2 a, JsPoint2 b) const { dmtest::ExpectLine(Line(k), a, b, 1e-12, k); }
  void ExpectCrit(int k, uint8_t code, int index, int flag, JsPoint2 p) const {
    dmtest::ExpectCrit(Crit(k), code, index, flag, p, k);
  }

  int saved = JgFtrVersion;
  JsDimAttr attr{};
  JsDimInfo info{};
  JsDimOut out{};
};

TEST_F(DatumTgt, APointTarget) {
  ASSERT_EQ(Eval(72, {{0, 0}, {20, 0}}, 0, 0, std::string("A1", 3), 1), 0);
  ExpectLine(0, {-kH, -kH}, {kH, kH});
  ExpectLine(1, {-kH, kH}, {kH, -kH});
  ExpectLine(2, {0, 0}, {20 - kR, 0});
  EXPECT_NEAR(20 - kR, 14.63933, 1e-12);
  ExpectLine(3, {20 - kR, 0}, {20 + kR, 0});
  EXPECT_DOUBLE_EQ(Circle(1).radius, kR);
  EXPECT_DOUBLE_EQ(Circle(1).cx, 20.0);
  EXPECT_EQ(Circle(0).visible, 0);
  JsDmTerm want{};
  const JsPoint2 o{0, 0};
  ASSERT_EQ(dmTermGeomMk(&attr, 1, &o, kPi, &want), 0);
  EXPECT_EQ(Term().type, want.type);
  EXPECT_NEAR(Term().pts[1].u, want.pts[1].u, 1e-12);
  EXPECT_NEAR(Term().pts[1].v, want.pts[1].v, 1e-12);
  ExpectCrit(1, kDmTgtCodeTarget, 1, 0, {0, 0});
  ExpectCrit(3, kDmTgtCodeTarget, 3, 0, {kH, kH});
  EXPECT_EQ(Crit(0).visible, 0);
  EXPECT_NEAR(Centre().u, 20, 1e-12);
  EXPECT_NEAR(Centre().v, -2.680335, 1e-12);
  // Without the override and with nothing after the value: the same place.
  ASSERT_EQ(Eval(72, {{0, 0}, {20, 0}}), 0);
  EXPECT_NEAR(Centre().v, -kR / 2, 1e-12);
}

TEST_F(DatumTgt, ALandingTakesTheLeader) {
  attr.bentLeader = 1;
  ASSERT_EQ(Eval(72, {{0, 0}, {20, 0}}), 0);
  const JsPoint2 near{20 - kR, 0}, far{20 - kR - 4, 0};
  ExpectLine(9, near, far);
  ExpectLine(2, {0, 0}, far);
  ExpectCrit(0, kDmTgtCodeLanding, 9, 1, far);
  // The same behind a hatched circle, whose lines grow the list.
  ASSERT_EQ(Eval(73, {{0, 0}, {20, 0}}, 3), 0);
  ExpectLine(9, near, far);
  ExpectLine(2, {3, 0}, far);
  EXPECT_GT(out.lines.count, kTextSlots + 1);
  // A square too close for the leader (|S - T0| 10.4634 against the mark's
  // 5.1108 and R): a horizontal line from the landing's near end to the
  // square's side.
  attr.bentLen = 0.1;
  ASSERT_EQ(Eval(84, {{0, 0}, {kR + 4.5, 3.5}}, 8, 8), 0);
  ExpectLine(2, {4.5, 3.5}, {4, 3.5});
  ExpectLine(9, {4.5, 3.5}, {4.4, 3.5});
  // A size that is not fitted: the symbol size as stored.
  attr.bentLeader = 0;
  attr.dtmtNoFit = 1;
  attr.symSize = 6;
  ASSERT_EQ(Eval(72, {{0, 0}, {20, 0}}), 0);
  ExpectLine(2, {0, 0}, {14, 0});
  EXPECT_DOUBLE_EQ(Circle(1).radius, 6.0);
}

TEST_F(DatumTgt, ARectangleTarget) {
  ASSERT_EQ(Eval(84, {{0, 0}, {20, 0}}, 4, 2), 0);
  const JsDmPline& p = Pline();
  EXPECT_EQ(p.visible, kDmElemShown);
  EXPECT_EQ(p.closed, 1);
  EXPECT_EQ(p.filled, 0);
  ASSERT_EQ(p.points.count, 4);
  const JsPoint2 want[4] = {{2, 1}, {-2, 1}, {-2, -1}, {2, -1}};
  const auto* got = static_cast<const JsPoint2*>(p.points.data);
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(got[i].u, want[i].u) << i;
    EXPECT_DOUBLE_EQ(got[i].v, want[i].v) << i;
  }
  // The mark ends at 2 along 0 and at 1 along pi/2.
  ExpectLine(2, {2, 0}, {20 - kR, 0});
  ExpectCrit(3, kDmTgtCodeTarget, 3, 0, {2, 1});
  // The hatch lines follow the first ten, then the group's end.
  const int hatch = out.lines.count - 1 - kTextSlots;
  EXPECT_GT(hatch, 0);
  EXPECT_EQ(Line(kTextSlots).words[kDmLineFlag], kDmElemShown);
  ASSERT_EQ(Eval(84, {{0, 0}, {0, 20}}, 4, 2), 0);
  ExpectLine(2, {0, 1}, {0, 20 - kR});
  // A spacing of 0.05 hatches at 0.1.
  attr.dtmtHatSpace = 0.1;
  ASSERT_EQ(Eval(84, {{0, 0}, {20, 0}}, 4, 2), 0);
  const int at01 = out.lines.count;
  attr.dtmtHatSpace = 0.05;
  ASSERT_EQ(Eval(84, {{0, 0}, {20, 0}}, 4, 2), 0);
  EXPECT_EQ(out.lines.count, at01);
  EXPECT_GT(at01 - 1 - kTextSlots, hatch);
}

TEST_F(DatumTgt, ACircleOfRadiusZeroHasNoMarkOrHatch) {
  ASSERT_EQ(Eval(73, {{0, 0}, {20, 0}}, 0), 0);
  EXPECT_EQ(Circle(0).visible, 0);
  EXPECT_EQ(out.lines.count, kTextSlots + 1);
  ExpectLine(2, {0, 0}, {20 - kR, 0});
  ASSERT_EQ(Eval(73, {{0, 0}, {20, 0}}, 3), 0);
  EXPECT_DOUBLE_EQ(Circle(0).radius, 3.0);
  ExpectLine(2, {3, 0}, {20 - kR, 0});
  EXPECT_GT(out.lines.count, kTextSlots + 1);
  ExpectCrit(3, kDmTgtCodeTarget, 3, 0, {3, 0});
  // The size text above the diameter: the diameter sign and 2r; the block
  // centred on the symbol.
  EXPECT_TRUE(HasLine("[JkX]c6"));
  EXPECT_NEAR(Centre().u, 20, 1e-9);
  EXPECT_NEAR(Centre().v, 0, 1e-9);
  ASSERT_EQ(Eval(84, {{0, 0}, {20, 0}}, 4, 2), 0);
  EXPECT_TRUE(HasLine("4X2"));
  // An overriding size text is taken as it is.
  ASSERT_EQ(Eval(84, {{0, 0}, {20, 0}}, 4, 2,
                 std::string("A1\0"
                             "SQ",
                             5),
                 1),
            0);
  EXPECT_TRUE(HasLine("SQ"));
  EXPECT_FALSE(HasLine("4X2"));
}

TEST_F(DatumTgt, ALineTargetLeadsFromItsMiddle) {
  ASSERT_EQ(Eval(85, {{0, 0}, {10, 0}, {5, 20}}), 0);
  ExpectLine(4, {10 - kH, -kH}, {10 + kH, kH});
  ExpectLine(6, {0, 0}, {10, 0});
  ExpectLine(2, {5, 0}, {5, 20 - kR});
  ExpectCrit(1, kDmTgtCodeTarget, 1, 0, {5, 0});
  ExpectCrit(2, kDmTgtCodeTarget, 2, 0, {10, 0});
  ExpectCrit(3, kDmTgtCodeTarget, 3, 0, {kH, kH});
  EXPECT_EQ(Eval(85, {{0, 0}, {10, 0}}), 1);
  EXPECT_EQ(Eval(72, {{0, 0}}), 1);
}

TEST_F(DatumTgt, FurtherReferencesLeftOfTheTarget) {
  const std::string text(
      "A1\0X\x15"
      "B\x15"
      "C",
      9);
  ASSERT_EQ(Eval(72, {{0, 0}, {-20, 0}}, 0, 0, text), 0);
  EXPECT_DOUBLE_EQ(Circle(2).cx, -20 - 2 * kR);
  EXPECT_DOUBLE_EQ(Circle(3).cx, -20 - 4 * kR);
  ExpectLine(7, {-20 - 3 * kR, 0}, {-20 - kR, 0});
  EXPECT_NEAR(Centre().u, -20 - 4 * kR, 1e-9);
  EXPECT_NEAR(Centre().v, 0, 1e-9);
  // The references became text lines of the value text's block.
  EXPECT_TRUE(HasLine("B"));
  EXPECT_TRUE(HasLine("C"));
  // To the right: the text stays on the symbol.
  ASSERT_EQ(Eval(72, {{0, 0}, {20, 0}}, 0, 0, text), 0);
  EXPECT_DOUBLE_EQ(Circle(2).cx, 20 + 2 * kR);
  EXPECT_NEAR(Centre().u, 20, 1e-9);
}

TEST_F(DatumTgt, TheInteractiveModesKeepTheCirclesAndTheSize) {
  // Mode 1 keeps the value text's size only; the further references still
  // get their circles, and the drag (mode 2) draws the same.
  const std::string text(
      "A1\0\x15"
      "B",
      5);
  ASSERT_EQ(Eval(72, {{0, 0}, {20, 0}}, 0, 0, text), 0);
  for (const int mode : {1, 2}) {
    info.evalMode = mode;
    dmFreeDimOut(&out);
    ASSERT_EQ(dmEvalDimByType(&info, &attr, &out), 0) << mode;
    EXPECT_DOUBLE_EQ(Circle(2).cx, 20 + 2 * kR) << mode;
    EXPECT_EQ(Text().lines.count, 0) << mode;
  }
}

TEST_F(DatumTgt, TheOlderLayout) {
  JgFtrVersion = 1699;
  ASSERT_EQ(Eval(84, {{0, 0}, {20, 0}}, 0, 2), 0);
  ExpectLine(2, {4.65074, 0}, {14.63933, 0});
  ExpectLine(0, {-kH, -kH}, {kH, kH});
  EXPECT_EQ(Term().visible, 0);
  EXPECT_NEAR(Centre().u, 20, 1e-12);
  EXPECT_NEAR(Centre().v, -2.680335, 1e-12);
  // A positive target size starts the leader past it.
  ASSERT_EQ(Eval(84, {{0, 0}, {20, 0}}, 2, 2), 0);
  ExpectLine(2, {3.5875, 0}, {14.63933, 0});
  EXPECT_EQ(Line(0).words[kDmLineFlag], 0);
}

TEST_F(DatumTgt, EveryFailedAllocationFailsCleanly) {
  // A hatched rectangle with a size text and a further reference: the
  // lists, the hatch, the corners and the text lines.
  const std::string text(
      "A1\0\x15"
      "B",
      5);
  ASSERT_EQ(Eval(84, {{0, 0}, {20, 0}}, 4, 2, text), 0);
  dmFreeDimOut(&out);
  const long live = JkMemTestLiveBlocks();
  for (int fail = 1;; ++fail) {
    bool reached = false;
    const int st = DmFailAt(fail, &reached, [&] { return dmEvalDimByType(&info, &attr, &out); });
    if (st == 0 || !reached) {
      ASSERT_EQ(st, 0) << "allocation " << fail << " was not reached";
      EXPECT_GT(fail, 5);
      dmFreeDimOut(&out);
      EXPECT_EQ(JkMemTestLiveBlocks(), live);
      break;
    }
    EXPECT_EQ(st, 1);
    EXPECT_EQ(out.lines.count, 0);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << "allocation " << fail;
  }
}

}  // namespace
