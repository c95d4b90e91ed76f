// The weld bead along curves, the quadrant mark and the owner view of a
// symbol's geometry.
#include <cmath>
#include <numbers>

#include "SymGeomFixture.h"
#include "access/CdNrb.h"
#include "access/CdObjAttr.h"
#include "common/DbMsg.h"
#include "tablesym/CdSymBead.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Each test fills sym through Bead, adjusts fields of sym.u.bead, evaluates with CdSymEval and
// reads the result back through Arcs or Strokes. The adjustments have to come after Bead, because
// it zeroes the whole record.
class BeadTest : public SymGeomTest {
 protected:
  // A continuous arc bead of the size along the curves.
  void Bead(const std::vector<int>& curves, double size = 2.0) {
    // Zeroing also drops the pointers sym held, so a symbol that is built a second time within a
    // test goes through CdSymFree first. The zeros choose the plain case: arcs, continuous,
    // centred on the curve, not flipped, the whole curve.
    std::memset(&sym, 0, sizeof sym);
    sym.kind = kCdSymBead;
    JsCdSymBead& b = sym.u.bead;
    b.size = size;
    b.curveCount = static_cast<int>(curves.size());
    ASSERT_EQ(JkMemAlloc(sizeof(int32_t) * curves.size(), &b.curves), 0);
    for (size_t i = 0; i < curves.size(); ++i) b.curves[i] = curves[i];
  }
  // The arcs are copied out by value in element order, so they stay usable after CdSymFree and
  // index k is the k-th arc along the curves.
  std::vector<JsCdSymArc> Arcs() {
    std::vector<JsCdSymArc> v;
    for (const JsCdSymEnt& e : OfType(kCdSymEntArc)) v.push_back(e.u.arc);
    return v;
  }
  std::vector<JsCdSymLine> Strokes() {
    std::vector<JsCdSymLine> v;
    for (const JsCdSymEnt& e : OfType(kCdSymEntLine)) v.push_back(e.u.line);
    return v;
  }
};

TEST_F(BeadTest, ArcsAlongALineSpanTheBeadWidthOneStepApart) {
  Bead({Line2(0, 0, 10, 0)});
  ASSERT_EQ(CdSymEval(&sym), 0);
  const std::vector<JsCdSymArc> a = Arcs();
  // R 1, p 0.5: 20 arcs of r 1.25, half-angle asin 0.8, one step apart.
  ASSERT_EQ(a.size(), 20u);
  EXPECT_EQ(Elements().size(), 20u);
  // The radius comes from half width R and step p as (R * R + p * p) / (2 * p) = 1.25 / 1. The
  // half-angle is then asin(R / r) = asin(1 / 1.25). An arc's foremost point lies r ahead of its
  // centre: the first at 0.5, so cx is 0.5 - 1.25 = -0.75, and the last at the line's end, 10.
  const double h = std::asin(0.8);
  EXPECT_NEAR(a[0].radius, 1.25, 1e-12);
  EXPECT_NEAR(a[0].cx, -0.75, 1e-9);
  EXPECT_NEAR(a[0].cy, 0.0, 1e-9);
  EXPECT_NEAR(a[0].start, -h, 1e-12);
  EXPECT_NEAR(a[0].end, h, 1e-12);
  EXPECT_NEAR(a[19].cx, 10.0 - 1.25, 1e-9);
  for (size_t k = 1; k < a.size(); ++k) EXPECT_NEAR(a[k].cx - a[k - 1].cx, 0.5, 1e-9) << k;
}

TEST_F(BeadTest, FlippedReversedAndSidewaysArcs) {
  const int line = Line2(0, 0, 10, 0);
  const double h = std::asin(0.8);
  struct Case {
    const char* what;
    int flip, reverse, position;
    double cx, cy, start, end;  // the first arc
  };
  const Case cases[] = {
      {"flipped: from d 0, bulging back", 1, 0, 0, 1.25, 0.0, kPi - h, kPi + h},
      {"left of the curve", 0, 0, 1, 0.5 - 1.25, 1.0, -h, h},
      {"right of the curve", 0, 0, 2, 0.5 - 1.25, -1.0, -h, h},
      // Reversed: the curve runs from (10, 0) back, the arcs mirrored
      // (flip toggled) and left and right swapped.
      {"reversed, left becomes right", 0, 1, 1, 10.0 - 1.25, 1.0, -h, h},
  };
  for (const Case& c : cases) {
    Bead({line});
    sym.u.bead.flip = c.flip;
    sym.u.bead.reverse = c.reverse;
    sym.u.bead.position = c.position;
    ASSERT_EQ(CdSymEval(&sym), 0) << c.what;
    const std::vector<JsCdSymArc> a = Arcs();
    ASSERT_EQ(a.size(), 20u) << c.what;
    EXPECT_NEAR(a[0].cx, c.cx, 1e-9) << c.what;
    EXPECT_NEAR(a[0].cy, c.cy, 1e-9) << c.what;
    // Turning the arcs by pi may give an angle a whole turn away from the expected one, so the
    // difference is taken modulo 2 pi. For this row the table's start and end are not read; its cx
    // and cy are.
    if (c.reverse) {
      // The direction is pi, the arcs turned with it back to about 0.
      EXPECT_NEAR(std::remainder(a[0].start - (kPi - h) - kPi, 2 * kPi), 0.0, 1e-9) << c.what;
    } else {
      EXPECT_NEAR(a[0].start, c.start, 1e-9) << c.what;
      EXPECT_NEAR(a[0].end, c.end, 1e-9) << c.what;
    }
    CdSymFree(&sym);
  }
}

TEST_F(BeadTest, AShortCurveStillGetsFourMarks) {
  Bead({Line2(0, 0, 1, 0)});
  ASSERT_EQ(CdSymEval(&sym), 0);
  const std::vector<JsCdSymArc> a = Arcs();
  // Steps of 0.5 would give only two arcs on a length of 1. The minimum of four shortens the step
  // to 1 / 4, and the radius follows as (1 + 0.0625) / 0.5 = 2.125.
  ASSERT_EQ(a.size(), 4u);
  EXPECT_NEAR(a[0].radius, 2.125, 1e-12);  // step 0.25
}

TEST_F(BeadTest, SlantedStrokesAtFortyFiveDegrees) {
  const int line = Line2(0, 0, 10, 0);
  const double r2 = std::sqrt(2.0);
  struct Case {
    int position;
    JsCdSymLine first;
  };
  // The stroke on the curve is centred at (0, 0). The side positions shift it by half its own
  // length along the slant, so one of its ends touches the curve.
  const Case cases[] = {{0, {1, 1, -1, -1}}, {1, {2, 2, 0, 0}}, {2, {0, 0, -2, -2}}};
  for (const Case& c : cases) {
    Bead({line});
    sym.u.bead.shape = 1;
    sym.u.bead.angle = 45.0;
    sym.u.bead.position = c.position;
    ASSERT_EQ(CdSymEval(&sym), 0) << c.position;
    const std::vector<JsCdSymLine> s = Strokes();
    ASSERT_EQ(s.size(), 21u) << c.position;  // n + 1 on an open curve
    EXPECT_NEAR(s[0].x1, c.first.x1, 1e-9);
    EXPECT_NEAR(s[0].y1, c.first.y1, 1e-9);
    EXPECT_NEAR(s[0].x2, c.first.x2, 1e-9);
    EXPECT_NEAR(s[0].y2, c.first.y2, 1e-9);
    // At 45 degrees a stroke has to be 2 / sin 45 = 2.83 long to span the bead width of 2,
    // whichever side it lies on.
    EXPECT_NEAR(std::hypot(s[0].x2 - s[0].x1, s[0].y2 - s[0].y1), c.position == 0 ? 2 * r2 : 2 * r2, 1e-9);
    EXPECT_NEAR(s[20].x1 - s[0].x1, 10.0, 1e-9);
    CdSymFree(&sym);
  }
}

TEST_F(BeadTest, IntermittentArcsLeaveGapsOfThePitch) {
  Bead({Line2(0, 0, 10, 0)});
  sym.u.bead.beadType = 1;
  sym.u.bead.length = 1.0;
  sym.u.bead.pitch = 3.0;
  ASSERT_EQ(CdSymEval(&sym), 0);
  const std::vector<JsCdSymArc> a = Arcs();
  // Segments of two arcs 0.5 apart, each segment 3 on from the last.
  ASSERT_EQ(a.size(), 8u);
  // These are the foremost points of the arcs, hence the 1.25 added back to cx. Segments start at
  // 0, 3, 6 and 9, and each has arcs 0.5 and 1.0 beyond its start; the last one just reaches the
  // end of the line.
  const double want[] = {0.5, 1.0, 3.5, 4.0, 6.5, 7.0, 9.5, 10.0};
  for (size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k].cx + 1.25, want[k], 1e-9) << k;
}

TEST_F(BeadTest, AViewOfScaleTwoDoublesTheBeadAndHidesItsHiddenCurves) {
  const int view = View(2.0);
  const int line = Line2(0, 0, 10, 0);
  MadeBy(line, view);
  Bead({line});
  EXPECT_EQ(CdSymOwnerView(&sym), view);
  ASSERT_EQ(CdSymEval(&sym), 0);
  std::vector<JsCdSymArc> a = Arcs();
  ASSERT_EQ(a.size(), 10u);  // R 2, p 1
  EXPECT_NEAR(a[0].radius, 4.0 / 2.0 + 0.5, 1e-12);
  CdSymFree(&sym);
  // A curve of display mode 253 in a view that draws no hidden lines.
  const int hidden = Line2(0, 0, 10, 0);
  JsObjHandle h{hidden, nullptr, 0};
  ASSERT_EQ(CdObjSetMode(&h, kCdSymHiddenMode), 0);
  const int view2 = View(1.0, 1, 0);
  MadeBy(hidden, view2);
  Bead({hidden, line});
  ASSERT_EQ(CdSymEval(&sym), 0);
  // Twenty arcs also mean that the bead is at scale 1, the scale of the hidden curve's view,
  // although the remaining line was made by the view of scale 2, which would give ten.
  EXPECT_EQ(Arcs().size(), 20u);  // the second curve only
  CdSymFree(&sym);
  // The hidden line kind's type 255 switches the test on too; a view that
  // shows hidden lines draws the curve.
  for (auto [hid, type, n] : {std::tuple{1, 255, 20u}, std::tuple{1, 2, 40u}}) {
    // Each pass makes its own view and curve, since the mode and the making view are set on the
    // object itself.
    const int v = View(1.0, 1, static_cast<uint8_t>(hid), static_cast<uint8_t>(type));
    const int c = Line2(0, 0, 10, 0);
    h = JsObjHandle{c, nullptr, 0};
    ASSERT_EQ(CdObjSetMode(&h, kCdSymHiddenMode), 0);
    MadeBy(c, v);
    Bead({c, line});
    ASSERT_EQ(CdSymEval(&sym), 0);
    EXPECT_EQ(Arcs().size(), n) << type;
    CdSymFree(&sym);
  }
}

TEST_F(BeadTest, OnlyAViewOwnsAndOnlyOnASheet) {
  const int view = View(1.0);
  const int line = Line2(0, 0, 10, 0);
  Bead({line});
  EXPECT_EQ(CdSymOwnerView(&sym), -1);  // made by no view
  sym.owner = view;
  EXPECT_EQ(CdSymOwnerView(&sym), view);
  sym.owner = line;
  EXPECT_EQ(CdSymOwnerView(&sym), -1);
  // The valid owner is put back first, so that the -1 below can come only from the target's class.
  sym.owner = view;
  targ.cls = 70;  // a sketch is the target
  EXPECT_EQ(CdSymOwnerView(&sym), -1);
  EXPECT_EQ(CdSymOwnerView(nullptr), -1);
}

TEST_F(BeadTest, PartOfACurveBetweenItsParameters) {
  Bead({Line2(0, 0, 10, 0)});
  JsCdSymBead& b = sym.u.bead;
  b.partial = 1;
  ASSERT_EQ(JkMemAlloc(sizeof(double), &b.starts), 0);
  ASSERT_EQ(JkMemAlloc(sizeof(double), &b.ends), 0);
  JsObjHandle h{b.curves[0], nullptr, 0};
  JsGeomEnt g{};
  ASSERT_EQ(CdNrbGet(&h, 0, 0, 0, &g), 0);
  // The parameter range is read from the curve, not assumed, and copied before CdNrbFree gives the
  // geometry back.
  const double t0 = g.crv->kv.t0, t1 = g.crv->kv.t1;
  CdNrbFree(&h, &g);
  b.starts[0] = t0 + 0.5 * (t1 - t0);
  b.ends[0] = t1;
  ASSERT_EQ(CdSymEval(&sym), 0);
  std::vector<JsCdSymArc> a = Arcs();
  ASSERT_EQ(a.size(), 10u);
  // The second half is 5 long, which gives 10 steps of 0.5, the first arc reaching to 5 + 0.5.
  EXPECT_NEAR(a[0].cx, 5.5 - 1.25, 1e-9);
  // An empty range at the start is the whole curve; an end below 0 is none.
  b.starts[0] = t0;
  b.ends[0] = t0;
  ASSERT_EQ(CdSymEval(&sym), 0);
  // The symbol is evaluated again without CdSymFree; 20 arcs and not 30 show that a new evaluation
  // replaces the earlier elements.
  EXPECT_EQ(Arcs().size(), 20u);
  b.ends[0] = -1.0;
  ASSERT_EQ(CdSymEval(&sym), 0);
  EXPECT_EQ(Arcs().size(), 20u);
}

TEST_F(BeadTest, BadBeadsFailAndKeepWhatTheyBuilt) {
  const int line = Line2(0, 0, 10, 0);
  struct Case {
    const char* what;
    double size, length, pitch, angle;
    int shape, type;
    bool list;  // an element list was made
  };
  // The size and the intermittent measures are refused before the element list is made, the
  // missing slant only afterwards. In the pitch 0 row the length is -1, below the pitch, so it is
  // the pitch itself that is refused.
  const Case cases[] = {
      {"size 0", 0.0, 0, 0, 0, 0, 0, false},
      {"intermittent length equal to the pitch", 2.0, 3.0, 3.0, 0, 0, 1, false},
      {"intermittent pitch 0", 2.0, -1.0, 0.0, 0, 0, 1, false},
      {"strokes without slant", 2.0, 0, 0, 0.0, 1, 0, true},
  };
  for (const Case& c : cases) {
    Bead({line}, c.size);
    sym.u.bead.length = c.length;
    sym.u.bead.pitch = c.pitch;
    sym.u.bead.angle = c.angle;
    sym.u.bead.shape = c.shape;
    sym.u.bead.beadType = c.type;
    EXPECT_EQ(CdSymEval(&sym), 1) << c.what;
    EXPECT_EQ(List() != nullptr, c.list) << c.what;
    CdSymFree(&sym);
  }
  // A curve that cannot be read after one that could: the first curve's
  // arcs stay.
  Bead({line, 9999});
  EXPECT_EQ(CdSymEval(&sym), 1);
  EXPECT_EQ(Arcs().size(), 20u);
  CdSymFree(&sym);
  // A view of scale 0.
  const int view = View(0.0);
  // The line is tied to this view only now, because the cases above use it without a view scale.
  MadeBy(line, view);
  Bead({line});
  EXPECT_EQ(CdSymEval(&sym), 1);
}

TEST_F(BeadTest, EachFailingAllocationAnswersOneAndLeavesNothing) {
  Bead({Line2(0, 0, 10, 0), Arc2(0, 0, 5, 0, kPi)});
  sym.u.bead.shape = 1;
  // Strokes with an angle of 0 fail by themselves, so a slant is set to leave the allocations as
  // the only cause of failure.
  sym.u.bead.angle = 60.0;
  EvalFailingEachAllocation();
}

class QuadTest : public SymGeomTest {};

TEST_F(QuadTest, TwoQuarterArcsAndTwoFilledQuarterDiscs) {
  for (float r : {1.0f, 10.0f, 1000.0f, 1e6f, 1e30f}) {
    std::memset(&sym, 0, sizeof sym);
    sym.kind = kCdSymQuad;
    sym.u.quad.radius = r;
    sym.u.quad.centre[0] = 3.0;
    sym.u.quad.centre[1] = 4.0;
    ASSERT_EQ(CdSymEval(&sym), 0) << r;
    const std::vector<JsCdSymEnt> e = Elements();
    // The order is fixed: the placeholder, the arcs of the second and fourth quadrants, then the
    // filled discs of the first and third.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].type, kCdSymEntNone);
    ASSERT_EQ(e[1].type, kCdSymEntArc);
    EXPECT_EQ(e[1].u.arc.start, kPi / 2);
    EXPECT_EQ(e[1].u.arc.end, kPi);
    EXPECT_EQ(e[2].u.arc.start, 3 * kPi / 2);
    EXPECT_EQ(e[2].u.arc.end, 2 * kPi);
    EXPECT_EQ(e[2].u.arc.radius, r);
    for (int k : {3, 4}) {
      const JsCdSymPoly& p = e[static_cast<size_t>(k)].u.poly;
      ASSERT_EQ(e[static_cast<size_t>(k)].type, kCdSymEntPoly);
      EXPECT_EQ(p.fill, 1);
      EXPECT_EQ(p.closed, 1);
      EXPECT_GE(p.count, 3);
      // A disc's points are those of its arc, one more than the segments, followed by the centre.
      // The segments are therefore count - 2, and the arc's last point is at count - 2.
      EXPECT_LE(p.count - 2, kCdSymQuadMaxSegs) << r;  // segments of the arc
      EXPECT_EQ(p.pts[p.count - 1][0], 3.0);
      EXPECT_EQ(p.pts[p.count - 1][1], 4.0);
      const double a0 = k == 3 ? 0.0 : kPi;
      // The tolerance scales with the radius, since at 1e30 float and double rounding alone is far
      // above any fixed small number.
      EXPECT_NEAR(p.pts[0][0], 3.0 + r * std::cos(a0), 1e-9 * r);
      EXPECT_NEAR(p.pts[p.count - 2][1], 4.0 + r * std::sin(a0 + kPi / 2), 1e-9 * r);
    }
    CdSymFree(&sym);
  }
  // A small mark takes the first tolerance: 0.02 on r 1 halves a quarter
  // to pi/8, 4 segments.
  std::memset(&sym, 0, sizeof sym);
  sym.kind = kCdSymQuad;
  sym.u.quad.radius = 1.0f;
  ASSERT_EQ(CdSymEval(&sym), 0);
  // Taken as the height of the arc over its chord, 1 - cos(step / 2), the error is 0.076 for pi/4
  // and 0.019 for pi/8, the first below 0.02. Four segments have five arc points, and the centre
  // makes six.
  EXPECT_EQ(Elements()[3].u.poly.count, 4 + 1 + 1);
}

TEST_F(QuadTest, ARadiusNotAboveZeroFails) {
  // NaN compares false with everything, so a test for r <= 0 would let it through; the radius has
  // to be required to be above zero.
  for (float r : {0.0f, -1.0f, std::nanf("")}) {
    std::memset(&sym, 0, sizeof sym);
    sym.kind = kCdSymQuad;
    sym.u.quad.radius = r;
    EXPECT_EQ(CdSymEval(&sym), 1) << r;
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->count, 1);  // the placeholder
    CdSymFree(&sym);
  }
}

}  // namespace
