// The arc length dimension: the sweep and value, the lists, the dimension
// arc through the location cut around its text, the extension lines, the
// terminators and the critical points of its ends, the leader.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "DmArcEvalFixture.h"
#include "DmLinFixture.h"
#include "dimcalc/DmArcGeom.h"
#include "dimcalc/DmArcLenDim.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimeval/DimenInit.h"
#include "dimeval/YeDimenVars.h"
#include "font/FontTestFonts.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(ArcLen, TheSweep) {
  struct Case {
    double s, e, sweep;
  };
  // An end below the start gains a turn: from 5 to 1 the sweep is 1 + 2 pi - 5 = 2 pi - 4, about
  // 2.283. More than a turn is held at 2 pi, while equal angles give 0 and not a full circle.
  const Case cases[] = {{0, kPi / 2, kPi / 2},         {5, 1, 2 * kPi - 4}, {0, 2 * kPi, 2 * kPi},
                        {0.5, 0.5 + 4 * kPi, 2 * kPi}, {1, 1, 0},           {-kPi / 2, 0, kPi / 2}};
  for (const Case& k : cases) EXPECT_DOUBLE_EQ(dmArcLenSweep(k.s, k.e), k.sweep) << k.s << " " << k.e;
}

class ArcLenDim : public DmArcEval {
 protected:
  void SetUp() override {
    DmArcEval::SetUp();
    attr.gapLen = 1.0;
    attr.overrun = 2.0;
  }
  // Builds a member of type 87 whose measured arc has radius r and runs from s to e. a and b count
  // breaks; a caller that sets them appends two points per break after the three defining ones.
  JsPerDmAttr& Dim(const std::vector<JsPoint2>& pts, double r, double s, double e, int a = 0, int b = 0) {
    return DmArcEval::Dim(87, pts, r, s, e, 3, a, b);
  }
  int Run() { return DmArcEval::Run(dmArcLenDimEval); }
};

TEST_F(ArcLenDim, TheValueIsTheRadiusTimesTheSweep) {
  struct Case {
    double s, e, value;
  };
  // The radius is 10, so the second value is 10 * (2 pi - 4) = 22.83; the last case spans two
  // turns yet measures one, 62.83.
  const Case cases[] = {{0, kPi / 2, 15.707963267948966},
                        {5, 1, 22.831853071795862},
                        {0, 2 * kPi, 62.83185307179586},
                        {0.5, 0.5 + 4 * kPi, 62.83185307179586}};
  for (const Case& k : cases) {
    Dim({{0, 0}, {0, 20}, {0, 20}}, 10.0, k.s, k.e);
    ASSERT_EQ(Run(), 0);
    EXPECT_DOUBLE_EQ(Value(), k.value) << k.s;
  }
  // A fixed value stays.
  Dim({{0, 0}, {0, 20}, {0, 20}}, 10.0, 0, kPi / 2).fixed = 1;
  // The quarter arc would measure 15.7, so reading 3.25 back shows that the evaluation did not
  // overwrite the value.
  Member().value = 3.25;
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(Value(), 3.25);
}

TEST_F(ArcLenDim, TheListsFollowTheBreaksAndTheLeader) {
  for (auto [a, b, leader] : {std::tuple{0, 0, 0}, {1, 2, 0}, {0, 0, 1}}) {
    SCOPED_TRACE(a * 10 + b + leader * 100);
    attr.leaderType = leader;
    std::vector<JsPoint2> pts{{0, 0}, {14, 14}, {30, 30}};
    // Two points per break. At (50, 50) they lie about 70.7 from the centre, well off the
    // dimension arc of radius 19.8 through (14, 14).
    for (int i = 0; i < 2 * (a + b); ++i) pts.push_back({50, 50});
    Dim(pts, 10.0, 0, kPi / 2, a, b);
    ASSERT_EQ(Run(), 0);
    // Breaks lengthen the line and critical point lists alone: with a = 1 and b = 2 there are 7
    // lines and 13 critical points, but still 3 arcs and 2 terminators.
    EXPECT_EQ(work.lines.count, a + b + 4);
    EXPECT_EQ(work.arcs.count, 3);
    EXPECT_EQ(work.terms.count, 2);
    EXPECT_EQ(work.crits.count, a + b + 10);
    EXPECT_EQ(work.leaders.count, leader ? 2 : 0);
    if (leader) {
      const JsDmPline& l = static_cast<const JsDmPline*>(work.leaders.data)[0];
      ASSERT_EQ(l.points.count, 2);
      EXPECT_EQ(static_cast<const JsPoint2*>(l.points.data)[1].u, 30.0);
      EXPECT_EQ(used.txtOffset, attr.txtOffset);  // put back
      EXPECT_EQ(used.txtPosFlag, 0);
    }
  }
}

TEST_F(ArcLenDim, TheDimensionArcPassesThroughTheLocation) {
  // Puts the location 20 from the centre at 45 degrees, so the dimension arc has radius 20
  // although the measured arc has 10.
  const double q = 20 / std::sqrt(2.0);
  Dim({{0, 0}, {q, q}, {q, q}}, 10.0, 0, kPi / 2);
  ASSERT_EQ(Run(), 0);
  EXPECT_DOUBLE_EQ(Arc(0).radius, 20.0);
  EXPECT_EQ(Arc(0).start, 0.0);
  EXPECT_EQ(Arc(0).visible, 1);
  // Cut around the text: two pieces, the second to the end.
  ASSERT_EQ(Arc(1).visible, 1);
  // The text sits at pi / 4, so the gap must straddle that angle. How wide it is depends on the
  // text's size, hence the inequalities.
  EXPECT_LT(Arc(0).end, kPi / 4);
  EXPECT_GT(Arc(1).start, kPi / 4);
  EXPECT_DOUBLE_EQ(Arc(1).end, kPi / 2);
  // Radial extension lines from the arc's ends, gap 1 and overrun 2.
  EXPECT_EQ((DmSeg{Line(2).x1, Line(2).y1, Line(2).x2, Line(2).y2, Line(2).words[kDmLineFlag]}),
            (DmSeg{11, 0, 22, 0, 1}));
  EXPECT_NEAR(Line(3).y2, 22.0, 1e-12);
  // Terminators at the ends along the tangent, outward.
  EXPECT_EQ(Term(0).visible, 1);
  EXPECT_EQ(Term(1).visible, 1);
  // The ends' critical points.
  const JsDmCritPnt& s = Crit(5);
  const JsDmCritPnt& e = Crit(8);
  EXPECT_EQ(s.code, 18);
  EXPECT_EQ(s.index, 1);
  EXPECT_DOUBLE_EQ(s.x, 20.0);
  EXPECT_EQ(e.code, 19);
  EXPECT_EQ(e.index, 2);
  EXPECT_NEAR(e.y, 20.0, 1e-12);
  EXPECT_EQ(e.visible, 1);
}

TEST_F(ArcLenDim, ASnappedTextBeyondAnEndSwitchesItsPointOff) {
  JsDimWork w{};
  ASSERT_EQ(dmVLAlloc(kDmVLCritPoint, 10, &w.crits), 0);
  // The list is built by hand, so its count must be set too; 10 is the length for no breaks.
  w.crits.count = 10;
  const JsDmArc arc{0, 0, 0, 1, 20.0, 0.0, kPi / 2, 0.0, 0.0};
  const auto* cp = static_cast<const JsDmCritPnt*>(w.crits.data);
  struct Case {
    double text;
    int force2, s, e;
  };
  // The sweep is 0 to pi / 2. A text at 3 pi / 4 lies past the end and hides entry 8 unless force2
  // is set; one at -0.3 lies before the start and hides entry 5.
  for (const Case& k : {Case{kPi / 4, 0, 1, 1}, {3 * kPi / 4, 0, 1, 0}, {3 * kPi / 4, 1, 1, 1}, {-0.3, 0, 0, 1}}) {
    ASSERT_EQ(dmArcLenCritPntSet(&w, 0, 0, &attr, 0.0, kPi / 2, k.text, 0, k.force2, &arc, &arc), 0);
    EXPECT_EQ(cp[5].visible, k.s) << k.text;
    EXPECT_EQ(cp[8].visible, k.e) << k.text;
  }
  // Two breaks would need 12 entries and the list has 10.
  EXPECT_EQ(dmArcLenCritPntSet(&w, 2, 0, &attr, 0.0, 1.0, 0.5, 0, 0, &arc, &arc), 1);  // too short
  dmWorkFree(0, &w);
}

TEST_F(ArcLenDim, DegenerateMembersFail) {
  Dim({{0, 0}}, 10.0, 0, kPi / 2);
  EXPECT_EQ(Run(), 1);
  // The location on the centre: no dimension arc.
  Dim({{0, 0}, {0, 0}}, 10.0, 0, kPi / 2);
  EXPECT_EQ(Run(), 1);
  Dim({{0, 0}, {5, 5}, {5, 5}}, 10.0, 0, kPi / 2, -1, 0);
  EXPECT_EQ(Run(), 1);
  // Through the entry: the output stays empty, the count 0.
  Dim({{0, 0}, {0, 0}}, 10.0, 0, kPi / 2);
  info.evalMode = 0;
  JsDimOut out{};
  EXPECT_EQ(dmEvalDimByType(&info, &attr, &out), 1);
  EXPECT_EQ(out.arcs.count, 0);
  EXPECT_EQ(Pv().members, 0);
  // Two points are enough here, so the failure above comes from the location lying on the centre
  // and not from the number of points.
  Dim({{0, 0}, {0, 20}}, 10.0, 0, kPi / 2);
  info.evalMode = 0;
  ASSERT_EQ(dmEvalDimByType(&info, &attr, &out), 0);
  EXPECT_EQ(out.groups, 1);
  dmFreeDimOut(&out);
}

}  // namespace
