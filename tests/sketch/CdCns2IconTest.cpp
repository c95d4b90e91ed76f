// Where the icons of 2D constraints go: the two-curve meeting point, the
// spreading on curves and points across drawing passes, the NURBS first
// control point, axis and pattern anchors, the serials and bad input.
#include <cmath>
#include <vector>

#include "curve/CurveObjFixture.h"
#include "access/CdObjClass.h"
#include "access/JsObjGenAt.h"
#include "sketch/CdCns2.h"
#include "sketch/CdCns2Icon.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "common/DbMsg.h"
#include "common/DbVarBlock.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "pick/CdPpath.h"
#include "settings/YeDbVars.h"

namespace {

namespace Ds = Halvern::Tarvo::Ds;

class Cns2IconTest : public CurveObjTest {
 protected:
  void SetUp() override {
    CurveObjTest::SetUp();
    CdCns2ClassSetup();
    // The global document's private block, as start-up stores it.
    Ds::Document* g = Ds::System::instance()->globalDocument();
    ASSERT_NE(g, nullptr);
    if (!g->variable(Ds::Variable::DbPriVars).isValid()) {
      ASSERT_EQ(Halvern::Tarvo::Db::DocBlockStore(*g, Ds::Variable::DbPriVars, YeDbPriVars{}), 0);
    }
    Cns2IconListInit();
    CdCns2IconSerialReset();
  }
  void TearDown() override {
    Cns2IconListInit();
    JgCdCns2PentCalls = JsCdCns2PentCalls{};
    CurveObjTest::TearDown();
  }
  // A constraint of the kind on up to four entities with their point ids.
  int Cns(uint8_t kind, std::vector<int> ents, std::vector<int> ids = {}, JsPoint2 help0 = {0, 0},
          JsPoint2 help1 = {0, 0}) {
    JsCns2Data d{};
    for (int n = 0; n < 4; ++n) {
      d.ents[n] = n < static_cast<int>(ents.size()) ? ents[n] : -1;
      d.ids[n] = n < static_cast<int>(ids.size()) ? ids[n] : 0;
    }
    d.help[0] = help0;
    d.help[1] = help1;
    d.kind = kind;
    int idx = -1;
    EXPECT_EQ(CdCns2Create(&d, nullptr, &idx), 0);
    return idx;
  }
  int Circle(double cx, double cy, double r) {
    const double c[3] = {cx, cy, r};
    int idx = -1;
    EXPECT_EQ(CdCircle2Create(c, nullptr, &idx), 0);
    return idx;
  }
  int Arc(double r, double a0, double a1, double cx, double cy) {
    const double a[5] = {r, a0, a1, cx, cy};
    int idx = -1;
    EXPECT_EQ(CdArc2Create(a, nullptr, 0, 0, nullptr, &idx), 0);
    return idx;
  }
  int Pnt2(double x, double y) {
    const double p[2] = {x, y};
    int idx = -1;
    EXPECT_EQ(CdPoint2Create(p, nullptr, &idx), 0);
    return idx;
  }
  // A 2D degree-1 NURBS curve through the points (weights w when rational).
  int Nurbs(std::vector<double> xy, double w = 0) {
    const int n = static_cast<int>(xy.size()) / 2;
    knots_ = {0, 0};
    for (int i = 1; i < n - 1; ++i) knots_.push_back(static_cast<double>(i) / (n - 1));
    knots_.insert(knots_.end(), {1, 1});
    cps_.clear();
    for (int i = 0; i < n; ++i) {
      if (w > 0) {
        cps_.insert(cps_.end(), {xy[2 * i] * w, xy[2 * i + 1] * w, w});
      } else {
        cps_.insert(cps_.end(), {xy[2 * i], xy[2 * i + 1]});
      }
    }
    JsNurbCurv c{};
    c.kind = 13;
    c.flags = JK_NRB_BORROWED;
    c.kv = JsKnotVec{0, 1, static_cast<int>(knots_.size()), 0.0, 1.0, knots_.data()};
    c.rational = w > 0 ? 1 : 0;
    c.stride = w > 0 ? 3 : 2;
    c.ncp = n;
    c.cps = cps_.data();
    int idx = -1;
    EXPECT_EQ(CdNcurvCreate(&c, nullptr, &idx), 0);
    return idx;
  }
  JsCns2IconList Place(int idx, int want = 0) {
    JsCns2IconList l{};
    EXPECT_EQ(CdCns2IconPlace(idx, &l), want) << idx;
    return l;
  }
  std::vector<double> knots_, cps_;
};

constexpr float kNoOffset = 0.0f;

// Tangent arcs and circles meet on the line of their centres: one icon at
// the touching point, side 4, offset 0 (outside and both inside contacts).
TEST_F(Cns2IconTest, TangentCirclesGetOneIconAtTheirContact) {
  struct Case {
    double c0[3], c1[3];
    double x, y;
  };
  const Case cases[] = {
      {{0, 0, 1}, {2, 0, 1}, 1, 0},   // outside contact
      {{0, 0, 2}, {1, 0, 1}, 2, 0},   // the second inside the first
      {{0, 0, 1}, {1, 0, 2}, -1, 0},  // the first inside the second
      {{1, 1, 1}, {1, 4, 2}, 1, 2},   // outside, along y
  };
  for (const Case& c : cases) {
    Cns2IconListInit();
    const int a = Circle(c.c0[0], c.c0[1], c.c0[2]);
    const int b = Circle(c.c1[0], c.c1[1], c.c1[2]);
    const int t = Cns(kCdCns2Tang, {a, b});
    const JsCns2IconList l = Place(t);
    ASSERT_EQ(l.count, 1) << c.x;
    EXPECT_NEAR(l.icons[0].x, c.x, 1e-12);
    EXPECT_NEAR(l.icons[0].y, c.y, 1e-12);
    EXPECT_EQ(l.icons[0].side, kCns2SideFree);
    EXPECT_EQ(l.icons[0].offset, kNoOffset);
    EXPECT_EQ(l.icons[0].angle, 0.0);
    EXPECT_EQ(l.icons[0].screen, 0);
    // The meeting point is kept for the constraint.
    const auto& meets = YeDbPriVars::get(nullptr).iconMeets;
    ASSERT_EQ(meets.count(t), 1u);
    EXPECT_NEAR(meets.at(t).x, c.x, 1e-12);
  }
}

// A meeting point outside an arc's range, or a line's foot outside its
// ends, falls back to one icon beside each curve.
TEST_F(Cns2IconTest, TangencyOutsideTheExtentsPlacesBesideEachCurve) {
  // Upper-left quarter arc against a circle touching it at angle 0.
  const int arc = Arc(1, M_PI / 2, M_PI, 0, 0);
  const int circ = Circle(2, 0, 1);
  JsCns2IconList l = Place(Cns(kCdCns2Tang, {arc, circ}));
  ASSERT_EQ(l.count, 2);
  EXPECT_NEAR(l.icons[0].x, static_cast<float>(std::cos(0.75 * M_PI)), 1e-7);
  EXPECT_NEAR(l.icons[0].y, static_cast<float>(std::sin(0.75 * M_PI)), 1e-7);
  EXPECT_NEAR(l.icons[0].angle, 0.25 * M_PI, 1e-12);  // the mid angle less a quarter turn
  EXPECT_EQ(l.icons[0].cls, kCdClsArc2);
  EXPECT_EQ(l.icons[1].x, 2.0);  // the top of the circle
  EXPECT_EQ(l.icons[1].y, 1.0);
  EXPECT_EQ(l.icons[1].cls, kCdClsCircle2);
  EXPECT_EQ(YeDbPriVars::get(nullptr).iconMeets.size(), 0u);

  // A line and a circle: the foot of the centre, inside and outside the line.
  struct Case {
    double line[4];
    int count;
  };
  const Case cases[] = {{{-2, 1, 2, 1}, 1}, {{3, 1, 5, 1}, 2}, {{0, 1, 2, 1}, 1}};
  for (const Case& c : cases) {
    Cns2IconListInit();
    const int ln = Line2(c.line[0], c.line[1], c.line[2], c.line[3]);
    const int cc = Circle(0, 0, 1);
    l = Place(Cns(kCdCns2Tang, {cc, ln}));
    ASSERT_EQ(l.count, c.count) << c.line[0];
    if (c.count == 1) {
      EXPECT_EQ(l.icons[0].x, 0.0);
      EXPECT_EQ(l.icons[0].y, 1.0);
      EXPECT_EQ(l.icons[0].side, kCns2SideFree);
    }
  }
}

// The direction of a meeting point taken from an arc is the arc anchor's.
TEST_F(Cns2IconTest, TangencyOnAnArcTakesTheArcDirection) {
  const int arc = Arc(1, -M_PI / 2, M_PI / 2, 0, 0);  // right half: mid angle 0
  const int ln = Line2(1, -2, 1, 2);
  const JsCns2IconList l = Place(Cns(kCdCns2Tang, {arc, ln}));
  ASSERT_EQ(l.count, 1);
  EXPECT_EQ(l.icons[0].x, 1.0);
  EXPECT_EQ(l.icons[0].y, 0.0);
  EXPECT_NEAR(l.icons[0].angle, 1.5 * M_PI, 1e-12);
}

// Three constraints on one line: 0, 1.2, 2.4 in a fresh pass; drawn again
// without emptying the tables -0.7, 0.5 and 0, the third turned by pi.
TEST_F(Cns2IconTest, ThreeOnALineSpreadAndTurnOnTheNextPass) {
  const int ln = Line2(0, 0, 4, 0);
  const int c[3] = {Cns(kCdCns2Hor, {ln}), Cns(kCdCns2Hor, {ln}), Cns(kCdCns2Hor, {ln})};
  struct Want {
    float offset;
    double angle;
  };
  const Want fresh[3] = {{0.0f, 0.0}, {1.2f, 0.0}, {2.4f, 0.0}};
  const Want again[3] = {{-0.7f, 0.0}, {0.5f, 0.0}, {0.0f, M_PI}};
  for (const Want* pass : {fresh, again}) {
    for (int k = 0; k < 3; ++k) {
      const JsCns2IconList l = Place(c[k]);
      ASSERT_EQ(l.count, 1);
      EXPECT_FLOAT_EQ(l.icons[0].offset, pass[k].offset) << k;
      EXPECT_EQ(l.icons[0].angle, pass[k].angle) << k;
      EXPECT_EQ(l.icons[0].x, 2.0);
      EXPECT_EQ(l.icons[0].y, 0.0);
      EXPECT_EQ(l.icons[0].side, kCns2SideCurve);
      EXPECT_EQ(l.icons[0].cls, kCdClsLine2);
    }
  }
  EXPECT_EQ(YeDbPriVars::get(nullptr).iconAnchors.at(ln).cons.size(), 3u);
  // Emptied, the next pass places afresh.
  EXPECT_EQ(Cns2IconListInit(), 0);
  EXPECT_EQ(Place(c[2]).icons[0].offset, kNoOffset);
}

// The spread of the k-th of n listed constraints on a curve.
TEST_F(Cns2IconTest, CurveSpreadByListedCount) {
  struct Case {
    int n;
    std::vector<float> offsets;
    std::vector<bool> turned;
  };
  const Case cases[] = {
      {1, {0.0f}, {false}},
      {2, {0.0f, 0.0f}, {false, true}},
      {4, {-0.7f, 0.5f, -0.7f, 0.5f}, {false, false, true, true}},
      {5, {-1.2f, 0.0f, 1.2f, 0.5f, 1.7f}, {false, false, false, true, true}},
  };
  for (const Case& c : cases) {
    Cns2IconListInit();
    const int ln = Line2(0, 0, 0, 2);  // upwards: direction pi/2
    std::vector<int> cons;
    for (int k = 0; k < c.n; ++k) cons.push_back(Cns(kCdCns2Hor, {ln}));
    for (int k = 0; k < c.n; ++k) Place(cons[k]);
    for (int k = 0; k < c.n; ++k) {
      const JsCns2IconList l = Place(cons[k]);
      EXPECT_FLOAT_EQ(l.icons[0].offset, c.offsets[k]) << c.n << " " << k;
      EXPECT_NEAR(l.icons[0].angle, c.turned[k] ? 1.5 * M_PI : M_PI / 2, 1e-12) << c.n << " " << k;
    }
  }
}

// Horizontal constraints on three different lines each sit alone.
TEST_F(Cns2IconTest, OnePerLineGetsNoOffset) {
  const int lines[3] = {Line2(0, 0, 2, 0), Line2(0, 1, 2, 3), Line2(5, 5, 1, 5)};
  const double angles[3] = {0.0, M_PI / 4, M_PI};
  for (int k = 0; k < 3; ++k) {
    const JsCns2IconList l = Place(Cns(kCdCns2Hor, {lines[k]}));
    ASSERT_EQ(l.count, 1);
    EXPECT_EQ(l.icons[0].offset, kNoOffset);
    EXPECT_NEAR(l.icons[0].angle, angles[k], 1e-12);
  }
}

// Icons per kind and the axes: an axis entity gets no icon.
TEST_F(Cns2IconTest, IconCountsByKindAndAxes) {
  const int l1 = Line2(0, 0, 2, 0), l2 = Line2(5, 1, 5, 3), l3 = Line2(8, 0, 8, 2);
  struct Case {
    uint8_t kind;
    std::vector<int> ents;
    std::vector<int> ids;
    int count;
  };
  const Case cases[] = {
      {kCdCns2Hor, {l1}, {}, 1},
      {kCdCns2Perp, {l1, l2}, {}, 2},            // two lines: beside each
      {28, {l1, l2}, {}, 2},                     // placed as a perpendicularity
      {kCdCns2Perp, {kCdCns2AxisV, l2}, {}, 1},  // the vertical axis
      {kCdCns2Perp, {l1, kCdCns2AxisH}, {0, -1, -1}, 1},
      {10, {kCdCns2AxisH, kCdCns2AxisV}, {0, 0, -2}, 0},
      {18, {l1, l3}, {}, 2},
      {kCdCns2CoinExplicit, {l1, l2}, {}, 0},
      {kCdCns2None, {l1}, {}, 0},
      {kCdCns2KindCount, {l1}, {}, 0},
      {40, {l1}, {}, 0},
  };
  for (const Case& c : cases) {
    const JsCns2IconList l = Place(Cns(c.kind, c.ents, c.ids));
    EXPECT_EQ(l.count, c.count) << static_cast<int>(c.kind) << " " << c.ents[0];
    for (int k = c.count; k < kCns2IconMax; ++k) EXPECT_EQ(l.icons[k].cls, 0);
  }
}

// Around a point: the slots and the wider spread from five constraints.
TEST_F(Cns2IconTest, PointSlotsSpreadWiderFromFive) {
  struct Want {
    int side;
    float offset;
  };
  struct Case {
    int n;
    std::vector<Want> fresh, again;
  };
  const Case cases[] = {
      {4, {{0, 0}, {5, 0}, {6, -0.6f}, {6, 0.6f}}, {{5, -0.6f}, {5, 0.6f}, {6, -0.6f}, {6, 0.6f}}},
      {5, {{0, 0}, {5, 0}, {6, -0.6f}, {6, 0.6f}, {5, 0}}, {{5, -1.2f}, {5, 1.2f}, {6, -1.2f}, {6, 1.2f}, {5, 0}}},
      {1, {{0, 0}}, {{0, 0}}},
  };
  for (const Case& c : cases) {
    Cns2IconListInit();
    const int p = Pnt2(3, 4);
    std::vector<int> cons;
    for (int k = 0; k < c.n; ++k) cons.push_back(Cns(14, {p}, {0}));
    for (const auto* pass : {&c.fresh, &c.again}) {
      for (int k = 0; k < c.n; ++k) {
        const JsCns2IconList l = Place(cons[k]);
        ASSERT_EQ(l.count, 1);
        EXPECT_EQ(l.icons[0].side, (*pass)[k].side) << c.n << " " << k;
        EXPECT_FLOAT_EQ(l.icons[0].offset, (*pass)[k].offset) << c.n << " " << k;
        EXPECT_EQ(l.icons[0].x, 3.0);
        EXPECT_EQ(l.icons[0].y, 4.0);
        EXPECT_EQ(l.icons[0].cls, 0);
      }
    }
  }
}

// Slots past the first eight of a point.
TEST_F(Cns2IconTest, PointSlotsPastEight) {
  const int p = Pnt2(0, 0);
  std::vector<int> cons;
  for (int k = 0; k < 16; ++k) cons.push_back(Cns(14, {p}, {0}));
  for (int c : cons) Place(c);
  struct Want {
    int side;
    float offset;
  };
  const Want want[16] = {{5, -1.2f}, {5, 1.2f}, {6, -1.2f}, {6, 1.2f}, {5, 0},    {6, 0},    {3, 0},     {2, 0},
                         {5, -2.4f}, {5, 2.4f}, {6, -2.4f}, {6, 2.4f}, {3, 1.2f}, {2, 1.2f}, {5, -3.6f}, {5, 3.6f}};
  for (int k = 0; k < 16; ++k) {
    const JsCns2IconList l = Place(cons[k]);
    EXPECT_EQ(l.icons[0].side, want[k].side) << k;
    EXPECT_FLOAT_EQ(l.icons[0].offset, want[k].offset) << k;
  }
}

// Coincident key points share one anchor: the end of a line and a point
// at the same place.
TEST_F(Cns2IconTest, CoincidentPointsShareAnAnchor) {
  const int ln = Line2(1, 1, 4, 1);
  const int p = Pnt2(4, 1);
  const int a = Cns(14, {ln}, {1});  // the line's end
  const int b = Cns(14, {p}, {0});
  EXPECT_EQ(Place(a).icons[0].side, kCns2SideCurve);
  const JsCns2IconList l = Place(b);
  EXPECT_EQ(l.icons[0].side, kCns2SideRowA);  // slot 1
  EXPECT_EQ(l.icons[0].x, 4.0);
  const YeDbPriVars& pv = YeDbPriVars::get(nullptr);
  EXPECT_EQ(pv.iconPntAnchors.size(), 1u);
  EXPECT_EQ(pv.iconPntAnchors.count(JsCns2PntKey{ln, 1}), 1u);
  EXPECT_EQ(pv.iconKeyPnts.size(), 1u);
}

// A point alias replaces the key before it is used.
TEST_F(Cns2IconTest, PointAliasReplacesTheKey) {
  const int p = Pnt2(7, 7);
  const int q = Pnt2(9, 9);
  YeDbPriVars::get(nullptr).iconAliases.push_back(JsCns2Alias{p, 0, q, 0});
  Place(Cns(14, {p}, {0}));
  EXPECT_EQ(YeDbPriVars::get(nullptr).iconPntAnchors.count(JsCns2PntKey{q, 0}), 1u);
}

// Room for a meeting icon on a point: the listed count (not the icon
// count) is raised from four listed; with fewer the slot moves up.
TEST_F(Cns2IconTest, MeetingPointMakesRoomOnAPoint) {
  struct Want {
    int side;
    float offset;
  };
  struct Case {
    int n;
    std::vector<Want> again;
  };
  const Case cases[] = {
      {2, {{5, 0.6f}, {6, -0.6f}}},                      // slots 1 and 2 of two
      {4, {{5, -1.2f}, {6, -1.2f}, {6, 1.2f}, {5, 0}}},  // slots 0, 2, 3, 4 of five
  };
  for (const Case& c : cases) {
    Cns2IconListInit();
    const int a = Circle(0, 0, 1), b = Circle(2, 0, 1);
    ASSERT_EQ(Place(Cns(kCdCns2Tang, {a, b})).count, 1);  // meets at (1, 0)
    const int p = Pnt2(1, 0);
    std::vector<int> cons;
    for (int k = 0; k < c.n; ++k) cons.push_back(Cns(14, {p}, {0}));
    for (int k : cons) Place(k);
    for (int k = 0; k < c.n; ++k) {
      const JsCns2IconList l = Place(cons[k]);
      EXPECT_EQ(l.icons[0].side, c.again[k].side) << c.n << " " << k;
      EXPECT_FLOAT_EQ(l.icons[0].offset, c.again[k].offset) << c.n << " " << k;
    }
  }
}

// A NURBS curve anchors its first constraint at its first control point
// (side 1); a later one gets side 4 without an anchor point, unless it
// fixes the entity.
TEST_F(Cns2IconTest, NurbsAnchorAtTheFirstControlPoint) {
  struct Case {
    double w;
  };
  for (const Case& c : {Case{0}, Case{2}}) {
    Cns2IconListInit();
    const int n = Nurbs({1, 2, 3, 5, 6, 2}, c.w);
    const JsCns2IconList first = Place(Cns(kCdCns2Hor, {n}));
    ASSERT_EQ(first.count, 1);
    EXPECT_EQ(first.icons[0].side, kCns2SideFirstCv);
    EXPECT_NEAR(first.icons[0].x, 1.0, 1e-7);
    EXPECT_NEAR(first.icons[0].y, 2.0, 1e-7);
    EXPECT_EQ(first.icons[0].cls, kCdClsNurbCurve);
    const JsCns2IconList next = Place(Cns(kCdCns2Hor, {n}));
    EXPECT_EQ(next.icons[0].side, kCns2SideFree);
    EXPECT_EQ(next.icons[0].x, 0.0);
    EXPECT_EQ(next.icons[0].angle, 0.0);
    EXPECT_EQ(next.icons[0].offset, kNoOffset);
    const JsCns2IconList fix = Place(Cns(26, {n}));
    EXPECT_EQ(fix.icons[0].side, kCns2SideFirstCv);
    EXPECT_FLOAT_EQ(fix.icons[0].offset, 2.4f);
  }
}

// A perpendicularity between a NURBS curve and a line sits where the curve,
// evaluated at its help parameter, lies within the line's box.
TEST_F(Cns2IconTest, PerpendicularNurbsAndLineMeet) {
  const int n = Nurbs({0, 0, 4, 4});
  const int ln = Line2(0, 4, 4, 0);
  JsCns2IconList l = Place(Cns(kCdCns2Perp, {n, ln}, {}, {0.5, 0}));
  ASSERT_EQ(l.count, 1);
  EXPECT_NEAR(l.icons[0].x, 2.0, 1e-12);
  EXPECT_NEAR(l.icons[0].y, 2.0, 1e-12);
  EXPECT_EQ(l.icons[0].side, kCns2SideFree);
  // Outside the line's box: one icon beside each.
  const int far = Line2(10, 0, 12, 0);
  l = Place(Cns(kCdCns2Perp, {n, far}, {}, {0.5, 0}));
  EXPECT_EQ(l.count, 2);
}

// The anchors of the patterns come from their instance references.
TEST_F(Cns2IconTest, PatternAnchors) {
  const int l1 = Line2(0, 0, 2, 0), l2 = Line2(0, 3, 2, 3), l3 = Line2(0, 6, 2, 6);
  const int p = Pnt2(5, 5);
  int inst[5] = {l2, l3, l3, l2, l2};
  struct Case {
    uint8_t kind;
    int cnt1, cnt2;
    int count;
    double y[3];
  };
  const Case cases[] = {
      {kCdCns2PtnLin, 2, 1, 2, {0, 3, 0}},
      {kCdCns2Ptn2D, 3, 2, 3, {0, 3, 6}},
      {kCdCns2PtnCir, 2, 1, 1, {5, 0, 0}},
  };
  for (const Case& c : cases) {
    Cns2IconListInit();
    JsCns2Data d{};
    d.ents[0] = l1;
    d.ents[1] = p;
    d.ids[1] = 0;
    d.ents[2] = d.ents[3] = -1;
    d.cnt1 = c.cnt1;
    d.cnt2 = c.cnt2;
    d.inst = inst;
    d.kind = c.kind;
    int idx = -1;
    ASSERT_EQ(CdCns2Create(&d, nullptr, &idx), 0);
    const JsCns2IconList l = Place(idx);
    ASSERT_EQ(l.count, c.count) << static_cast<int>(c.kind);
    for (int k = 0; k < c.count; ++k) EXPECT_EQ(l.icons[k].y, c.y[k]) << static_cast<int>(c.kind) << " " << k;
  }
}

// The anchor of icon i by kind: which entity (and point) it sits beside.
TEST_F(Cns2IconTest, AnchorEntityByKind) {
  const int p1 = Pnt2(1, 0), p2 = Pnt2(2, 0), p3 = Pnt2(3, 0), p4 = Pnt2(4, 0);
  const int ln = Line2(0, 5, 8, 5);
  struct Case {
    uint8_t kind;
    std::vector<int> ents;
    std::vector<double> x;
  };
  const Case cases[] = {
      {1, {p1, p2}, {1}},          {9, {ln, p2}, {2}},      {12, {ln, p2, p3}, {2, 3}},
      {13, {p1, p2, p3}, {2}},     {16, {p1, p2, p3}, {3}}, {20, {p1, p2, p3, p4}, {4}},
      {22, {p1, p2, p3, p4}, {3}}, {5, {p1, p2}, {1, 2}},   {17, {ln, ln, ln}, {4, 4}},
  };
  for (const Case& c : cases) {
    Cns2IconListInit();
    const JsCns2IconList l = Place(Cns(c.kind, c.ents, {0, 0, 0, 0}));
    ASSERT_EQ(l.count, static_cast<int>(c.x.size())) << static_cast<int>(c.kind);
    for (size_t k = 0; k < c.x.size(); ++k) EXPECT_EQ(l.icons[k].x, c.x[k]) << static_cast<int>(c.kind) << " " << k;
  }
}

TEST_F(Cns2IconTest, SerialsByKindAndIndex) {
  struct Step {
    int kind, index, want;
  };
  const Step steps[] = {{7, 10, 1}, {7, 11, 2}, {7, 10, 1}, {8, 12, 1}, {8, 10, 1}, {7, 13, 3}};
  for (const Step& s : steps) EXPECT_EQ(CdCns2IconSerial(s.kind, s.index), s.want) << s.kind << " " << s.index;
  EXPECT_EQ(CdCns2IconSerialReset(), 0);
  EXPECT_EQ(CdCns2IconSerial(7, 11), 1);
  EXPECT_EQ(CdCns2IconSerial(7, 10), 2);
}

// Bad input: 1, the list cleared, and the reason logged.
TEST_F(Cns2IconTest, BadInputGivesOneAndAClearList) {
  const int ln = Line2(0, 0, 1, 0);
  const JsObjHandle pt3 = Point(1, 2, 3);  // a 3D point: no icon anchor
  struct Case {
    int index;
    int err;
  };
  const Case cases[] = {
      {ln, kDbErrObjClassReport},                          // not a constraint
      {999, kDbErrObjClassReport},                         // no object
      {Cns(kCdCns2Hor, {pt3.idx}), kDbErrObjClassReport},  // anchor class 64
      {Cns(kCdCns2Hor, {-1}), kDbErrObjClassReport},       // an empty slot
      {Cns(kCdCns2Hor, {777}), kDbErrObjClassReport},      // a missing entity
      {Cns(14, {ln}, {5}), kDbErrObjClassReport},          // a key point the line lacks
  };
  for (const Case& c : cases) {
    JkErrTestClear();
    JsCns2IconList l{};
    l.count = 3;
    l.icons[0].side = 9;
    EXPECT_EQ(CdCns2IconPlace(c.index, &l), 1) << c.index;
    EXPECT_EQ(l.count, 0);
    EXPECT_EQ(l.icons[0].side, 0);
    EXPECT_TRUE(Logged(c.err)) << c.index;
  }
  JkErrTestClear();
  EXPECT_EQ(CdCns2IconPlace(Cns(kCdCns2Hor, {ln}), nullptr), 1);
  EXPECT_TRUE(Logged(kDbErrNullArg));
}

// A failure on the second icon leaves the first icon's anchor registered.
TEST_F(Cns2IconTest, FailureKeepsTheAnchorsPlacedBefore) {
  const int ln = Line2(0, 0, 2, 0);
  const JsObjHandle pt3 = Point(0, 0, 1);
  const int c = Cns(10, {ln, pt3.idx});  // parallel: two curve icons
  Place(c, 1);
  const auto& anchors = YeDbPriVars::get(nullptr).iconAnchors;
  ASSERT_EQ(anchors.count(ln), 1u);
  EXPECT_EQ(anchors.at(ln).cons, std::vector<int32_t>{c});
}

// A stand-in for the part-entity class: its wire is a line from (0, 0) to (2, 0).
int PentWire(JsObjHandle*, JsObjMsg* msg) {
  auto* w = reinterpret_cast<JsObjWire*>(msg->arg2);
  w->cls = kCdClsLine2;
  w->v[0] = 0, w->v[1] = 0, w->v[2] = 2, w->v[3] = 0;
  return 0;
}
int NotExternal(JsObjHandle*) { return 0; }
int External(JsObjHandle*) { return 1; }

// An icon on a part entity asks whether it is external: while nobody
// answers the constraint is not placed.
TEST_F(Cns2IconTest, PartEntityAsksTheHook) {
  ASSERT_EQ(OmReviseSet(kCdClsPent, nullptr, 0, 16), 0);
  ASSERT_EQ(OmMethodSet(kCdClsPent, kOmMethodWire, PentWire), 0);
  const uint8_t rec[16] = {};
  const int pent = AddRaw(kCdClsPent, 0, rec, sizeof(rec));
  const int c = Cns(kCdCns2Hor, {pent});
  JkErrTestClear();
  Place(c, 1);
  EXPECT_TRUE(Logged(kDbErrNoService));
  EXPECT_EQ(YeDbPriVars::get(nullptr).iconAnchors.count(pent), 0u);
  for (auto answer : {NotExternal, External}) {
    Cns2IconListInit();
    JgCdCns2PentCalls.isExtPent = answer;
    const JsCns2IconList l = Place(c);
    ASSERT_EQ(l.count, 1);
    EXPECT_EQ(l.icons[0].x, 1.0);
    EXPECT_EQ(l.icons[0].cls, kCdClsLine2);
    EXPECT_EQ(l.icons[0].screen, 0);
  }
}

int LabelWords(const int*) { return 1; }

// An entity that is a pick path which cannot be read, or whose path cannot
// be entered, gives 1.
TEST_F(Cns2IconTest, UnreadablePickPathGivesOne) {
  CdPpathClassSetup();
  const int ln = Line2(0, 0, 1, 0);
  const int words[3] = {-6, ln, 0};  // a kind of path that cannot be entered
  JsObjHandle path{-1, nullptr, 0};
  ASSERT_EQ(CdPpathCreate(0, 3, words, &path), 0);
  const int c = Cns(kCdCns2Hor, {path.idx});
  JkErrTestClear();
  Place(c, 1);
  EXPECT_TRUE(Logged(kDbErrPpathEval));
  // Read as a label: not a pick path.
  const auto saved = JgDbLblCalls.isValid;
  JgDbLblCalls.isValid = LabelWords;
  JkErrTestClear();
  Place(c, 1);
  EXPECT_TRUE(Logged(kDbErrPathUnusable));
  JgDbLblCalls.isValid = saved;
}

// A perpendicularity on one NURBS curve at one key point sits at that point.
TEST_F(Cns2IconTest, PerpendicularAtOneCurvePoint) {
  const int n = Nurbs({0, 0, 2, 1, 4, 0});
  const JsCns2IconList l = Place(Cns(kCdCns2Perp, {n, n}, {1, 1}));
  ASSERT_EQ(l.count, 1);
  double p[3] = {};
  JsObjHandle h{n, nullptr, 0};
  ASSERT_EQ(CdObjPntCrit(&h, 1, p), 0);
  EXPECT_EQ(l.icons[0].x, p[0]);
  EXPECT_EQ(l.icons[0].y, p[1]);
  EXPECT_EQ(l.icons[0].side, kCns2SideFree);
}

// Midpoint kinds on one entity twice: beside entity 1 when that entity is
// a line of the input bin, else at entity 3's key point.
TEST_F(Cns2IconTest, MidpointOnALineSitsBesideTheFirstEntity) {
  const int ln = Line2(0, 0, 4, 2);
  const int seg = Line2(10, 0, 10, 6);
  const int p = Pnt2(7, 7);
  struct Case {
    uint8_t kind;
    std::vector<int> ents;
    bool inputBin;
    double x, y;
    int cls;
  };
  const Case cases[] = {
      {22, {seg, ln, ln, ln}, true, 10, 3, kCdClsLine2},  // beside entity 1
      {24, {seg, ln, ln, ln}, false, 0, 0, 0},            // no input bin: entity 3's point 0
      {23, {seg, ln, p, p}, true, 7, 7, 0},               // not a line
      {22, {seg, ln, ln, p}, true, 0, 0, 0},              // different entities
  };
  for (const Case& c : cases) {
    Cns2IconListInit();
    doc->bins[4] = c.inputBin ? bin : nullptr;
    const JsCns2IconList l = Place(Cns(c.kind, c.ents, {0, 0, 0, 0}));
    doc->bins[4] = nullptr;
    ASSERT_EQ(l.count, 1);
    EXPECT_EQ(l.icons[0].x, c.x) << static_cast<int>(c.kind);
    EXPECT_EQ(l.icons[0].y, c.y) << static_cast<int>(c.kind);
    EXPECT_EQ(l.icons[0].cls, c.cls) << static_cast<int>(c.kind);
  }
}

}  // namespace
