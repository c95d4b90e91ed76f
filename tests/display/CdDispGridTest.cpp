// The grid record handed to the display: when a grid is too dense or seen
// edge-on, where its first lines fall over the viewport and within a box,
// and its colour.
#include <gtest/gtest.h>

#include <cmath>

#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispAttr.h"
#include "display/CdDispGrid.h"
#include "gl/GlRec.h"

namespace {

// The grid entry's reals: spacing x, y, width, height, corner x, y, offset x, y.
struct Drawn {
  int kind, r, g, b;
  double v[8];
};

class Grid : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    pv = YeDispPubVars::get(nullptr);
    pv->drawPhase = 2;
    // 60 units over 600 pixels: 10 pixels a unit; the view shows
    // x 60..140, y 70..130.
    DiViewRec& view = pv->vports[0].view;
    view.size = 60;
    view.frame.ident = 0;
    view.frame.m[0][3] = 100;
    view.frame.m[1][3] = 100;
  }
  void TearDown() override { DiTestReset(); }
  static bool Last(Drawn* out) {
    GlRecEntry e{};
    if (GlRecGet(GlRecFindLast("entry.grid"), &e) != 0) return false;
    *out = {e.ints[0], e.ints[1], e.ints[2], e.ints[3], {}};
    for (int k = 0; k < 8; ++k) out->v[k] = e.reals[k];
    return true;
  }
  YeDispPubVars* pv = nullptr;
};

TEST_F(Grid, TheViewportGridStartsOnTheFirstLineInside) {
  JgActiveWireAt = {0, {1, 2, 3}, 4, 5};
  ASSERT_EQ(CdDispGridDraw(1, 7.0), 0);
  Drawn d{};
  ASSERT_TRUE(Last(&d));
  EXPECT_EQ(d.kind, 1);
  EXPECT_EQ(d.r, JgColorEnv.grid[1].r);
  EXPECT_EQ(d.g, JgColorEnv.grid[1].g);
  // Corners 60 and 70: lines at 63 and 70, offsets 3 and 0.
  const double want[8] = {7, 7, 80, 60, 60, 70, 3, 0};
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(d.v[k], want[k], 1e-4) << k;
  // The active wire attribute is handed back after the grid.
  const int last = GlRecCount() - 1;
  GlRecEntry pen{};
  ASSERT_EQ(GlRecGet(last, &pen), 0);
  EXPECT_STREQ(pen.call, "entry.wireAt");
  EXPECT_EQ(pen.ints[1], 1);
  EXPECT_EQ(pen.ints[5], 5);
  JgActiveWireAt = {};
  // Kind 0 takes no colour of its own.
  ASSERT_EQ(CdDispGridDraw(0, 7.0), 0);
  ASSERT_TRUE(Last(&d));
  EXPECT_EQ(d.r, 0);
  EXPECT_EQ(d.b, 0);
}

TEST_F(Grid, ATooDenseGridIsNotDrawn) {
  const double box[4] = {61, 71, 90, 95};
  const struct {
    bool boxed;
    double spacing;
    int drawn;
  } cases[] = {
      {false, 0.49, 0}, {false, 0.5, 1}, {true, 0.99, 0},  {true, 1.0, 1},
      {false, NAN, 0},  {true, NAN, 0},  {false, -1.0, 0},
  };
  for (const auto& c : cases) {
    GlRecClear();
    const int st = c.boxed ? CdDispGridDraw2(box, 2, c.spacing) : CdDispGridDraw(2, c.spacing);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(GlRecCountOf("entry.grid"), c.drawn) << c.boxed << " " << c.spacing;
  }
}

TEST_F(Grid, OnlyTheEdgePhaseOnScreenFacingThePlaneDrawsIt) {
  const double c98 = 0.98, s98 = std::sqrt(1 - 0.98 * 0.98);
  const struct {
    int phase, print;
    double nz;  // the view normal's z; its x takes the rest
    int drawn;
  } cases[] = {
      {2, 0, 1.0, 1}, {1, 0, 1.0, 0}, {3, 0, 1.0, 0}, {2, 1, 1.0, 0}, {2, 0, c98, 0}, {2, 0, 0.981, 1}, {2, 0, -1.0, 1},
  };
  for (const auto& c : cases) {
    GlRecClear();
    pv->drawPhase = c.phase;
    JgPrintActive = c.print;
    DiViewRec& view = pv->vports[0].view;
    const double s = c.nz == c98 ? s98 : std::sqrt(1 - c.nz * c.nz);
    // A turn about y: x (nz, 0, -s), y (0, 1, 0), z (s, 0, nz).
    view.frame.m[0][0] = c.nz;
    view.frame.m[2][0] = -s;
    view.frame.m[0][2] = s;
    view.frame.m[2][2] = c.nz;
    EXPECT_EQ(CdDispGridDraw(1, 7.0), 0);
    EXPECT_EQ(GlRecCountOf("entry.grid"), c.drawn) << c.phase << c.print << " " << c.nz;
  }
  JgPrintActive = 0;
}

TEST_F(Grid, TheBoxedGridIsCutToTheViewAndSnappedInside) {
  const struct {
    double box[4];
    int drawn;
    double want[6];  // width, height, corner x, y (offsets 0)
  } cases[] = {
      {{61, 71, 90, 95}, 1, {27, 18, 63, 77}},
      // Cut to the view's x 60..140, y 70..130.
      {{0, 0, 300, 300}, 1, {77, 60, 63, 70}},
      {{200, 200, 300, 300}, 0, {}},
      {{61, 71, 62, 95}, 0, {}},  // no line crosses the box
  };
  for (const auto& c : cases) {
    GlRecClear();
    EXPECT_EQ(CdDispGridDraw2(c.box, 0, 7.0), 0);
    EXPECT_EQ(GlRecCountOf("entry.grid"), c.drawn) << c.box[0];
    if (!c.drawn) continue;
    Drawn d{};
    ASSERT_TRUE(Last(&d));
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(d.v[2 + k], c.want[k], 1e-4) << c.box[0] << " " << k;
    EXPECT_EQ(d.v[6], 0.0);
    EXPECT_EQ(d.v[7], 0.0);
  }
  EXPECT_EQ(CdDispGridDraw2(nullptr, 0, 7.0), 1);
}

TEST_F(Grid, NegativeCornersStartOnTheCeilingToo) {
  DiViewRec& view = pv->vports[0].view;
  view.frame.m[0][3] = -100;  // x -140..-60
  view.frame.m[1][3] = -100;  // y -130..-70
  ASSERT_EQ(CdDispGridDraw(0, 7.0), 0);
  Drawn d{};
  ASSERT_TRUE(Last(&d));
  // -140 is a multiple of 7; -130 has its first line at -126.
  EXPECT_NEAR(d.v[4], -140, 1e-4);
  EXPECT_NEAR(d.v[6], 0, 1e-4);
  EXPECT_NEAR(d.v[5], -130, 1e-4);
  EXPECT_NEAR(d.v[7], 4, 1e-4);
  const double box[4] = {-139, -129, -100, -100};
  ASSERT_EQ(CdDispGridDraw2(box, 0, 7.0), 0);
  ASSERT_TRUE(Last(&d));
  EXPECT_NEAR(d.v[4], -133, 1e-4);
  EXPECT_NEAR(d.v[5], -126, 1e-4);
  EXPECT_NEAR(d.v[2], 33, 1e-4);
  EXPECT_NEAR(d.v[3], 26, 1e-4);
}

}  // namespace
