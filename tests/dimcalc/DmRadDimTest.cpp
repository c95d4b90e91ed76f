// Radius dimensions and the hole callout: the bodies' lists, values and
// arcs (the full circle's span, the measured arc of type 43, the host's
// hole), the centre mark or its line, and the builders' arc point, text
// above the line, landing, tail and jog.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "DmArcEvalFixture.h"
#include "DmFailAt.h"
#include "DmLinFixture.h"
#include "dimcalc/DmArcLenDim.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmRadDim.h"
#include "dimeval/DimenInit.h"
#include "dimeval/YeDimenVars.h"
#include "font/FontTestFonts.h"

namespace {

constexpr double kPi = std::numbers::pi;

class RadDim : public DmArcEval {
 protected:
  void SetUp() override {
    DmArcEval::SetUp();
    attr.showCenMark = 0;
    attr.cenMarkSize = 3.0;
  }
};

TEST_F(RadDim, TheRadiusReachesTheArcTowardsTheLocation) {
  attr.radPre = 1;
  Dim(31, {{0, 0}, {20, 20}}, 10.0, 0.0, kPi / 2);
  ASSERT_EQ(Run(dmRadDimEval), 0);
  EXPECT_EQ(Value(), 10.0);
  const JsDmTerm& t = static_cast<const JsDmTerm*>(work.terms.data)[0];
  EXPECT_EQ(t.visible, 1);
  EXPECT_EQ(t.type, 4);
  EXPECT_DOUBLE_EQ(Line(0).x1, 7.0710678118654755);
  EXPECT_DOUBLE_EQ(Line(0).y1, 7.071067811865475);
  EXPECT_EQ(Line(0).words[kDmLineFlag], 1);
  EXPECT_EQ(Text().substr(0, 1), "R");
  EXPECT_EQ(Arc(1).visible, 0);  // only 43 carries the measured arc
  EXPECT_EQ(Arc(0).visible, 0);  // the location's direction lies in the arc
  EXPECT_EQ(Pv().members, 1);

  Dim(43, {{0, 0}, {20, 20}}, 10.0, 0.0, kPi / 2);
  ASSERT_EQ(Run(dmRadDimEval), 0);
  EXPECT_EQ(Text().substr(0, 1), "1");
  const JsDmArc& m = Arc(1);
  EXPECT_EQ(m.visible, 1);
  EXPECT_EQ(m.radius, 10.0);
  EXPECT_EQ(m.start, 0.0);
  EXPECT_EQ(m.end, kPi / 2);
  EXPECT_EQ(m.cx, 0.0);
  EXPECT_EQ(m.cy, 0.0);
}

TEST_F(RadDim, ANegativeRadiusIsAFullCircleAQuarterDegreeAboutItsEnd) {
  Dim(43, {{0, 0}, {20, 20}}, -10.0, 0.0, kPi / 2);
  ASSERT_EQ(Run(dmRadDimEval), 0);
  EXPECT_EQ(Value(), 10.0);
  EXPECT_DOUBLE_EQ(Arc(1).start, 1.5664330036649108);
  EXPECT_DOUBLE_EQ(Arc(1).end, 1.5751596499248823);
  // The location at 45 degrees lies before that span: an extension arc.
  EXPECT_EQ(Arc(0).visible, 1);
  EXPECT_DOUBLE_EQ(Arc(0).radius, 10.0);
}

TEST_F(RadDim, AHoleCalloutWithTheHostsHoleTakesTheWholeCircle) {
  std::strcpy(attr.prefix, "P");
  std::strcpy(attr.suffix, "S");
  attr.radPre = 1;
  attr.linearScale = 2.0;
  JsPerDmAttr& m = Dim(76, {{0, 0}, {20, 20}}, -10.0, 0.0, kPi / 2);
  m.value = 4.5;
  info.appEntity = 1;
  ASSERT_EQ(Run(dmHoleCallDimEval), 0);
  EXPECT_EQ(used.radPre, 0);
  EXPECT_EQ(used.linearScale, 1.0);
  EXPECT_EQ(used.prefix[0], 0);
  EXPECT_EQ(used.suffix[0], 0);
  EXPECT_EQ(Value(), 4.5);       // the host's value stays
  EXPECT_EQ(Arc(0).visible, 0);  // no extension on the whole turn
  // Without the host: the radius rule (the arc point, at the end angle,
  // lies in the span).
  Dim(76, {{0, 0}, {20, 20}}, -10.0, 0.0, kPi / 2);
  ASSERT_EQ(Run(dmHoleCallDimEval), 0);
  EXPECT_EQ(Value(), 10.0);
  EXPECT_EQ(used.radPre, attr.radPre);
  EXPECT_EQ(Arc(0).visible, 0);
}

TEST_F(RadDim, TheListsOfEachType) {
  struct Case {
    int type;
    Body body;
    int lines, arcs, ctr, terms, crits;
  };
  const Case cases[] = {{31, dmRadDimEval, 4, 2, 1, 1, 16},
                        {43, dmRadDimEval, 4, 2, 1, 1, 16},
                        {76, dmHoleCallDimEval, 4, 2, 1, 1, 16},
                        {35, dmRadDimBEval, 4, 2, 6, 1, 16},
                        {39, dmJogRadDimEval, 7, 2, 6, 1, 22}};
  attr.cenMarkType = 0;  // a mark type of no lines: one line still counted
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type);
    Dim(k.type, {{0, 0}, {5, 5}, {20, 20}}, 10.0, 0.0, kPi / 2);
    ASSERT_EQ(Run(k.body), 0);
    EXPECT_EQ(work.lines.count, k.lines);
    EXPECT_EQ(work.arcs.count, k.arcs);
    EXPECT_EQ(work.ctrLines.count, k.ctr);
    EXPECT_EQ(work.terms.count, k.terms);
    EXPECT_EQ(work.crits.count, k.crits);
    EXPECT_EQ(work.type, k.type);
  }
  // A shown mark of type 1 takes its two lines.
  attr.showCenMark = 1;
  attr.cenMarkType = 1;
  Dim(31, {{0, 0}, {20, 20}}, 10.0, 0.0, kPi / 2);
  ASSERT_EQ(Run(dmRadDimEval), 0);
  EXPECT_EQ(work.ctrLines.count, 2);
  EXPECT_EQ(static_cast<const JsDmLine*>(work.ctrLines.data)[1].words[kDmLineFlag], 1);
}

TEST_F(RadDim, WithoutTheMarkALineThroughTheCentre) {
  attr.scale = 2.0;
  for (auto [type, body] : {std::pair<int, DmArcEval::Body>{31, dmRadDimEval}, {35, dmRadDimBEval}}) {
    SCOPED_TRACE(type);
    Dim(type, {{5, 5}, {30, 30}}, 10.0, 0.0, kPi / 2);
    ASSERT_EQ(Run(body), 0);
    const JsDmLine& l = static_cast<const JsDmLine*>(work.ctrLines.data)[0];
    EXPECT_EQ((DmSeg{l.x1, l.y1, l.x2, l.y2, l.words[kDmLineFlag]}), (DmSeg{2, 5, 8, 5, 1}));
  }
}

TEST_F(RadDim, DegenerateMembers) {
  // Too few points fail, and leave the member count 0 for the frame.
  Dim(31, {{0, 0}}, 10.0, 0.0, kPi / 2);
  EXPECT_EQ(Run(dmRadDimEval), 1);
  Dim(39, {{0, 0}, {1, 1}}, 10.0, 0.0, kPi / 2);
  EXPECT_EQ(Run(dmJogRadDimEval), 1);
  // A radius of 0 draws no extension arc; a location on the centre builds.
  Dim(31, {{0, 0}, {20, 0}}, 0.0, 0.0, kPi / 2);
  ASSERT_EQ(Run(dmRadDimEval), 0);
  EXPECT_EQ(Arc(0).visible, 0);
  EXPECT_EQ(Value(), 0.0);
  Dim(31, {{0, 0}, {0, 0}}, 10.0, 0.0, kPi / 2);
  ASSERT_EQ(Run(dmRadDimEval), 0);
  EXPECT_DOUBLE_EQ(Line(0).x1, 10.0);
  EXPECT_EQ(dmRadDimEval(nullptr, &attr, &work), 1);
}

TEST_F(RadDim, ThroughTheDriver) {
  Dim(31, {{0, 0}, {20, 20}}, 10.0, 0.0, kPi / 2, 0);
  JsDimOut out{};
  ASSERT_EQ(dmEvalDimByType(&info, &attr, &out), 0);
  EXPECT_EQ(out.groups, 1);
  EXPECT_EQ(out.type, 31);
  EXPECT_EQ(Pv().members, 0);
  dmFreeDimOut(&out);
  Dim(39, {{0, 0}}, 10.0, 0.0, kPi / 2, 0);
  EXPECT_EQ(dmEvalDimByType(&info, &attr, &out), 1);
  EXPECT_EQ(out.lines.count, 0);
  EXPECT_EQ(Pv().members, 0);
}

class RadBuild : public DmLinWork {
 protected:
  void RadRoom(int lines = 4) { Lists(lines, 2, 1, lines == 7 ? 22 : 16); }
  // The text centre from its anchor.
  JsPoint2 TextCentre() const {
    const double t = work.text1.angle, w = work.text1.width / 2, h = work.text1.height / 2;
    return {work.text1.x + w * std::cos(t) - h * std::sin(t), work.text1.y + w * std::sin(t) + h * std::cos(t)};
  }
};

TEST_F(RadBuild, ALocationOnTheCentreSetsTheTextAboveAlongY) {
  RadRoom();
  Text(0, 3.5);
  work.text1.groupOffset = 0.5;
  attr.txtPosMode = 2;
  attr.txtOffset = 1;
  attr.aboveDimln = 1.0;
  const JsPoint2 c{0, 0};
  JsPoint2 loc{0, 0};
  ASSERT_EQ(dmRadDimGeomMk(&attr, &c, &loc, 10.0, &work), 0);
  EXPECT_DOUBLE_EQ(TextCentre().u, 0.0);
  EXPECT_DOUBLE_EQ(TextCentre().v, 2.25);
  EXPECT_EQ(loc.u, 10.0);  // the arc point
  EXPECT_EQ(loc.v, 0.0);
}

TEST_F(RadBuild, ALandingMarksItsEndAndATailItsEnd) {
  RadRoom();
  Text(6, 2);
  attr.txtPosMode = 1;
  attr.bentLeader = 1;
  attr.bentLen = 2.0;
  attr.trmType1 = 4;
  attr.trmSize1 = attr.trmSize2 = 3.0;
  attr.dimlnLen = 2.0;
  const JsPoint2 c{0, 0};
  JsPoint2 loc{20, 5};
  ASSERT_EQ(dmRadDimGeomMk(&attr, &c, &loc, 4.0, &work), 0);
  EXPECT_EQ(Line(3), (DmSeg{15, 5, 17, 5, 1}));
  EXPECT_EQ(Crit(7).code, 22);
  EXPECT_EQ(Crit(7).index, 3);
  EXPECT_EQ(Crit(7).x, 17.0);
  EXPECT_EQ(Line(0).x2, 15.0);  // the leader ends at the landing's start
  // A circle large enough for the text: none, but type 35 never fits.
  RadRoom();
  JsPoint2 wide{20, 5};
  ASSERT_EQ(dmRadDimGeomMk(&attr, &c, &wide, 10.0, &work), 0);
  EXPECT_EQ(Line(3).flag, 0);
  wide = {20, 5};
  ASSERT_EQ(dmRadDimBGeomMk(&attr, &c, &wide, 10.0, &work), 0);
  EXPECT_EQ(Line(3), (DmSeg{15, 5, 17, 5, 1}));
  // No landing, a location inside a circle too small for the text: a tail
  // beyond the arc, its end critical.
  RadRoom();
  attr.bentLeader = 0;
  JsPoint2 in{1, 0};
  ASSERT_EQ(dmRadDimGeomMk(&attr, &c, &in, 4.0, &work), 0);
  EXPECT_EQ(Line(1).flag, 1);
  EXPECT_EQ(Crit(3).code, 15);
  EXPECT_EQ(Crit(3).index, 1);
  EXPECT_DOUBLE_EQ(Crit(3).x, 4.0 + 2.0 + 3.0);
}

TEST_F(RadBuild, TheJogIsAZigzagOrAStep) {
  attr.bentLen = 2.0;
  const JsPoint2 c{0, 0}, jog{10, 3};
  for (int shape : {2, 0}) {
    SCOPED_TRACE(shape);
    RadRoom(7);
    attr.reserved70 = shape;
    JsPoint2 loc{30, 0};
    ASSERT_EQ(dmJogRadDimGeomMk(&attr, &c, &jog, &loc, 20.0, &work), 0);
    const DmSeg a = Line(4), b = Line(5);
    EXPECT_EQ(a.x1, 10.0);  // at the jog's foot on the leader
    EXPECT_EQ(a.y1, 0.0);
    const double la = std::hypot(a.x2 - a.x1, a.y2 - a.y1), lb = std::hypot(b.x2 - b.x1, b.y2 - b.y1);
    const double aa = std::atan2(a.y2 - a.y1, a.x2 - a.x1), ab = std::atan2(b.y2 - b.y1, b.x2 - b.x1);
    if (shape == 2) {
      EXPECT_NEAR(la, 2.070552360820166, 1e-9);
      EXPECT_NEAR(lb, 2.070552360820166, 1e-9);
      EXPECT_NEAR(aa, kPi / 12, 1e-9);
      EXPECT_NEAR(ab, 7 * kPi / 12, 1e-9);
    } else {
      EXPECT_NEAR(la, 2.0, 1e-9);
      EXPECT_NEAR(aa, kPi / 2, 1e-9);
      EXPECT_NEAR(ab, 0.0, 1e-9);
    }
  }
}

}  // namespace

namespace {

// Every allocation of a whole evaluation failing in turn: 1, the output
// empty, the member count 0 and nothing left allocated.
TEST_F(RadDim, AFailedAllocationLeavesNoOutput) {
  struct Case {
    int type, leader;
    std::vector<JsPoint2> pts;
  };
  const Case cases[] = {{31, 0, {{0, 0}, {20, 20}}},
                        {39, 0, {{0, 0}, {5, 5}, {20, 20}}},
                        {76, 0, {{0, 0}, {20, 20}}},
                        {87, 1, {{0, 0}, {14, 14}, {30, 30}}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type);
    attr.leaderType = k.leader;
    Dim(k.type, k.pts, 10.0, 0.0, kPi / 2, 0);
    JsDimOut out{};
    ASSERT_EQ(dmEvalDimByType(&info, &attr, &out), 0);
    dmFreeDimOut(&out);
    const long live = JkMemTestLiveBlocks();
    for (int fail = 1;; ++fail) {
      bool reached = false;
      const int st = DmFailAt(fail, &reached, [&] { return dmEvalDimByType(&info, &attr, &out); });
      if (st == 0 || !reached) {
        ASSERT_EQ(st, 0) << "allocation " << fail << " was not reached";
        EXPECT_GT(fail, 5);  // the lists, the text and its lines
        EXPECT_EQ(out.groups, 1);
        dmFreeDimOut(&out);
        EXPECT_EQ(JkMemTestLiveBlocks(), live);
        break;
      }
      EXPECT_EQ(st, 1);
      EXPECT_EQ(out.lines.count, 0);
      EXPECT_EQ(out.arcs.data, nullptr);
      EXPECT_EQ(Pv().members, 0);
      EXPECT_EQ(JkMemTestLiveBlocks(), live) << "allocation " << fail;
    }
  }
}

}  // namespace

namespace {

// A jogged radius evaluated again for the same member clears every list,
// not only its lines and texts: no landing's critical point stays.
TEST_F(RadDim, TheSameMemberAgainStartsFromEmptyLists) {
  attr.txtPosMode = 1;
  attr.bentLeader = 1;
  attr.bentLen = 2.0;
  attr.trmSize1 = attr.trmSize2 = 3.0;
  attr.dimlnLen = 2.0;
  Dim(39, {{0, 0}, {2, 0}, {20, 5}}, 4.0, 0.0, kPi / 2, 1);
  Pv().members = 0;
  JsDimOut out{};
  ASSERT_EQ(dmEvalDimByType(&info, &attr, &out), 0);
  const JsDimWork& w = Pv().work;
  EXPECT_EQ(static_cast<const JsDmCritPnt*>(w.crits.data)[7].code, 22);
  EXPECT_EQ(Pv().chainOut.groups, 1);
  attr.bentLeader = 0;
  ASSERT_EQ(dmEvalDimByType(&info, &attr, &out), 0);
  EXPECT_EQ(static_cast<const JsDmCritPnt*>(w.crits.data)[7].code, 0);
  EXPECT_EQ(static_cast<const JsDmLine*>(w.lines.data)[3].words[kDmLineFlag], 0);
  EXPECT_EQ(Pv().chainOut.groups, 1);  // replaced, not added
}

}  // namespace
