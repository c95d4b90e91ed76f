// The leader label, the origin mark and the label set: leader geometry,
// text angle, landing, terminators, what is put back and what fails.
#include "dimcalc/DmLabelLeader.h"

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

class LabelLeader : public ::testing::Test {
 protected:
  void SetUp() override { dmtest::LeaderAttr(&attr); }
  void TearDown() override {
    dmWorkFree(1, &work);
    dmFreeDimVLists(&tp);
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    JkDimenExit();
  }
  // A label record of k1 further leaders through the points, text "AB",
  // and work lists of `room` elements each.
  void Make(double k1, const Pts& pts, int room = 6) {
    dmWorkFree(1, &work);
    dmFreeDimVLists(&tp);
    tp = JsDimTextPlace{};
    tp.type = 64;
    tp.ang[0] = k1;
    const int n = static_cast<int>(pts.size());
    ASSERT_EQ(dmVLAlloc(kDmVLPoint2, n, &tp.points), 0);
    tp.points.count = n;
    std::copy(pts.begin(), pts.end(), static_cast<JsPoint2*>(tp.points.data));
    ASSERT_EQ(dmVLAlloc(kDmVLByte, 3, &tp.text), 0);
    std::memcpy(tp.text.data, "AB", 3);
    tp.text.count = 3;
    tp.owned = kDmTextOwned | kDmPointsOwned;
    const int kinds[] = {kDmVLLine, kDmVLPolyline, kDmVLTerminator, kDmVLCritPoint};
    JsDimVList* lists[] = {&work.lines, &work.leaders, &work.terms, &work.crits};
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(dmVLAlloc(kinds[k], room, lists[k]), 0);
      lists[k]->count = room;
    }
  }
  const JsDmLine& Line(int k) const { return static_cast<const JsDmLine*>(work.lines.data)[k]; }
  const JsDmPline& Pl(int k) const { return static_cast<const JsDmPline*>(work.leaders.data)[k]; }
  const JsPoint2& PlPt(int k, int j) const { return static_cast<const JsPoint2*>(Pl(k).points.data)[j]; }
  const JsDmTerm& Term(int k) const { return static_cast<const JsDmTerm*>(work.terms.data)[k]; }
  const JsDmCritPnt& Crit(int k) const { return static_cast<const JsDmCritPnt*>(work.crits.data)[k]; }

  JsDimAttr attr{};
  JsDimTextPlace tp{};
  JsDimWork work{};
  JsDimInfo info{};
  JsDimOut out{};
};

TEST_F(LabelLeader, TheTextAngleFollowsTheLastSegment) {
  struct Case {
    double deg;  // direction of the last segment
    int orient;
    double t;  // the text angle
  };
  const Case cases[] = {
      {120, 2, 300}, {200, 2, 20}, {30, 2, 30},  {0, 2, 0},  {180, 3, 0},
      {90, 2, 90},   {90, 3, 270}, {270, 2, 90}, {90, 1, 0}, {120, 1, 0},
  };
  for (const Case& c : cases) {
    const double a = c.deg * kPi / 180;
    Make(0, {{0, 0}, {40 * std::cos(a), 40 * std::sin(a)}});
    attr.txtPosMode = c.orient;
    ASSERT_EQ(dmLabelLeaderMk(&tp, &attr, &work), 0) << c.deg;
    EXPECT_NEAR(work.text1.angle, c.t * kPi / 180, 1e-12) << c.deg << " " << c.orient;
  }
}

TEST_F(LabelLeader, AVerticalLeaderInHorizontalTextClearsTheOffset) {
  // Offset set, leader straight up: the text centred on the last vertex
  // (not set off), bit 1 of the frame flags cleared.
  Make(0, {{0, 0}, {0, 30}});
  attr.txtOffset = 1;
  attr.aboveDimln = 2.0;
  attr.txtAlign = 0;
  attr.objFlags |= 1;
  ASSERT_EQ(dmLabelLeaderMk(&tp, &attr, &work), 0);
  EXPECT_EQ(work.text1.frameFlags & 2, 0);
  const double W = work.text1.width, H = work.text1.height;
  EXPECT_DOUBLE_EQ(work.text1.x, -W / 2);
  EXPECT_DOUBLE_EQ(work.text1.y, 30 - H / 2);
  EXPECT_EQ(attr.txtOffset, 1);
}

TEST_F(LabelLeader, TheMainLeaderEndsAtTheTextBoxWithItsTerminator) {
  // A horizontal leader from (0,0) to (40,0): pulled back at its start by
  // the terminator's shortening, cut at the box's near side, terminator 0
  // at the labelled point pointing back along pi.
  Make(0, {{0, 0}, {40, 0}});
  attr.txtAlign = 0;
  ASSERT_EQ(dmLabelLeaderMk(&tp, &attr, &work), 0);
  double pull = 0;
  ASSERT_EQ(dmTermExtLen(&attr, 1, &pull, nullptr, nullptr, nullptr), 0);
  const double W = work.text1.width, H = work.text1.height;
  ASSERT_EQ(Pl(0).visible, kDmElemShown);
  ASSERT_EQ(Pl(0).points.count, 2);
  EXPECT_DOUBLE_EQ(PlPt(0, 0).u, pull);
  EXPECT_NEAR(PlPt(0, 1).u, 40 - W / 2, 1e-12);
  EXPECT_NEAR(PlPt(0, 1).v, 0.0, 1e-12);
  JsDmTerm want{};
  const JsPoint2 p0{0, 0};
  ASSERT_EQ(dmTermGeomMk(&attr, 1, &p0, kPi, &want), 0);
  EXPECT_EQ(Term(0).visible, kDmElemShown);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(Term(0).pts[k].u, want.pts[k].u, 1e-12) << k;
    EXPECT_NEAR(Term(0).pts[k].v, want.pts[k].v, 1e-12) << k;
  }
  EXPECT_NEAR(work.text1.x, 40 - W / 2, 1e-12);
  EXPECT_NEAR(work.text1.y, -H / 2, 1e-12);
  EXPECT_EQ(Line(0).words[kDmLineFlag], kDmElemEmpty);  // no landing
}

TEST_F(LabelLeader, ALoneVertexDrawsNoLeaderAndSuppressionHidesTerminators) {
  Make(0, {{10, 20}});
  ASSERT_EQ(dmLabelLeaderMk(&tp, &attr, &work), 0);
  EXPECT_EQ(Pl(0).visible, kDmElemEmpty);
  EXPECT_EQ(Pl(0).points.count, 0);
  EXPECT_EQ(Term(0).visible, kDmElemEmpty);
  EXPECT_DOUBLE_EQ(work.text1.x, 10 - work.text1.width / 2);
  // Both extension lines suppressed: the terminators of the main and the
  // further leader hidden, the suppression fields put back.
  Make(1, {{0, 0}, {30, 10}, {5, -10}, {0, 1}});
  attr.suppLn1 = attr.suppLn2 = 1;
  ASSERT_EQ(dmLabelLeaderMk(&tp, &attr, &work), 0);
  EXPECT_EQ(Pl(0).visible, kDmElemShown);
  EXPECT_EQ(Pl(1).visible, kDmElemShown);
  EXPECT_EQ(Term(0).visible, kDmElemEmpty);
  EXPECT_EQ(Term(1).visible, kDmElemEmpty);
  EXPECT_EQ(attr.suppTrm1, 0);
  EXPECT_EQ(attr.suppTrm2, 0);
}

TEST_F(LabelLeader, AlignedHorizontalTextGetsAZeroLengthLanding) {
  // Alignment above, no offset, horizontal text, no bent leader: a landing
  // of length 0 at the leader's end, raised by the alignment shift; the
  // bent leader and landing length put back.
  Make(0, {{0, 0}, {30, 10}});
  attr.txtAlign = 1;
  ASSERT_EQ(dmLabelLeaderMk(&tp, &attr, &work), 0);
  EXPECT_EQ(attr.bentLeader, 0);
  EXPECT_EQ(attr.bentLen, 4.0);
  const JsDmLine& l = Line(0);
  ASSERT_EQ(l.words[kDmLineFlag], kDmElemShown);
  EXPECT_DOUBLE_EQ(l.x1, l.x2);
  EXPECT_DOUBLE_EQ(l.y1, l.y2);
  const double H = work.text1.height;
  const double s = H / 2 - work.text1.lowerMargin;
  EXPECT_DOUBLE_EQ(PlPt(0, 1).u, l.x1);
  EXPECT_DOUBLE_EQ(PlPt(0, 1).v, l.y1);
  EXPECT_DOUBLE_EQ(work.text1.x, l.x1);  // centre W/2 beyond the landing's end
  EXPECT_NEAR(work.text1.y + H / 2, l.y1 - s, 1e-12);
  EXPECT_EQ(Crit(0).visible, kDmElemShown);
  EXPECT_EQ(Crit(0).code, kDmLblCodeLanding);
  EXPECT_EQ(Crit(0).index, 0);
  EXPECT_EQ(Crit(0).flag, 0);
  EXPECT_DOUBLE_EQ(Crit(0).x, l.x1);
}

TEST_F(LabelLeader, ALandingRunsAwayFromThePreviousVertex) {
  Make(0, {{0, 0}, {10, 10}, {30, 10}});
  attr.bentLeader = 1;
  attr.bentLen = 4.0;
  attr.scale = 2.0;
  ASSERT_EQ(dmLabelLeaderMk(&tp, &attr, &work), 0);
  const JsDmLine& l = Line(0);
  ASSERT_EQ(l.words[kDmLineFlag], kDmElemShown);
  EXPECT_NEAR(l.x2 - l.x1, 8.0, 1e-12);
  // The inner vertex is a critical point of code 29, flag 1.
  EXPECT_EQ(Crit(1).code, kDmLblCodeVertex);
  EXPECT_EQ(Crit(1).index, 0);
  EXPECT_EQ(Crit(1).flag, 1);
  EXPECT_DOUBLE_EQ(Crit(1).x, 10.0);
  EXPECT_DOUBLE_EQ(Crit(1).y, 10.0);
  // Leftwards: the landing runs to -x.
  Make(0, {{0, 0}, {-10, 10}, {-30, 10}});
  ASSERT_EQ(dmLabelLeaderMk(&tp, &attr, &work), 0);
  EXPECT_NEAR(Line(0).x2 - Line(0).x1, -8.0, 1e-12);
}

TEST_F(LabelLeader, AFurtherLeaderBranchesOffItsVertex) {
  // Main leader (0,0)-(20,10)-(40,10); a further leader from vertex 1 to
  // (20,-10): it starts at (20,10), its end pulled back, its terminator
  // at (20,-10) pointing down.
  Make(1, {{0, 0}, {20, 10}, {40, 10}, {20, -10}, {1, 1}});
  ASSERT_EQ(dmLabelLeaderMk(&tp, &attr, &work), 0);
  double pull = 0;
  ASSERT_EQ(dmTermExtLen(&attr, 1, &pull, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(Pl(1).points.count, 2);
  EXPECT_DOUBLE_EQ(PlPt(1, 0).u, 20.0);
  EXPECT_DOUBLE_EQ(PlPt(1, 0).v, 10.0);
  EXPECT_NEAR(PlPt(1, 1).v, -10.0 + pull, 1e-12);
  JsDmTerm want{};
  const JsPoint2 tip{20, -10};
  ASSERT_EQ(dmTermGeomMk(&attr, 1, &tip, 3 * kPi / 2, &want), 0);
  EXPECT_NEAR(Term(1).pts[0].u, want.pts[0].u, 1e-12);
  EXPECT_NEAR(Term(1).pts[0].v, want.pts[0].v, 1e-12);
}

TEST_F(LabelLeader, CountsThatDoNotFitFailAndLeaveNoLeader) {
  struct Case {
    double k1;
    Pts pts;
    int room;
  };
  const Case cases[] = {
      {1, {{0, 0}, {10, 0}, {5, 5}, {0, -1}}, 6},                 // a negative count
      {1, {{0, 0}, {10, 0}, {5, 5}, {2, 1}}, 6},                  // a start past the main leader
      {1, {{0, 0}, {10, 0}, {5, 5}, {-1, 1}}, 6},                 // a start before it
      {1, {{0, 0}, {5, 5}, {0, 2}}, 6},                           // no main-leader vertex left
      {-1, {{0, 0}, {10, 0}}, 6},                                 // a negative leader count
      {2, {{0, 0}, {10, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 1}}, 2},  // lists too short
  };
  for (const Case& c : cases) {
    Make(c.k1, c.pts, c.room);
    attr.suppLn1 = attr.suppLn2 = 1;
    attr.txtAlign = 1;
    EXPECT_EQ(dmLabelLeaderMk(&tp, &attr, &work), 1) << c.k1;
    EXPECT_EQ(Pl(0).points.data, nullptr);
    EXPECT_EQ(Pl(0).visible, kDmElemEmpty);
    EXPECT_EQ(attr.suppTrm1, 0);
    EXPECT_EQ(attr.bentLeader, 0);
    EXPECT_EQ(attr.bentLen, 4.0);
  }
  EXPECT_EQ(dmLabelLeaderMk(nullptr, &attr, &work), 1);
}

TEST_F(LabelLeader, ASetStartsWithTwoArrowsWhateverTheScale) {
  attr.scale = 2.0;
  info.type = 91;
  ASSERT_EQ(dmVLAlloc(kDmVLMember, 2, &info.members), 0);
  info.members.count = 2;
  auto* m = static_cast<JsPerDmAttr*>(info.members.data);
  const Pts pts[2] = {{{5, 5}}, {{0, 0}, {30, 10}}};
  for (int k = 0; k < 2; ++k) {
    m[k].attr = attr;
    ASSERT_EQ(dmVLAlloc(kDmVLPoint2, static_cast<int>(pts[k].size()), &m[k].points), 0);
    m[k].points.count = static_cast<int>(pts[k].size());
    std::copy(pts[k].begin(), pts[k].end(), static_cast<JsPoint2*>(m[k].points.data));
  }
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  // First group: lines 0 and 1, terminators 0 and 1, then the group's end.
  const auto* lines = static_cast<const JsDmLine*>(out.lines.data);
  ASSERT_GE(out.lines.count, 3);
  EXPECT_EQ(lines[0].words[kDmLineFlag], kDmElemShown);
  EXPECT_DOUBLE_EQ(lines[0].x1, 5.0);
  EXPECT_DOUBLE_EQ(lines[0].y1, 5.0);
  EXPECT_DOUBLE_EQ(lines[0].x2, 15.0);
  EXPECT_DOUBLE_EQ(lines[0].y2, 5.0);
  EXPECT_DOUBLE_EQ(lines[1].x2, 5.0);
  EXPECT_DOUBLE_EQ(lines[1].y2, 15.0);
  const auto* terms = static_cast<const JsDmTerm*>(out.terms.data);
  ASSERT_GE(out.terms.count, 3);
  JsDmTerm want[2]{};
  const JsPoint2 ends[2] = {{15, 5}, {5, 15}};
  ASSERT_EQ(dmTermGeomMk(&attr, 1, &ends[0], 0.0, &want[0]), 0);
  ASSERT_EQ(dmTermGeomMk(&attr, 2, &ends[1], kPi / 2, &want[1]), 0);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(terms[k].visible, kDmElemShown) << k;
    EXPECT_NEAR(terms[k].pts[0].u, want[k].pts[0].u, 1e-12) << k;
    EXPECT_NEAR(terms[k].pts[0].v, want[k].pts[0].v, 1e-12) << k;
  }
  // No leader in the first group; the second member's leader follows.
  const auto* pl = static_cast<const JsDmPline*>(out.leaders.data);
  ASSERT_GE(out.leaders.count, 1);
  EXPECT_NE(pl[0].visible, kDmElemShown);
  int shown = 0;
  for (int k = 0; k < out.leaders.count; ++k) shown += pl[k].visible == kDmElemShown ? 1 : 0;
  EXPECT_EQ(shown, 1);
}

}  // namespace
