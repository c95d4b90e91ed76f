// The feature control frame: its free leader, landings, further and
// extension leaders, all-around circle, what is put back and what fails.
#include "dimcalc/DmFcsDim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "dimcalc/DmEvalDim.h"
#include "DmLeaderFixture.h"
#include "dimcalc/DmTerm.h"
#include "dimeval/DimenErr.h"
#include "dimeval/DimenInit.h"
#include "dimeval/YeDimenVars.h"

namespace {

using dmtest::kPi;
using dmtest::Pts;

class FcsDim : public ::testing::Test {
 protected:
  void SetUp() override { dmtest::LeaderAttr(&attr); }
  void TearDown() override {
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    JkDimenExit();
  }
  // A frame (type 68) of k1 further leaders and k2 extension points
  // through the points, its text "AB", evaluated; its status.
  int Eval(double k1, double k2, const Pts& pts) {
    dmFreeDimOut(&out);
    if (dmtest::OneMember(&info, 68, attr, pts, "AB", k1, k2) != 0) return -1;
    return dmEvalDim(&info, &attr, &out);
  }
  const JsDmLine& Line(int k) const { return static_cast<const JsDmLine*>(out.lines.data)[k]; }
  const JsDmPline& Pl(int k) const { return static_cast<const JsDmPline*>(out.leaders.data)[k]; }
  const JsPoint2& PlPt(int k, int j) const { return static_cast<const JsPoint2*>(Pl(k).points.data)[j]; }
  const JsDmTerm& Term(int k) const { return static_cast<const JsDmTerm*>(out.terms.data)[k]; }
  const JsDmCritPnt& Crit(int k) const { return static_cast<const JsDmCritPnt*>(out.crits.data)[k]; }
  const JsDimTextBndl& Text() const { return static_cast<const JsDimTextBndl*>(out.texts.data)[0]; }

  JsDimAttr attr{};
  JsDimInfo info{};
  JsDimOut out{};
};

TEST_F(FcsDim, ALoneVertexCentresTheFrameWithoutLeader) {
  ASSERT_EQ(Eval(0, 0, {{10, 20}}), 0);
  EXPECT_NE(Pl(0).visible, kDmElemShown);
  EXPECT_NE(Term(0).visible, kDmElemShown);
  ASSERT_GE(out.texts.count, 1);
  EXPECT_GT(Text().width, 0.0);
  EXPECT_DOUBLE_EQ(Text().x, 10 - Text().width / 2);
  EXPECT_DOUBLE_EQ(Text().y, 20 - Text().height / 2);
  EXPECT_DOUBLE_EQ(Text().angle, 0.0);
}

TEST_F(FcsDim, AlignedTextWithoutBentLeaderGetsZeroLengthLandings) {
  attr.txtAlign = 1;
  ASSERT_EQ(Eval(0, 0, {{0, 0}, {30, 10}}), 0);
  EXPECT_EQ(attr.bentLeader, 0);
  EXPECT_EQ(attr.bentLen, 4.0);
  const JsDmLine& l0 = Line(0);
  ASSERT_EQ(l0.words[kDmLineFlag], kDmElemShown);
  EXPECT_DOUBLE_EQ(l0.x1, l0.x2);
  const double W = Text().width;
  EXPECT_DOUBLE_EQ(l0.x1, 30 - W / 2);                  // on the leader's (left) side
  EXPECT_EQ(Line(1).words[kDmLineFlag], kDmElemEmpty);  // no extension leader
  EXPECT_DOUBLE_EQ(PlPt(0, 1).u, l0.x1);
  EXPECT_DOUBLE_EQ(PlPt(0, 1).v, l0.y1);
  EXPECT_EQ(Crit(0).visible, kDmElemShown);
  EXPECT_EQ(Crit(0).code, kDmFcsCodeLanding);
  EXPECT_EQ(Crit(0).index, 0);
  EXPECT_EQ(Crit(0).flag, 0);
  EXPECT_DOUBLE_EQ(Crit(0).x, l0.x1);
}

TEST_F(FcsDim, ABentLeaderHasLandingsOnBothSidesAndAnExtensionLeader) {
  // Main leader from the right (40,0) -> (20,10): landing 0 on the right.
  attr.bentLeader = 1;
  attr.scale = 2.0;
  attr.allAround = 1;
  ASSERT_EQ(Eval(0, 2, {{40, 0}, {30, 10}, {20, 10}, {-20, -5}, {-10, -5}}), 0);
  const double W = Text().width;
  const JsDmLine &l0 = Line(0), &l1 = Line(1);
  EXPECT_NEAR(l0.x1, 20 + W / 2 + 8, 1e-12);
  EXPECT_NEAR(l0.x2, 20 + W / 2, 1e-12);
  EXPECT_NEAR(l1.x1, 20 - W / 2 - 8, 1e-12);
  EXPECT_EQ(l1.words[kDmLineFlag], kDmElemShown);
  EXPECT_DOUBLE_EQ(PlPt(0, 2).u, l0.x1);
  // All around: a circle of half the character height at landing 0's start.
  const auto& ci = static_cast<const JsDmCircle*>(out.shapes.data)[0];
  EXPECT_EQ(ci.visible, kDmElemShown);
  EXPECT_DOUBLE_EQ(ci.radius, 2.5);
  EXPECT_DOUBLE_EQ(ci.cx, l0.x1);
  // The extension leader (polyline 1): from its pulled-back free end
  // through the second point to landing 1's start; terminator 1 (end 2)
  // at the free end pointing away along pi.
  ASSERT_EQ(Pl(1).points.count, 3);
  double pull = 0;
  ASSERT_EQ(dmTermExtLen(&attr, 2, &pull, nullptr, nullptr, nullptr), 0);
  EXPECT_NEAR(PlPt(1, 0).u, -20 + pull, 1e-12);
  EXPECT_DOUBLE_EQ(PlPt(1, 2).u, l1.x1);
  JsDmTerm want{};
  const JsPoint2 tip{-20, -5};
  ASSERT_EQ(dmTermGeomMk(&attr, 2, &tip, kPi, &want), 0);
  EXPECT_NEAR(Term(1).pts[0].u, want.pts[0].u, 1e-12);
  EXPECT_NEAR(Term(1).pts[0].v, want.pts[0].v, 1e-12);
  // Critical points: landing, the inner vertex (30,10), the second
  // extension point (code 30).
  EXPECT_EQ(Crit(1).code, kDmFcsCodeVertex);
  EXPECT_DOUBLE_EQ(Crit(1).x, 30.0);
  EXPECT_EQ(Crit(2).code, kDmFcsCodeExt);
  EXPECT_DOUBLE_EQ(Crit(2).x, -10.0);
}

TEST_F(FcsDim, AFurtherLeaderFromALoneVertexStartsAtTheFrame) {
  ASSERT_EQ(Eval(1, 0, {{0, 0}, {0, -30}, {0, 1}}), 0);
  const double H = Text().height;
  ASSERT_EQ(Pl(1).points.count, 2);
  EXPECT_NEAR(PlPt(1, 0).u, 0.0, 1e-12);
  EXPECT_NEAR(PlPt(1, 0).v, -H / 2, 1e-12);
  EXPECT_EQ(Term(1).visible, kDmElemShown);
}

TEST_F(FcsDim, Style3LeadersMeetAVerticalSpineHorizontally) {
  attr.bentLeader = 3;
  ASSERT_EQ(Eval(1, 0, {{40, 0}, {20, 10}, {45, 20}, {0, 1}}), 0);
  EXPECT_EQ(attr.bentLeader, 3);
  double pull = 0;
  ASSERT_EQ(dmTermExtLen(&attr, 1, &pull, nullptr, nullptr, nullptr), 0);
  const double W = Text().width, outer = 20 + W / 2 + 4;  // Lm: the landing length 4
  EXPECT_NEAR(Line(0).x1, 20 + W / 2, 1e-12);
  EXPECT_NEAR(Line(0).x2, outer, 1e-12);
  EXPECT_DOUBLE_EQ(Line(0).y1, 10.0);
  ASSERT_EQ(Pl(0).points.count, 2);
  EXPECT_NEAR(PlPt(0, 0).u, outer, 1e-12);
  EXPECT_DOUBLE_EQ(PlPt(0, 0).v, 0.0);
  EXPECT_DOUBLE_EQ(PlPt(0, 1).v, 20.0);
  // The leaders: lines 2 and 3 from the pulled-back feature points to the
  // spine, terminators at the points pointing away (along 0).
  const double want[2][3] = {{40, 0, 0}, {45, 20, 0}};
  for (int k = 0; k < 2; ++k) {
    const JsDmLine& l = Line(2 + k);
    EXPECT_EQ(l.words[kDmLineFlag], kDmElemShown) << k;
    EXPECT_NEAR(l.x1, want[k][0] - pull, 1e-12) << k;
    EXPECT_DOUBLE_EQ(l.y1, want[k][1]) << k;
    EXPECT_NEAR(l.x2, outer, 1e-12) << k;
    JsDmTerm t{};
    const JsPoint2 at{want[k][0], want[k][1]};
    ASSERT_EQ(dmTermGeomMk(&attr, 1, &at, want[k][2], &t), 0);
    EXPECT_NEAR(Term(k).pts[0].u, t.pts[0].u, 1e-12) << k;
  }
  EXPECT_EQ(Crit(0).code, kDmFcsCodeLanding);
  EXPECT_NEAR(Crit(0).x, outer, 1e-12);
  EXPECT_DOUBLE_EQ(Text().x, 20 - W / 2);
}

TEST_F(FcsDim, Style2LeadersMeetAHorizontalSpineVertically) {
  attr.bentLeader = 2;
  ASSERT_EQ(Eval(1, 0, {{30, -10}, {0, 0}, {40, 15}, {0, 1}}), 0);
  double pull = 0;
  ASSERT_EQ(dmTermExtLen(&attr, 1, &pull, nullptr, nullptr, nullptr), 0);
  const double W = Text().width;
  EXPECT_NEAR(Line(0).x1, W / 2, 1e-12);
  EXPECT_DOUBLE_EQ(Line(0).x2, 30.0);
  EXPECT_DOUBLE_EQ(PlPt(0, 0).u, 30.0);
  EXPECT_DOUBLE_EQ(PlPt(0, 1).u, 40.0);
  EXPECT_DOUBLE_EQ(PlPt(0, 1).v, 0.0);
  EXPECT_NEAR(Line(2).y1, -10 + pull, 1e-12);
  EXPECT_DOUBLE_EQ(Line(2).y2, 0.0);
  EXPECT_NEAR(Line(3).y1, 15 - pull, 1e-12);
  JsDmTerm down{};
  const JsPoint2 at{30, -10};
  ASSERT_EQ(dmTermGeomMk(&attr, 1, &at, 3 * kPi / 2, &down), 0);
  EXPECT_NEAR(Term(0).pts[0].v, down.pts[0].v, 1e-12);
  // A feature point on the spine's height gets no leader line.
  ASSERT_EQ(Eval(1, 0, {{30, 0}, {0, 0}, {40, 15}, {0, 1}}), 0);
  EXPECT_EQ(Line(2).words[kDmLineFlag], kDmElemEmpty);
  EXPECT_EQ(Line(3).words[kDmLineFlag], kDmElemShown);
}

TEST_F(FcsDim, CountsThatDoNotFitFail) {
  struct Case {
    double k1, k2;
    Pts pts;
  };
  const Case cases[] = {
      {1, 0, {{0, 0}, {10, 0}, {5, 5}, {0, 5}}},   // more further-leader vertices than points
      {1, 0, {{0, 0}, {10, 0}, {5, 5}, {0, -2}}},  // a negative count
      {1, 0, {{0, 0}, {10, 0}, {5, 5}, {3, 1}}},   // a start off the main leader
      {0, 3, {{0, 0}, {10, 0}}},                   // extension points past the list
      {0, -1, {{0, 0}, {10, 0}}},                  // a negative extension count
  };
  for (const Case& c : cases) {
    attr.txtAlign = 1;
    EXPECT_EQ(Eval(c.k1, c.k2, c.pts), 1) << c.k1 << " " << c.k2;
    EXPECT_EQ(out.leaders.count, 0);
    EXPECT_EQ(attr.bentLeader, 0);
  }
}

}  // namespace
