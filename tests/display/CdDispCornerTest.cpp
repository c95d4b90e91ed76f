// The triad's corner points, a device point on the view plane, the dynamic
// section's planes, the display's public callback and the shift-key answer.
#include <gtest/gtest.h>

#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"
#include "disp/DispVisible.h"
#include "display/CdDispCorner.h"
#include "display/CdDispState.h"
#include "gl/GlRec.h"

namespace {

// Compares the display's point helpers with the device conversions they should agree with, then
// checks which states let the section planes, the public callback and the shift answer through.
// Each test starts from a reset display whose current view is viewport 0, with a device rectangle
// from (100, 50) to (900, 650). The expected pixels are worked out from that rectangle, so
// changing it moves them.
class Corner : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    pv = YeDispPubVars::get(nullptr);
    pv->curView = &pv->vports[0].view;
    const int32_t r[4] = {100, 50, 900, 650};
    for (int k = 0; k < 4; ++k) pv->vports[0].view.devRect[k] = r[k];
  }
  void TearDown() override { DiTestReset(); }
  YeDispPubVars* pv = nullptr;
};

// The expected pixel is the rectangle's low corner plus 56 each way: 100 + 56 = 156 and 50 + 56 =
// 106. The comparison is exact, so the triad must match the plain conversion to the last bit.
TEST_F(Corner, TheTriadStandsFiftySixPixelsIn) {
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(CdDispTriadXyz(&x, &y, &z), 0);
  const double dev[2] = {156, 106};
  double want[3] = {};
  ASSERT_EQ(diDevToObjDP(dev, want), 0);
  EXPECT_EQ(x, want[0]);
  EXPECT_EQ(y, want[1]);
  EXPECT_EQ(z, want[2]);
  EXPECT_EQ(CdDispTriadXyz(nullptr, &y, &z), 1);
}

// With offset 0 the factors are ignored and the 56-pixel corner is used; the same 1/1 factors with
// offset 1 would give (154, 47).
TEST_F(Corner, TheCornerPointOfBothPlacings) {
  const DiViewRec& view = pv->vports[0].view;
  pv->cornerDepth = 2.0;
  const struct {
    int offset, f0, d0, f1, d1;
    float devX, devY;
  } cases[] = {
      {0, 1, 1, 1, 1, 156.0f, 106.0f},
      // 100 + 0.06 * 900 * 1/2, 50 - 0.06 * 50 * 3/1.
      {1, 1, 2, 3, 1, 127.0f, 41.0f},
      // A divisor of 0 counts as 1.
      {1, 1, 0, 1, 0, 154.0f, 47.0f},
  };
  for (const auto& c : cases) {
    pv->cornerOffset = static_cast<uint8_t>(c.offset);
    pv->cornerFactor[0] = c.f0;
    pv->cornerDivisor[0] = c.d0;
    pv->cornerFactor[1] = c.f1;
    pv->cornerDivisor[1] = c.d1;
    double p[3] = {};
    ASSERT_EQ(CdDispCornerPnt(p), 0);
    const float dev[2] = {c.devX, c.devY};
    float pln[3] = {};
    ASSERT_EQ(diDevToPln(dev, pln), 0);
    EXPECT_NEAR(p[0], pln[0], 1e-3) << c.offset << c.d0;
    EXPECT_NEAR(p[1], pln[1], 1e-3) << c.offset << c.d0;
    // The corner depth counts in steps of view size times frame scale, taken off the view depth.
    const double depth = view.depth - view.size * JgCdFrameScale * 2.0;
    EXPECT_NEAR(p[2], 0.8 * depth, 1e-3);
  }
  // A depth below 0 takes the view depth.
  pv->cornerDepth = 1e9;
  double p[3] = {};
  ASSERT_EQ(CdDispCornerPnt(p), 0);
  EXPECT_NEAR(p[2], 0.8 * view.depth, 1e-3);
  EXPECT_EQ(CdDispCornerPnt(nullptr), 1);
}

TEST_F(Corner, TheSectionPlanesDrawOnlyInTheirPass) {
  const struct {
    int output, phase, context, show, enabled, drawn;
  } cases[] = {
      {0, 2, 15, 1, 1, 1}, {5, 2, 15, 1, 1, 0}, {0, 1, 15, 1, 1, 0},
      {0, 2, 14, 1, 1, 0}, {0, 2, 15, 0, 1, 0}, {0, 2, 15, 1, 0, 0},
  };
  for (const auto& c : cases) {
    pv->outputMode = c.output;
    pv->drawPhase = c.phase;
    pv->drawContext = c.context;
    pv->dynSection.showPlanes = c.show;
    pv->dynSection.enabled = c.enabled;
    GlRecClear();
    // The return value doubles as the drawn flag. Only the first row draws; each later row changes
    // one condition, so each is shown to block by itself.
    EXPECT_EQ(CdDispSectionPlanes(), c.drawn) << c.output << c.phase << c.context << c.show << c.enabled;
    EXPECT_EQ(GlRecCountOf("DynSection::drawClipPlanes"), c.drawn);
  }
}

int gCode = 0;
void* gData = nullptr;
// Answers 7 so that its result can't be mistaken for the 0 returned when no callback is held.
int Pub(int code, void* data) {
  gCode = code;
  gData = data;
  return 7;
}

TEST_F(Corner, ThePublicCallbackAndTheShiftKey) {
  int data = 0;
  EXPECT_EQ(CdDispPubCallback(3, &data), 0) << "no callback held";
  pv->pubCallback = Pub;
  EXPECT_EQ(CdDispPubCallback(3, &data), 7);
  EXPECT_EQ(gCode, 3);
  EXPECT_EQ(gData, &data);
  EXPECT_EQ(diDispIsVariable(), 0);
  // The shift state is a global, so it is put back to 0 below for later tests.
  JgShiftOn = 1;
  EXPECT_EQ(diDispIsVariable(), 1);
  JgShiftOn = 0;
}

TEST_F(Corner, ADevicePointOnThePlaneAtADepthLevel) {
  const float saved = JgCdFrameScale;
  JgCdFrameScale = 0.2f;
  const float dev[2] = {500, 350};  // the viewport's centre
  const struct {
    int level;
    // A level takes 100 * 0.2 = 20 units off the depth of 1000, so level 1 gives 0.8 * 980 = 784.
    // Level 1000 would go below 0 and stops at 0, where the corner point would fall back to the
    // view depth.
    double depth;
  } cases[] = {{0, 0.8 * 1000.0}, {1, 0.8 * (1000.0 - 100.0 * JgCdFrameScale)}, {1000, 0.0}};
  for (const auto& c : cases) {
    // Filled with 9 so that a coordinate left unwritten shows up.
    double p[3] = {9, 9, 9};
    ASSERT_EQ(CdDispDevToPlnPnt(p, c.level, dev), 0);
    EXPECT_NEAR(p[0], 0.0, 1e-4);
    EXPECT_NEAR(p[1], 0.0, 1e-4);
    EXPECT_NEAR(p[2], c.depth, 1e-3) << c.level;
  }
  double p[3] = {9, 9, 9};
  EXPECT_EQ(CdDispDevToPlnPnt(p, 0, nullptr), 1);
  EXPECT_EQ(CdDispDevToPlnPnt(nullptr, 0, dev), 1);
  EXPECT_EQ(p[0], 9.0);
  JgCdFrameScale = saved;
}

}  // namespace
