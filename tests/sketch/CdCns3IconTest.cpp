// Where the icons of a 3D constraint go: the crossing of two curves, the
// slots beside a curve and around a key point, the arc's middle, and the
// kinds that place nothing.
#include <cmath>

#include "Sketch3Fixture.h"
#include "sketch/CdCns3Icon.h"
#include "disp/DispView.h"

namespace {

// The slot tables outlive a single constraint and would carry over from test to test. They are
// emptied both before and after each one, so that the first constraint placed gets slot 0.
class Cns3Icons : public Sketch3Test {
 protected:
  void SetUp() override {
    Sketch3Test::SetUp();
    CdCns3IconListInit();
  }
  void TearDown() override {
    CdCns3IconListInit();
    Sketch3Test::TearDown();
  }
  // Expected positions go through the same projection as the icons, so the tests do not depend on
  // how the view is set.
  static void Screen(double x, double y, double z, float scr[3]) {
    const float p[3] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    ASSERT_EQ(diObjToScr2(p, scr), 0);
  }
  // The list starts out zeroed, which lets a test see that a call placed nothing. A kind that is
  // not placed is tested by passing the expected status.
  JsCns2IconList Place(int cns, int expect = 0) {
    JsCns2IconList l{};
    EXPECT_EQ(CdCns3IconPlace(cns, &l), expect);
    return l;
  }
  // An id of -1 means no key point, so the constraint refers to the curve as a whole.
  const int noIds_[4] = {-1, -1, -1, -1};
};

TEST_F(Cns3Icons, TheIconCountFollowsTheKind) {
  for (int kind = 0; kind <= 33; ++kind) {
    // Thirteen kinds have one icon. All other numbers from 0 to 33 count as two, also those that
    // may name no kind.
    const bool one = kind == 2 || kind == 3 || kind == 4 || kind == 7 || kind == 9 || kind == 10 || kind == 11 ||
                     kind == 12 || kind == 13 || kind == 15 || kind == 16 || kind == 17 || kind == 19;
    EXPECT_EQ(CdCns3IconCount(kind), one ? 1 : 2) << kind;
  }
}

TEST_F(Cns3Icons, CrossingCurvesShareOneIconDisjointOnesHaveTwo) {
  // The lines cross at the origin. Kind 5 has two icons by its count, but a common point brings
  // them down to one, with the free side code.
  const int a = Line3(-1, 0, 0, 1, 0, 0), b = Line3(0, -1, 0, 0, 1, 0);
  const int cross[4] = {a, b, -1, -1};
  JsCns2IconList l = Place(Cns3(5, cross, noIds_));
  ASSERT_EQ(l.count, 1);
  EXPECT_EQ(l.icons[0].side, kCns2SideFree);
  EXPECT_EQ(l.icons[0].screen, 1);
  float scr[3];
  Screen(0, 0, 0, scr);
  EXPECT_FLOAT_EQ(static_cast<float>(l.icons[0].x), scr[0]);
  EXPECT_FLOAT_EQ(static_cast<float>(l.icons[0].y), scr[1]);
  // Parallel to the first line at a distance of 5, so there is no crossing and each curve carries
  // its own icon at its middle.
  const int c = Line3(0, 5, 0, 1, 5, 0);
  const int apart[4] = {a, c, -1, -1};
  l = Place(Cns3(6, apart, noIds_));
  ASSERT_EQ(l.count, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(l.icons[i].side, kCns2SideCurve) << i;
    EXPECT_EQ(l.icons[i].screen, 1) << i;
  }
  Screen(0.5, 5, 0, scr);  // the second line's middle
  EXPECT_FLOAT_EQ(static_cast<float>(l.icons[1].x), scr[0]);
  EXPECT_FLOAT_EQ(static_cast<float>(l.icons[1].y), scr[1]);
}

TEST_F(Cns3Icons, ConstraintsOnOneLineTakeSlotsInTurn) {
  const int a = Line3(0, 0, 0, 0, 2, 0);  // along Y: direction pi/2
  const int on[4] = {a, -1, -1, -1};
  // Even slots keep the line's direction and odd ones are turned by pi. The offsets run 0, 0,
  // -0.6, 0.6, 1.2, -1.2, so each pair lies further out than the one before.
  const struct {
    float offset;  // the slot's offset
    double angle;  // the direction
  } want[] = {{0.0f, M_PI / 2},     {0.0f, M_PI / 2 + M_PI}, {-0.6f, M_PI / 2},
              {0.6f, 3 * M_PI / 2}, {1.2f, M_PI / 2},        {-1.2f, 3 * M_PI / 2}};
  for (int k = 0; k < 6; ++k) {
    // Each round creates another constraint on the same line and so takes the next free slot;
    // placing one constraint six times would give the same slot each time.
    const JsCns2IconList l = Place(Cns3(2, on, noIds_));
    ASSERT_EQ(l.count, 1) << k;
    EXPECT_FLOAT_EQ(l.icons[0].offset, want[k].offset) << k;
    EXPECT_NEAR(l.icons[0].angle, want[k].angle, 1e-12) << k;
    EXPECT_EQ(l.icons[0].side, kCns2SideCurve) << k;
  }
}

TEST_F(Cns3Icons, AConstraintKeepsItsSlotUntilTheTablesAreEmptied) {
  const int a = Line3(0, 0, 0, 1, 0, 0);
  const int on[4] = {a, -1, -1, -1};
  const int first = Cns3(2, on, noIds_), second = Cns3(2, on, noIds_);
  // A slot is given when a constraint is placed, not when it is created. This call takes slot 0
  // and leaves slot 1 to the second.
  Place(first);
  JsCns2IconList l = Place(second);
  EXPECT_NEAR(l.icons[0].angle, M_PI, 1e-12);  // slot 1, turned
  l = Place(second);
  EXPECT_NEAR(l.icons[0].angle, M_PI, 1e-12);  // the same slot again
  int slot = -1;
  ASSERT_EQ(CdCns3IconSlot(second, a, -1, &slot), 0);
  EXPECT_EQ(slot, 1);
  CdCns3IconListInit();
  // Only the second constraint is placed after the emptying, so it now gets slot 0 and the angle
  // 0.
  l = Place(second);
  EXPECT_NEAR(l.icons[0].angle, 0.0, 1e-12);  // slot 0
  ASSERT_EQ(CdCns3IconSlot(second, a, -1, &slot), 0);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(CdCns3IconSlot(second, a, -1, nullptr), 1);
}

TEST_F(Cns3Icons, AnArcOverZeroHasItsIconAtZeroDegrees) {
  JsCdArc3Form f{};
  for (int k = 0; k < 4; ++k) f.m[k][k] = 1.0;
  f.m[0][3] = 10.0;  // the centre at (10, 0, 0)
  f.radius = 2.0;
  // The arc runs from 350 to 10 degrees across zero, so its middle is (350 + 370) / 2 = 360, that
  // is 0 degrees, at x = 10 + 2 = 12. A plain mean of 180 would put the icon at x = 8.
  f.start = 350.0 * M_PI / 180.0;
  f.end = 10.0 * M_PI / 180.0;
  int arc = -1;
  const JsWireAt at{2, 1, 1, 0};
  ASSERT_EQ(CdArc3Create(&f, &at, 0, &arc), 0);
  const int on[4] = {arc, -1, -1, -1};
  const JsCns2IconList l = Place(Cns3(2, on, noIds_));
  ASSERT_EQ(l.count, 1);
  float scr[3];
  Screen(12, 0, 0, scr);
  EXPECT_NEAR(l.icons[0].x, scr[0], 1e-3);
  EXPECT_NEAR(l.icons[0].y, scr[1], 1e-3);
  EXPECT_NEAR(l.icons[0].angle, 3 * M_PI / 2, 1e-9);
}

TEST_F(Cns3Icons, KindsWithoutAnAnchorPlaceNothing) {
  const int a = Line3(0, 0, 0, 1, 0, 0);
  const int on[4] = {a, -1, -1, -1};
  // Kind 7 with no key point: nothing placed, still 0.
  JsCns2IconList l = Place(Cns3(7, on, noIds_));
  // The count follows from the kind and is 1 even when nothing was placed. A caller has to look at
  // the screen flag before it uses the position.
  EXPECT_EQ(l.count, 1);
  EXPECT_EQ(l.icons[0].screen, 0);
  EXPECT_EQ(l.icons[0].x, 0.0);
  // Kind 16 is drawn as a marker: 1.
  Place(Cns3(16, on, noIds_), 1);
  // Not a constraint: 1.
  Place(a, 1);
  EXPECT_EQ(CdCns3IconPlace(a, nullptr), 1);
}

TEST_F(Cns3Icons, KeyPointSlotsSpreadAroundThePoint) {
  const int a = Line3(0, 0, 0, 1, 0, 0);
  const int on[4] = {a, -1, -1, -1};
  const int ids[4] = {1, -1, -1, -1};  // the line's end
  // The first four constraints take the side codes 5, 6, 3 and 2 without an offset. From the fifth
  // on, code 5 is used again with offsets of 0.6 and then 1.2 to either side.
  const struct {
    int side;      // the side code
    float offset;  // the offset
  } want[] = {{5, 0}, {6, 0}, {3, 0}, {2, 0}, {5, -0.6f}, {5, 0.6f}, {5, -1.2f}, {5, 1.2f}};
  float scr[3];
  Screen(1, 0, 0, scr);
  for (int k = 0; k < 8; ++k) {
    const JsCns2IconList l = Place(Cns3(7, on, ids));
    ASSERT_EQ(l.count, 1);
    EXPECT_EQ(l.icons[0].side, want[k].side) << k;
    EXPECT_FLOAT_EQ(l.icons[0].offset, want[k].offset) << k;
    // The position stays on the key point for all eight; the offset is handed back separately and
    // is not added to it.
    EXPECT_FLOAT_EQ(static_cast<float>(l.icons[0].x), scr[0]) << k;
  }
}

}  // namespace
