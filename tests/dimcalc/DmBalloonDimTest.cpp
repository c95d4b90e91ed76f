// The balloon (type 65): frames by type and size, the stacked stub, the
// landing line, the text angle along a leader, the quantity text and the
// point counts that are refused.
#include <climits>
#include <cmath>
#include <cstring>

#include "DmArcEvalFixture.h"
#include "dimcalc/DmBalloonDim.h"
#include "dimcalc/DmEvalWrap.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class DmBalloon : public DmArcEval {
 protected:
  // A balloon member with its text, points, extra-leader count L, text row
  // and stack position.
  JsPerDmAttr& Balloon(const std::vector<JsPoint2>& pts, double L = 0, double row = 1, double stack = 0,
                       const char* text = "12") {
    JsPerDmAttr& m = Dim(65, pts, L, row, stack);
    const size_t n = std::strlen(text) + 1;
    EXPECT_EQ(dmVLAlloc(kDmVLByte, static_cast<int>(n), &m.text), 0);
    std::memcpy(m.text.data, text, n);
    m.text.count = static_cast<int>(n);
    return m;
  }
  int Eval() { return Run(dmBalloonEval); }
  const JsDmPline& Pl(int i) const { return static_cast<const JsDmPline*>(work.leaders.data)[i]; }
  JsPoint2 PlPt(int i, int k) const { return static_cast<const JsPoint2*>(Pl(i).points.data)[k]; }
  const JsDmCircle& Circle() const { return static_cast<const JsDmCircle*>(work.shapes.data)[0]; }
  double W2() const { return work.text1.width / 2; }
  double H2() const { return work.text1.height / 2; }
};

TEST_F(DmBalloon, OnePointDrawsTheFrameAndTheTextCentred) {
  attr.blnType = kDmBlnCircle;
  attr.blnSizeType = 2;
  attr.symSize = 5.0;
  Balloon({{30, 40}});
  ASSERT_EQ(Eval(), 0);
  EXPECT_EQ(Circle().visible, 1);
  EXPECT_EQ(Circle().radius, 5.0);
  EXPECT_EQ(Circle().cx, 30.0);
  EXPECT_EQ(Circle().cy, 40.0);
  EXPECT_EQ(Pl(0).visible, 0);  // no leader
  EXPECT_EQ(Term(0).visible, 0);
  EXPECT_EQ(work.text1.angle, 0.0);
  EXPECT_GT(W2(), 0.0);
  EXPECT_DOUBLE_EQ(work.text1.x, 30.0 - W2());
  EXPECT_DOUBLE_EQ(work.text1.y, 40.0 - H2());
}

TEST_F(DmBalloon, AStackedBalloonDrawsAStubAndNoLeader) {
  attr.blnType = kDmBlnNone;
  attr.txtPosMode = 1;  // horizontal: the frame does not turn with the leader
  for (const double stack : {1.0, 2.0}) {
    Balloon({{0, 0}, {20, 10}}, 0, 1, stack);
    ASSERT_EQ(Eval(), 0);
    ASSERT_EQ(Pl(1).points.count, 2);
    const double side = stack == 1.0 ? -1.0 : 1.0;
    EXPECT_DOUBLE_EQ(PlPt(1, 0).u, 20 + side * W2());
    EXPECT_DOUBLE_EQ(PlPt(1, 0).v, 10.0);
    EXPECT_DOUBLE_EQ(PlPt(1, 1).u, 20 + side * (W2() + 6.0));
    EXPECT_DOUBLE_EQ(PlPt(1, 1).v, 10.0);
    EXPECT_EQ(Pl(0).visible, 0);
    EXPECT_EQ(Term(0).visible, 0);
    EXPECT_EQ(Line(0).words[kDmLineFlag], 0);
  }
}

TEST_F(DmBalloon, ACircleOfSizeOneBecomesASlotWhenItsTextOutgrowsIt) {
  attr.blnType = kDmBlnCircle;
  attr.blnSizeType = 1;
  attr.charAspect = 0.2;  // "1" is taller than wide, "1111111" wider than tall
  const double ch = attr.charHgt * attr.scale;
  struct Case {
    const char* text;
    int shape;  // 0 circle, 1 four arcs, 2 vertical slot, 3 horizontal slot
  };
  for (const Case& k : {Case{"1111111", 3}, Case{"1", 2}, Case{"1111111", 1}, Case{"1", 0}}) {
    SCOPED_TRACE(k.text);
    attr.symSize = 1.0;
    Balloon({{0, 0}}, 0, 1, 0, k.text);
    ASSERT_EQ(Eval(), 0);
    const double w2 = W2(), h2 = H2();
    // The symbol size between the two half extents (plus half the text height) picks the slot.
    const double lo = std::min(w2, h2) + ch / 2, hi = std::max(w2, h2) + ch / 2;
    attr.symSize = k.shape == 1 ? lo / 4 : k.shape == 0 ? hi * 4 : (lo + hi) / 2;
    ASSERT_EQ(Eval(), 0);
    const double S = attr.symSize, dx = w2 - S + ch / 2, dy = h2 - S + ch / 2;
    switch (k.shape) {
      case 0:
        EXPECT_EQ(Circle().visible, 1);
        EXPECT_EQ(Circle().radius, S);
        EXPECT_EQ(Arc(0).visible, 0);
        break;
      case 1:
        ASSERT_GT(dx, 0.0);
        ASSERT_GT(dy, 0.0);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Arc(i).visible, 1) << i;
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(Line(i).words[kDmLineFlag], 1) << i;
        EXPECT_DOUBLE_EQ(Arc(0).cx, dx);
        EXPECT_DOUBLE_EQ(Arc(0).cy, dy);
        EXPECT_DOUBLE_EQ(Arc(2).start, kPi);
        EXPECT_DOUBLE_EQ(Line(1).y1, dy + S);  // the top
        EXPECT_EQ(Circle().visible, 0);
        break;
      case 2:
        ASSERT_LT(dx, 0.0);
        EXPECT_DOUBLE_EQ(Arc(0).cy, dy);
        EXPECT_DOUBLE_EQ(Arc(0).end, kPi);
        EXPECT_DOUBLE_EQ(Line(1).x1, -S);
        EXPECT_DOUBLE_EQ(Line(2).x1, S);
        EXPECT_EQ(Arc(2).visible, 0);
        break;
      default:
        ASSERT_LT(dy, 0.0);
        EXPECT_DOUBLE_EQ(Arc(0).cx, dx);
        EXPECT_DOUBLE_EQ(Arc(0).start, 3 * kPi / 2);
        EXPECT_DOUBLE_EQ(Line(1).y1, S);
        EXPECT_DOUBLE_EQ(Line(2).y1, -S);
        EXPECT_EQ(Arc(2).visible, 0);
        break;
    }
  }
}

TEST_F(DmBalloon, AVerticalLastSegmentTurnsTheTextByTheOrientation) {
  attr.blnType = kDmBlnCircle;
  attr.blnSizeType = 2;
  attr.symSize = 5.0;
  struct Case {
    int orient;
    double angle;
  };
  for (const Case& k : {Case{2, kPi / 2}, Case{3, 3 * kPi / 2}, Case{1, 0.0}}) {
    attr.txtPosMode = k.orient;
    attr.bentLeader = 0;
    Balloon({{0, -30}, {0, 0}});
    ASSERT_EQ(Eval(), 0);
    EXPECT_DOUBLE_EQ(work.text1.angle, k.angle) << k.orient;
    // The leader ends on the circle; the terminator sits at its start.
    EXPECT_NEAR(PlPt(0, 1).v, -5.0, 1e-9);
    EXPECT_EQ(Term(0).visible, 1);
    EXPECT_EQ(used.txtPosMode, k.orient);
  }
}

TEST_F(DmBalloon, AFixedTriangleAndItsLandingLine) {
  attr.blnType = kDmBlnTriangle;
  attr.blnSizeType = 2;
  attr.symSize = 10.0;
  attr.txtPosMode = 1;
  attr.bentLeader = 1;
  attr.bentLen = 2.0;
  Balloon({{-50, 0}, {0, 0}});
  ASSERT_EQ(Eval(), 0);
  ASSERT_EQ(Pl(1).points.count, 3);
  EXPECT_EQ(Pl(1).closed, 1);
  EXPECT_DOUBLE_EQ(PlPt(1, 0).u, 0.0);
  EXPECT_DOUBLE_EQ(PlPt(1, 0).v, 10.0);
  EXPECT_DOUBLE_EQ(PlPt(1, 1).u, 8.660254037844386);
  EXPECT_DOUBLE_EQ(PlPt(1, 1).v, -5.0);
  EXPECT_DOUBLE_EQ(PlPt(1, 2).u, -8.660254037844386);
  const double E = 5.773502691896258;
  EXPECT_EQ(Line(0).words[kDmLineFlag], 1);
  EXPECT_DOUBLE_EQ(Line(0).x2, -E);  // the frame point
  EXPECT_DOUBLE_EQ(Line(0).x1, -E - 2.0);
  EXPECT_DOUBLE_EQ(PlPt(0, 1).u, -E - 2.0);  // the leader ends at the landing
  EXPECT_EQ(Crit(0).code, kDmBlnCodeLanding);
  EXPECT_DOUBLE_EQ(Crit(0).x, -E - 2.0);
}

TEST_F(DmBalloon, ExtraLeadersStartOnTheMainLeader) {
  attr.blnType = kDmBlnCircle;
  attr.blnSizeType = 2;
  attr.symSize = 5.0;
  // Main leader of three points, one extra leader of two points from its point 1.
  Balloon({{-40, -20}, {-20, 0}, {0, 0}, {-30, 10}, {-35, 20}, {1, 2}}, 1);
  ASSERT_EQ(Eval(), 0);
  ASSERT_EQ(Pl(2).points.count, 3);
  EXPECT_EQ(PlPt(2, 0).u, -20.0);
  EXPECT_EQ(PlPt(2, 1).u, -30.0);
  EXPECT_EQ(Term(1).visible, 1);
  // The inner vertices as critical points: the main leader's, then the extra leader's.
  EXPECT_EQ(Crit(3).code, kDmBlnCodeVertex);
  EXPECT_EQ(Crit(3).x, -20.0);
  EXPECT_EQ(Crit(3).index, 0);
  EXPECT_EQ(Crit(4).x, -30.0);
  EXPECT_EQ(Crit(4).index, 1);
}

TEST_F(DmBalloon, TheQuantityText) {
  char out[kDmBlnQtyBytes];
  struct Case {
    double q;
    const char* want;
  };
  for (const Case& k :
       {Case{3, "3X"}, Case{0, "1X"}, Case{-4, "1X"}, Case{2.9, "2X"}, Case{1e30, "2147483647X"}, Case{NAN, "1X"}}) {
    dmBalloonQtyText(k.q, "X", out);
    EXPECT_STREQ(out, k.want) << k.q;
  }
  dmBalloonQtyText(5, "ABCDEFGHIJ", out);  // the symbol holds eight characters
  EXPECT_STREQ(out, "5ABCDEFGH");
  // Placed left of the frame, in the second bundle.
  attr.blnType = kDmBlnCircle;
  attr.blnSizeType = 2;
  attr.symSize = 5.0;
  attr.qtyPlace = 1;
  std::strcpy(attr.qtySymbol, "X");
  Balloon({{0, 0}});
  Member().value = 3;
  ASSERT_EQ(Eval(), 0);
  EXPECT_EQ(work.text2.visible, 1);
  EXPECT_GT(work.text2.width, 0.0);
  EXPECT_DOUBLE_EQ(work.text2.x, -5.0 - work.text2.width);
}

TEST_F(DmBalloon, BadPointCountsFailAndRestoreTheAttributes) {
  attr.blnType = kDmBlnCircle;
  attr.suppLn1 = attr.suppLn2 = 1;  // both terminators suppressed for the call
  struct Case {
    std::vector<JsPoint2> pts;
    double L;
  };
  const Case cases[] = {
      {{{0, 0}, {1, 1}, {0, 5}}, 1},          // the extra leader wants five points
      {{{0, 0}, {1, 1}, {0, -1}}, 1},         // a negative count
      {{{0, 0}, {1, 1}, {2, 2}, {5, 1}}, 1},  // a start index off the main leader
      {{{0, 0}, {1, 1}}, -1},                 // a negative leader count
      {{{0, 0}, {1, 1}}, 2},                  // no main leader left
  };
  for (const Case& k : cases) {
    Balloon(k.pts, k.L);
    EXPECT_EQ(Eval(), 1);
    EXPECT_EQ(used.suppTrm1, attr.suppTrm1);
    EXPECT_EQ(used.suppTrm2, attr.suppTrm2);
  }
  Balloon({{0, 0}, {1, 1}, {2, 2}, {0, 1}}, 1);  // one extra leader of one point from the first
  EXPECT_EQ(Eval(), 0);
  EXPECT_EQ(used.suppTrm1, 0);
}

}  // namespace

namespace {

// The polygon frames by size type, each checked at one corner.
TEST_F(DmBalloon, PolygonFramesBySizeType) {
  attr.txtPosMode = 1;
  attr.symSize = 4.0;
  const char* text = "1234";
  Balloon({{0, 0}}, 0, 1, 0, text);
  ASSERT_EQ(Eval(), 0);
  const double w2 = W2(), h2 = H2(), S = 4.0, r3 = 1.7320508075688772;
  ASSERT_GT(w2, h2);  // wider than tall
  struct Case {
    int type, size, point, count;
    double x, y;
  };
  const double hexR0 = h2 * r3 / 3 + w2;
  const Case cases[] = {
      {kDmBlnSquare, 2, 2, 4, S, S},      // upper right
      {kDmBlnSquare, 0, 0, 4, -w2, -w2},  // lower left, the larger half side
      {kDmBlnSquare, 1, 2, 4, std::max(S, w2), std::max(S, h2)},
      {kDmBlnHexagon, 2, 3, 6, S, 0},               // the right vertex
      {kDmBlnHexagon, 2, 4, 6, S / 2, S * r3 / 2},  // upper right
      {kDmBlnHexagon, 0, 0, 6, -hexR0, 0},
      {kDmBlnTriangle, 0, 0, 3, 0, w2 * r3 + h2},  // the apex
      {kDmBlnUnderline, 0, 0, 2, w2, -h2},         // p0
      {kDmBlnUnderline, 2, 1, 2, -S, -h2},         // p1 of the symbol's length
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "type " << k.type << " size " << k.size);
    attr.blnType = k.type;
    attr.blnSizeType = k.size;
    Balloon({{0, 0}}, 0, 1, 0, text);
    ASSERT_EQ(Eval(), 0);
    ASSERT_EQ(Pl(1).points.count, k.count);
    EXPECT_DOUBLE_EQ(PlPt(1, k.point).u, k.x);
    EXPECT_DOUBLE_EQ(PlPt(1, k.point).v, k.y);
  }
}

TEST_F(DmBalloon, ASplitCircleHasItsDividerAndMovesItsText) {
  attr.blnType = kDmBlnSplit;
  attr.blnSizeType = 2;
  attr.symSize = 6.0;
  Balloon({{0, 0}}, 0, 1);
  ASSERT_EQ(Eval(), 0);
  const JsDmLine& div = Line(5);  // L + 5
  EXPECT_EQ(div.words[kDmLineFlag], 1);
  EXPECT_EQ(div.x1, -6.0);
  EXPECT_EQ(div.x2, 6.0);
  EXPECT_EQ(div.y1, 0.0);
  const double y1 = static_cast<const JsDmTextLine*>(work.text1.lines.data)[0].y;
  Balloon({{0, 0}}, 0, 0);  // the upper row
  ASSERT_EQ(Eval(), 0);
  EXPECT_DOUBLE_EQ(static_cast<const JsDmTextLine*>(work.text1.lines.data)[0].y, y1 + H2());
}

TEST_F(DmBalloon, TheLeaderEndsWhereItMeetsTheFrame) {
  attr.txtPosMode = 1;
  attr.bentLeader = 0;
  attr.symSize = 5.0;
  // No frame: the text box; a square: its edge; a horizontal underline:
  // its landing line, the landing length beyond its end, under the text.
  for (const int type : {kDmBlnNone, kDmBlnSquare, kDmBlnUnderline}) {
    SCOPED_TRACE(type);
    attr.blnType = type;
    attr.blnSizeType = 2;
    Balloon({{-40, 0}, {0, 0}});
    ASSERT_EQ(Eval(), 0);
    const double B = attr.bentLen * attr.scale;
    const double want = type == kDmBlnSquare ? -5.0 : type == kDmBlnNone ? -W2() : -5.0 - B;
    EXPECT_NEAR(PlPt(0, 1).u, want, 1e-9);
    if (type == kDmBlnUnderline) {
      EXPECT_DOUBLE_EQ(PlPt(0, 1).v, -H2());
      EXPECT_EQ(Line(0).words[kDmLineFlag], 1);
      EXPECT_DOUBLE_EQ(Line(0).x2, -5.0);
    }
  }
  // A leader shorter than the underline's half height: the angle is clamped, not NaN.
  attr.txtPosMode = 2;
  attr.blnType = kDmBlnUnderline;
  Balloon({{0, -0.1}, {0, 0}});
  ASSERT_EQ(Eval(), 0);
  EXPECT_TRUE(std::isfinite(work.text1.angle));
  EXPECT_TRUE(std::isfinite(PlPt(1, 0).u));
}

}  // namespace

namespace {

// Through the entry of type 65: one group out, the leader and its
// terminator with it; a refused balloon leaves the output empty.
TEST_F(DmBalloon, TheTypeEntryRunsTheBalloon) {
  attr.blnType = kDmBlnCircle;
  attr.blnSizeType = 2;
  attr.symSize = 5.0;
  Balloon({{-30, 0}, {0, 0}});
  info.evalMode = 0;
  JsDimOut out{};
  ASSERT_EQ(dmEvalDimByType(&info, &attr, &out), 0);
  EXPECT_EQ(out.groups, 1);
  ASSERT_GE(out.leaders.count, 1);
  EXPECT_EQ(static_cast<const JsDmPline*>(out.leaders.data)[0].visible, 1);
  ASSERT_GE(out.terms.count, 1);
  EXPECT_EQ(static_cast<const JsDmTerm*>(out.terms.data)[0].visible, 1);
  dmFreeDimOut(&out);
  Balloon({{0, 0}, {1, 1}}, 2);
  info.evalMode = 0;
  EXPECT_EQ(dmEvalDimByType(&info, &attr, &out), 1);
  EXPECT_EQ(out.leaders.count, 0);
  EXPECT_EQ(Pv().members, 0);
  dmFreeDimOut(&out);
}

}  // namespace
