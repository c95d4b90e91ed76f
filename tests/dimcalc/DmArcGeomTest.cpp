// The arc routines of arc dimensions and the shared radial routines: a
// segment and a text box against the dimension circle, the radial
// extension lines, the upright text angle, the extension arc, the landings
// of radial and hole-callout texts and the hatch of a datum target.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/JkMem.h"
#include "dimcalc/DmArcGeom.h"
#include "dimcalc/DmRadGeom.h"
#include "DmLinFixture.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

TEST(ArcGeom, ASegmentMeetsTheCircleAtItsFirstRootInTheSegment) {
  const JsPoint2 c{0, 0};
  struct Case {
    JsPoint2 s, e;
    double u;  // -1: none
    JsPoint2 p;
  };
  const Case cases[] = {
      {{0, 0}, {20, 0}, 0.5, {10, 0}},      // from inside: the crossing, not the point behind
      {{-10, 10}, {10, 10}, 0.5, {0, 10}},  // touching: the tangent point
      {{0, 11}, {1e-4, 11}, -1.0, {7, 7}},  // too short
      {{-20, 11}, {20, 11}, -1.0, {7, 7}},  // a miss
      {{-20, 0}, {20, 0}, 0.25, {-10, 0}},  // through: the first root
  };
  for (const Case& k : cases) {
    double u = 3.0;
    JsPoint2 p{7, 7};
    ASSERT_EQ(dmSegCircIsect(&k.s, &k.e, &c, 10.0, &u, &p), 0);
    EXPECT_DOUBLE_EQ(u, k.u);
    EXPECT_NEAR(p.u, k.p.u, 1e-12);
    EXPECT_NEAR(p.v, k.p.v, 1e-12);
  }
  double u = 0.0;
  JsPoint2 p{};
  EXPECT_EQ(dmSegCircIsect(nullptr, &c, &c, 1.0, &u, &p), 1);
}

TEST(ArcGeom, TheTextBoxCutsTheArcWhereItsSidesMeetIt) {
  const JsPoint2 c{0, 0}, box{0, 10}, far{0, 30};
  int n = -1;
  JsPoint2 pts[2]{};
  double f[2] = {0, 0};
  ASSERT_EQ(dmArcTxtBoxIsect(&box, 4, 2, 0.0, &c, 10.0, 0.0, kPi, &n, pts, f), 0);
  ASSERT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(f[0], 0.21795289157551256);
  EXPECT_DOUBLE_EQ(f[1], 0.28204710842448744);
  EXPECT_DOUBLE_EQ(pts[0].u, 2.0);
  EXPECT_DOUBLE_EQ(pts[0].v, std::sqrt(96.0));
  EXPECT_DOUBLE_EQ(pts[1].u, -2.0);
  ASSERT_EQ(dmArcTxtBoxIsect(&box, 4, 2, 0.0, &c, 10.0, 0.0, kPi / 2, &n, pts, f), 0);
  EXPECT_EQ(n, 1);
  EXPECT_DOUBLE_EQ(pts[0].u, 2.0);
  ASSERT_EQ(dmArcTxtBoxIsect(&far, 4, 2, 0.0, &c, 10.0, 0.0, kPi, &n, pts, f), 0);
  EXPECT_EQ(n, 0);
}

TEST(ArcGeom, TheTextsExtentOnTheArcSeenFromTheCentre) {
  // A text of 4 x 2 standing on the circle of radius 10 at (10, 0), read
  // upwards: its inner corners (9, +-2) bound it.
  const JsPoint2 m{10, 0}, c{0, 0};
  const double half = std::atan2(2.0, 9.0), turn = 2 * std::numbers::pi;
  double a = 0, b = 0;
  ASSERT_EQ(dmArcTextPlace(&m, 4, 2, std::numbers::pi / 2, &c, 10, 0.0, &a, &b), 0);
  EXPECT_NEAR(a, 1.0 - half / turn, 1e-12);  // from s = 0 on
  EXPECT_NEAR(b, 1.0 + half / turn, 1e-12);  // a turn more than its start
  ASSERT_EQ(dmArcTextPlace(&m, 4, 2, std::numbers::pi / 2, &c, 10, -1.0, &a, &b), 0);
  EXPECT_NEAR(a, -half / turn, 1e-12);
  EXPECT_NEAR(b, half / turn, 1e-12);
  // Off the circle: none.
  const JsPoint2 far{20, 0};
  ASSERT_EQ(dmArcTextPlace(&far, 4, 2, 0.0, &c, 10, 0.0, &a, &b), 0);
  EXPECT_EQ(a, 1.0);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(dmArcTextPlace(&m, 4, 2, 0.0, &c, 0.0, 0.0, &a, &b), 1);
  EXPECT_EQ(dmArcTextPlace(&c, 4, 2, 0.0, &c, 10, 0.0, &a, &b), 1);
  EXPECT_EQ(dmArcTextPlace(nullptr, 4, 2, 0.0, &c, 10, 0.0, &a, &b), 1);
}

TEST(ArcGeom, TheOutsidePiecesAreFittedToATextBeyondThem) {
  constexpr double kQ = std::numbers::pi / 2, kTurn = 2 * std::numbers::pi;
  auto piece = [](double a0, double a1) { return JsDmArc{0, 0, 0, kDmElemShown, 10, a0, a1, 0, 0}; };
  // The angle from 0 to a quarter turn; arc 2 from 0.1 to 0.3 past it.
  struct Case {
    double ts, end;
    int visible;
  } two[] = {
      {kQ + 0.6, kQ + 0.6, kDmElemShown},   // beyond the piece: lengthened
      {kQ + 0.2, kQ + 0.2, kDmElemShown},   // over it: shortened
      {kQ + 0.05, kQ + 0.1, kDmElemEmpty},  // over its inner end: empty
  };
  for (const Case& c : two) {
    JsDmArc arcs[3] = {piece(0, kQ), piece(kTurn - 0.3, 0), piece(kQ + 0.1, kQ + 0.3)};
    ASSERT_EQ(dmArcTextGap(arcs, 0.0, kQ, c.ts + 0.2, c.ts, c.ts + 0.4), 0);
    EXPECT_NEAR(arcs[2].end, c.end, 1e-12) << c.ts;
    EXPECT_EQ(arcs[2].visible, c.visible) << c.ts;
    EXPECT_EQ(arcs[1].start, kTurn - 0.3);
  }
  // Beyond end 1: arc 1 (ending at s itself) starts at the text's far side.
  struct Case1 {
    double te, start;
    int visible;
  } one[] = {
      {kTurn - 0.6, kTurn - 0.6, kDmElemShown},
      {kTurn - 0.1, kTurn - 0.1, kDmElemShown},
      {kTurn + 0.1, 0.0, kDmElemEmpty},  // the text reaches over s
  };
  for (const Case1& c : one) {
    JsDmArc arcs[3] = {piece(0, kQ), piece(kTurn - 0.3, 0), piece(kQ + 0.1, kQ + 0.3)};
    ASSERT_EQ(dmArcTextGap(arcs, 0.0, kQ, c.te - 0.4, c.te - 0.8, c.te), 0);
    EXPECT_NEAR(arcs[1].start, c.start, 1e-12) << c.te;
    EXPECT_EQ(arcs[1].visible, c.visible) << c.te;
    EXPECT_EQ(arcs[2].end, kQ + 0.3);
  }
  // A text within the angle leaves both.
  JsDmArc arcs[3] = {piece(0, kQ), piece(kTurn - 0.3, 0), piece(kQ + 0.1, kQ + 0.3)};
  ASSERT_EQ(dmArcTextGap(arcs, 0.0, kQ, 0.5, 0.3, 0.7), 0);
  EXPECT_EQ(arcs[1].start, kTurn - 0.3);
  EXPECT_EQ(arcs[2].end, kQ + 0.3);
  EXPECT_EQ(dmArcTextGap(nullptr, 0.0, kQ, 2.0, 1.9, 2.1), 1);
}

TEST(ArcGeom, TheChordAngle) {
  double a = 0.0;
  ASSERT_EQ(dmArcChordAng(20.0, 10.0, &a), 0);
  EXPECT_DOUBLE_EQ(a, kPi);
  ASSERT_EQ(dmArcChordAng(10.0, 10.0, &a), 0);
  EXPECT_DOUBLE_EQ(a, kPi / 3);
  ASSERT_EQ(dmArcChordAng(50.0, 10.0, &a), 0);
  EXPECT_DOUBLE_EQ(a, kPi);
  a = 7.0;
  EXPECT_EQ(dmArcChordAng(1.0, 0.0, &a), 1);
  EXPECT_EQ(dmArcChordAng(1.0, -2.0, &a), 1);
  EXPECT_EQ(a, 7.0);
}

class ArcWork : public DmLinWork {
 protected:
  // Lines and critical points of an arc dimension with breaks a, b.
  void ArcRoom(int a = 0, int b = 0) { Lists(a + b + 4, 3, 2, a + b + 10); }
  const JsDmArc& Arc(int i) const { return static_cast<const JsDmArc*>(work.arcs.data)[i]; }
};

TEST_F(ArcWork, ARadialExtensionLineRunsFromItsGapToPastTheCircle) {
  ArcRoom();
  attr.gapLen = 1.0;
  attr.overrun = 2.0;
  const JsPoint2 f{5, 0}, c{0, 0};
  JsPoint2 foot{};
  ASSERT_EQ(dmAngExtLnMk(&attr, 1, &f, &c, 20.0, nullptr, &work, &foot), 0);
  EXPECT_EQ(Line(2), (DmSeg{6, 0, 22, 0, 1}));
  EXPECT_EQ(foot.u, 20.0);
  EXPECT_EQ(foot.v, 0.0);
  // From outside the circle the line runs inward.
  const JsPoint2 out{30, 0};
  ASSERT_EQ(dmAngExtLnMk(&attr, 2, &out, &c, 20.0, nullptr, &work, &foot), 0);
  EXPECT_EQ(Line(3), (DmSeg{29, 0, 18, 0, 1}));
  // A break pair inside the line splits it.
  ArcRoom(1, 0);
  const JsPoint2 brk[2] = {{10, 0}, {12, 0}};
  const JsDmBreaks b{1, 0, brk};
  ASSERT_EQ(dmAngExtLnMk(&attr, 1, &f, &c, 20.0, &b, &work, &foot), 0);
  EXPECT_EQ(Line(2), (DmSeg{6, 0, 10, 0, 1}));
  EXPECT_EQ(Line(3), (DmSeg{12, 0, 22, 0, 1}));
  // Suppressed: nothing.
  ArcRoom();
  attr.suppLn1 = 1;
  ASSERT_EQ(dmAngExtLnMk(&attr, 1, &f, &c, 20.0, nullptr, &work, &foot), 0);
  EXPECT_EQ(Line(2), (DmSeg{0, 0, 0, 0, 0}));
  EXPECT_EQ(dmAngExtLnMk(&attr, 3, &f, &c, 20.0, nullptr, &work, &foot), 1);
}

TEST_F(ArcWork, TheAngularArcSnapsItsRadiusToTheSpacing) {
  ArcRoom();
  attr.defSpaceFlag = 1;
  attr.baselnSpacing = 5.0;
  const JsPoint2 c{0, 0}, p1{3, 0}, p2{0, 3}, loc{12 / std::sqrt(2.0), 12 / std::sqrt(2.0)};
  double r = 0.0, frac = 0.0;
  JsPoint2 tp{};
  ASSERT_EQ(dmAngDimArcMk(0, &attr, &c, &p1, &p2, &loc, nullptr, 0.0, &work, &r, &frac, &tp), 0);
  EXPECT_DOUBLE_EQ(r, 15.0);
  EXPECT_DOUBLE_EQ(Arc(0).radius, 15.0);
  EXPECT_DOUBLE_EQ(Arc(0).end, kPi / 2);
  EXPECT_DOUBLE_EQ(frac, 0.125);
  EXPECT_EQ(Arc(0).visible, 1);
}

TEST(RadGeom, TheUprightTextAngle) {
  JsDimAttr a{};
  struct Case {
    int code;
    double deg, want;
  };
  const Case cases[] = {{2, 100, 280}, {2, 45, 45},   {2, 0, 0},    {2, 180, 0},  {2, 90, 90},
                        {2, 200, 20},  {3, 270, 270}, {5, 45, 315}, {5, 180, 90}, {5, 270, 0}};
  for (const Case& k : cases) {
    a.txtPosMode = k.code;
    EXPECT_NEAR(dmTxtUprightAng(&a, k.deg * kDeg), k.want * kDeg, 1e-12) << k.code << " " << k.deg;
  }
}

TEST_F(ArcWork, TheExtensionArcRunsFromTheNearerEndToThePoint) {
  ArcRoom();
  attr.gapLen = 1.0;
  attr.overrun = 2.0;
  const JsPoint2 c{0, 0}, west{-10, 0}, diag{7, 7}, south{0, -10};
  ASSERT_EQ(dmArcExtMk(&attr, &c, 10.0, 0.0, kPi / 2, &west, &work), 0);
  EXPECT_EQ(Arc(0).visible, 1);
  EXPECT_DOUBLE_EQ(Arc(0).start, 1.6708380404064367);
  EXPECT_DOUBLE_EQ(Arc(0).end, 3.3419274959129126);
  // Before the start: both ends turned back.
  ASSERT_EQ(dmArcExtMk(&attr, &c, 10.0, 0.0, kPi / 2, &south, &work), 0);
  EXPECT_DOUBLE_EQ(Arc(0).start, 3 * kPi / 2 - 2 * std::asin(0.1));
  EXPECT_DOUBLE_EQ(Arc(0).end, 2 * kPi - 2 * std::asin(0.05));
  // Inside the sweep, no sweep, no radius: none.
  for (auto [r, e, p] : {std::tuple{10.0, kPi / 2, diag}, {10.0, 0.0, west}, {0.0, kPi / 2, west}}) {
    ASSERT_EQ(dmArcExtMk(&attr, &c, r, 0.0, e, &p, &work), 0);
    EXPECT_EQ(Arc(0).visible, 0);
  }
}

TEST_F(ArcWork, TheHoleCalloutLanding) {
  ArcRoom();
  Text(20, 4);
  attr.bentLeader = 1;
  attr.bentLen = 5.0;
  attr.txtPosMode = 1;
  const JsPoint2 end{10, 10};
  JsPoint2 tp{};
  ASSERT_EQ(dmHoleBentLeaderMk(&attr, &end, 1, &end, &tp, &work), 0);
  EXPECT_EQ(Line(3), (DmSeg{10, 10, 15, 10, 1}));
  EXPECT_EQ(tp.u, 25.0);
  EXPECT_EQ(tp.v, 10.0);
  attr.txtOffset = 1;
  attr.aboveDimln = 1.0;
  ASSERT_EQ(dmHoleBentLeaderMk(&attr, &end, 1, &end, &tp, &work), 0);
  EXPECT_EQ(Line(3), (DmSeg{10, 10, 35, 10, 2}));
  EXPECT_EQ(tp.u, 25.0);
  EXPECT_EQ(tp.v, 13.0);
  attr.aboveDimln = -1.0;
  ASSERT_EQ(dmHoleBentLeaderMk(&attr, &end, 1, &end, &tp, &work), 0);
  EXPECT_EQ(tp.v, 7.0);
  // Not horizontal: no landing, the text where it was.
  ArcRoom();
  attr.txtPosMode = 2;
  const JsPoint2 at{1, 2};
  ASSERT_EQ(dmHoleBentLeaderMk(&attr, &end, 1, &at, &tp, &work), 0);
  EXPECT_EQ(Line(3), (DmSeg{0, 0, 0, 0, 0}));
  EXPECT_EQ(tp.u, 1.0);
}

TEST_F(ArcWork, ARadialLandingOnlyWhereTheTextDoesNotFit) {
  Text(6, 2);
  attr.bentLen = 2.0;
  attr.txtPosMode = 1;
  attr.trmSize1 = attr.trmSize2 = 3.0;
  attr.dimlnLen = 2.0;
  const JsPoint2 c{0, 0};
  struct Case {
    int bent;
    double r;
    bool landing;
  };
  for (const Case& k : {Case{1, 10.0, false}, Case{1, 4.0, true}, Case{0, 4.0, false}}) {
    ArcRoom();
    attr.bentLeader = k.bent;
    attr.txtOffset = 0;
    JsPoint2 tp{20, 5}, start{};
    ASSERT_EQ(dmRadBentLeaderMk(&attr, 31, &c, k.r, 0.0, &tp, &start, &work), 0);
    EXPECT_EQ(Line(3).flag, k.landing ? 1 : 0) << k.r;
    if (k.landing) {
      // Beside the text, on the side of the centre; the text stays.
      EXPECT_EQ(Line(3), (DmSeg{15, 5, 17, 5, 1}));
      EXPECT_EQ(start.u, 15.0);
      EXPECT_EQ(tp.u, 20.0);
      EXPECT_EQ(tp.v, 5.0);
    }
  }
  // A kept location on the radial line between centre and arc: none.
  ArcRoom();
  attr.bentLeader = 1;
  attr.txtPosFlag = 1;
  JsPoint2 tp{2, 0}, start{};
  ASSERT_EQ(dmDiaBentLeaderMk(&attr, 31, &c, 4.0, 0.0, &tp, &start, &work), 0);
  EXPECT_EQ(Line(3).flag, 0);
}

TEST(RadGeom, TheDatumTargetHatch) {
  const JsPoint2 c{1, 2};
  JsDmLine* lines = nullptr;
  int n = -1;
  // A 10 x 4 rectangle hatched across at 0 degrees, 1 apart: y = -2 .. 2.
  ASSERT_EQ(dmDatumAreaHatch(1, 10.0, 4.0, &c, 1.0, 0.0, &lines, &n), 0);
  ASSERT_EQ(n, 5);
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(lines[i].x1, -4.0, 1e-12);
    EXPECT_NEAR(lines[i].x2, 6.0, 1e-12);
    EXPECT_NEAR(lines[i].y1, i, 1e-12);
    EXPECT_EQ(lines[i].words[kDmLineFlag], 1);
  }
  JkMemFree(&lines);
  // A circle of diameter 4 at 90 degrees, 1.5 apart: chords at -1.5, 0, 1.5.
  ASSERT_EQ(dmDatumAreaHatch(0, 4.0, 0.0, &c, 1.5, 90.0, &lines, &n), 0);
  ASSERT_EQ(n, 3);
  EXPECT_NEAR(lines[1].x1, 1.0, 1e-12);
  EXPECT_NEAR(std::fabs(lines[1].y2 - lines[1].y1), 4.0, 1e-12);
  EXPECT_NEAR(std::fabs(lines[0].y2 - lines[0].y1), 2 * std::sqrt(4 - 2.25), 1e-12);
  JkMemFree(&lines);
  // Sizes below 0.1 count as 0.1; a spacing of 0 or NaN fails with nothing.
  ASSERT_EQ(dmDatumAreaHatch(1, 0.0, 0.0, &c, 1.0, 0.0, &lines, &n), 0);
  EXPECT_EQ(n, 1);
  JkMemFree(&lines);
  EXPECT_EQ(dmDatumAreaHatch(1, 1.0, 1.0, &c, 0.0, 0.0, &lines, &n), 1);
  EXPECT_EQ(dmDatumAreaHatch(1, NAN, 1.0, &c, 1.0, 0.0, &lines, &n), 1);
  EXPECT_EQ(dmDatumAreaHatch(0, 1e300, 1.0, &c, 1.0, 0.0, &lines, &n), 1);
  JkMemTestFailAt(1);
  EXPECT_EQ(dmDatumAreaHatch(1, 4.0, 4.0, &c, 1.0, 0.0, &lines, &n), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(lines, nullptr);
  EXPECT_EQ(n, 0);
}

}  // namespace
