// The current view's scale and the small-object option.
#include <gtest/gtest.h>

#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"

namespace {

// The view and the options are shared by the whole process, so the reset runs before and after
// each test.
class DispScale : public ::testing::Test {
 protected:
  void SetUp() override { DiTestReset(); }
  void TearDown() override { DiTestReset(); }
};

TEST_F(DispScale, PixelsPerWorldUnitOfTheCurrentView) {
  // The start view: 600 pixels high over 100 world units.
  EXPECT_FLOAT_EQ(diCurVuScale(), 6.0f);
  // The order is x min, x max, y min, y max: 60 units high, so 600 / 60 = 10 pixels per unit.
  const double ext[4] = {-50, 50, -30, 30};
  ASSERT_EQ(diSetVuExt(ext), 0);
  EXPECT_FLOAT_EQ(diCurVuScale(), 10.0f);
  // Halving the height halves the scale: 300 / 60 = 5.
  ASSERT_EQ(diSetVuPort(0, 0.0f, 0.0f, 1.0f, 0.5f), 0);  // 300 pixels high
  EXPECT_FLOAT_EQ(diCurVuScale(), 5.0f);
}

// Either zero would make the quotient meaningless, so the scale answers 0. The size is put back
// before the second case so that only the missing height counts.
TEST_F(DispScale, AViewWithoutExtentOrPixelsHasNoScale) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->vports[pv->curVport].view.size = 0.0;
  EXPECT_EQ(diCurVuScale(), 0.0f);
  pv->vports[pv->curVport].view.size = 100.0;
  ASSERT_EQ(diSetVuPort(0, 0.0f, 0.5f, 1.0f, 0.5f), 0);  // no height
  EXPECT_EQ(diCurVuScale(), 0.0f);
}

TEST_F(DispScale, TheSmallObjectAndInstancedArrayOptionsStartOffAndAreReset) {
  EXPECT_EQ(JgDispSmallObj, 0);
  EXPECT_EQ(JgInstArraysEnable, 0);
  JgDispSmallObj = 1;
  JgInstArraysEnable = 1;
  DiGlobalsReset();
  EXPECT_EQ(JgDispSmallObj, 0);
  EXPECT_EQ(JgInstArraysEnable, 0);
}

}  // namespace
