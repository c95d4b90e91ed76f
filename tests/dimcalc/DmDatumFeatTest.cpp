// The datum feature symbols: the terminator shape by datum symbol and the
// straight leaders of types 70 and 71.
#include "dimcalc/DmDatumFeat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "DmLeaderFixture.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimeval/DimenErr.h"

namespace {

using dmtest::kPi;
using dmtest::Pts;

class DatumFeat : public ::testing::Test {
 protected:
  void SetUp() override {
    dmtest::LeaderAttr(&attr);
    attr.gapLen = 1.5875;
    attr.dtmSymType = 3;
  }
  void TearDown() override {
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    JkDimenExit();
  }
  // A datum feature of the type through the points, letter "A", evaluated
  // by its type's entry; its status.
  int Eval(int type, const Pts& pts) {
    dmFreeDimOut(&out);
    if (dmtest::OneMember(&info, type, attr, pts, "A") != 0) return -1;
    return dmEvalDimByType(&info, &attr, &out);
  }
  const JsDmLine& Line(int k) const { return static_cast<const JsDmLine*>(out.lines.data)[k]; }
  const JsDmCritPnt& Crit(int k) const { return static_cast<const JsDmCritPnt*>(out.crits.data)[k]; }
  const JsDimTextBndl& Text() const { return static_cast<const JsDimTextBndl*>(out.texts.data)[0]; }

  JsDimAttr attr{};
  JsDimInfo info{};
  JsDimOut out{};
};

TEST(DatumFeatTerm, TheDatumSymbolChoosesTheShape) {
  const int want[][2] = {{1, 14}, {2, 13}, {3, 16}, {4, 15}, {5, 17}, {6, 17}, {7, 17}, {0, 9}, {8, 9}};
  for (const auto& w : want) EXPECT_EQ(dmDatumFeatTermType(w[0], 9), w[1]) << w[0];
}

TEST_F(DatumFeat, AHorizontalSymbolBelowItsFeature) {
  attr.trmType1 = 4;
  ASSERT_EQ(Eval(70, {{0, 0}, {10, -5}}), 0);
  EXPECT_EQ(attr.trmType1, 4);  // its own shape back
  const double W = Text().width, H = Text().height;
  const JsDmLine& l = Line(0);
  ASSERT_EQ(l.words[kDmLineFlag], kDmElemShown);
  EXPECT_DOUBLE_EQ(l.x1, 1.5875);
  EXPECT_DOUBLE_EQ(l.y1, 0.0);
  EXPECT_NEAR(l.x2, 10 - W / 2, 1e-12);
  EXPECT_NEAR(l.y2, 0.0, 1e-12);
  EXPECT_EQ(out.terms.count, 0);  // no terminator
  EXPECT_EQ(Crit(0).visible, kDmElemShown);
  EXPECT_EQ(Crit(0).code, kDmDatFCodeLeader);
  EXPECT_EQ(Crit(0).index, 0);
  EXPECT_EQ(Crit(0).flag, 0);
  EXPECT_DOUBLE_EQ(Crit(0).x, 1.5875);
  // The letter below: its centre at (10, -H/2).
  EXPECT_NEAR(Text().x, 10 - W / 2, 1e-12);
  EXPECT_NEAR(Text().y, -H / 2 - H / 2, 1e-12);
}

TEST_F(DatumFeat, AVerticalSymbolTurnsWithTheOrientation) {
  const double want[][2] = {{1, 0}, {2, kPi / 2}, {3, 3 * kPi / 2}, {4, 0}};
  for (const auto& w : want) {
    attr.txtPosMode = static_cast<int>(w[0]);
    ASSERT_EQ(Eval(71, {{0, 0}, {-5, 10}}), 0) << w[0];
    EXPECT_DOUBLE_EQ(Text().angle, w[1]) << w[0];
    EXPECT_NEAR(Line(0).x1, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(Line(0).y1, 1.5875);
  }
}

TEST_F(DatumFeat, TooFewPointsOrAnUnbuiltTypeFail) {
  attr.trmType1 = 4;
  EXPECT_EQ(Eval(70, {{0, 0}}), 1);
  EXPECT_EQ(attr.trmType1, 4);
  EXPECT_EQ(out.lines.count, 0);
  EXPECT_EQ(Eval(81, {{0, 0}, {10, 0}}), 1);
  EXPECT_EQ(attr.trmType1, 4);
}

}  // namespace
