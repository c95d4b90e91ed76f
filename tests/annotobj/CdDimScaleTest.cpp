// The automatic dimension scale by target, mode and view size, and the
// placement distance of a value's text.
#include <gtest/gtest.h>

#include "TestTarg.h"
#include "annotobj/CdAnnotObjState.h"
#include "annotobj/CdDimScale.h"
#include "common/DbClasses.h"
#include "dimeval/JsDimAttr.h"
#include "disp/DispPubVars.h"
#include "om/OmGlobals.h"

namespace {

class DimScaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedAt = JgCdDimAttr;
    savedTarg = JgTargObj;
    savedAuto = JgCdAutoScaleDim;
    vars = YeDispPubVars::get(nullptr);
    ASSERT_NE(vars, nullptr);
    savedView = vars->curView;
    vars->curView = &view;
    JgCdAutoScaleDim = 1;
    JgCdDimAttr.scale = 1.0;
    Target(kCdClsPart);
  }
  void TearDown() override {
    vars->curView = savedView;
    JgCdDimAttr = savedAt;
    JgTargObj = savedTarg;
    JgCdAutoScaleDim = savedAuto;
  }
  void Target(uint16_t cls) {
    targ = TestTarg("", 1, cls);
    JgTargObj = &targ;
  }

  JsDimAttr savedAt{};
  JsTargObj* savedTarg = nullptr;
  int savedAuto = 0;
  YeDispPubVars* vars = nullptr;
  DiViewRec* savedView = nullptr;
  DiViewRec view{};
  JsTargObj targ{};
};

TEST_F(DimScaleTest, TheScaleFollowsTheViewSize) {
  const struct {
    double size;
    double scale;
  } cases[] = {{300.0, 1.5}, {1000.0, 3.25}, {250.0, 0.85}, {150.5, 0.85}, {150.0, 0.7},  {100.0, 0.5}, {50.0, 0.2},
               {10.0, 0.05}, {5.0, 0.015},   {1.0, 0.004},  {0.5, 0.0015}, {0.1, 0.0005}, {0.0, 0.0005}};
  for (const auto& c : cases) {
    view.size = c.size;
    EXPECT_EQ(CdDimAutoScale(0), c.scale) << c.size;
  }
}

TEST_F(DimScaleTest, TheTargetModeAndCurrentScaleDecide) {
  view.size = 300.0;
  JgCdDimAttr.styleId = 7;
  Target(70);  // a 2D sketch
  EXPECT_EQ(CdDimAutoScale(0), 1.5);
  EXPECT_EQ(JgCdDimAttr.styleId, 7);
  // A sheet only for mode 1, which resets the style id.
  Target(kCdClsSheet);
  EXPECT_EQ(CdDimAutoScale(0), 1.0);
  EXPECT_EQ(CdDimAutoScale(1), 1.5);
  EXPECT_EQ(JgCdDimAttr.styleId, -1);
  // A current scale other than 1 stays, unless mode 2.
  Target(kCdClsPart);
  JgCdDimAttr.scale = 2.0;
  EXPECT_EQ(CdDimAutoScale(0), 2.0);
  EXPECT_EQ(CdDimAutoScale(2), 1.5);
  // Scaling off, or no target: the attribute scale.
  JgCdAutoScaleDim = 0;
  EXPECT_EQ(CdDimAutoScale(2), 2.0);
  JgCdAutoScaleDim = 1;
  JgTargObj = nullptr;
  EXPECT_EQ(CdDimAutoScale(2), 2.0);
}

TEST_F(DimScaleTest, ThePlacementDistanceCountsThePrintedValue) {
  ASSERT_EQ(dmAttrSet(0, &JgCdDimAttr), 0);
  JgCdAutoScaleDim = 0;
  EXPECT_DOUBLE_EQ(CdDimPlaceDist(12.34), (2 - 1 + 5) * 3.06324);
  EXPECT_DOUBLE_EQ(CdDimPlaceDist(-12.34), (2 - 1 + 5) * 3.06324);  // "-12.3", no plus one
  EXPECT_DOUBLE_EQ(CdDimPlaceDist(0.0), (2 - 1 + 3) * 3.06324);
  JgCdAutoScaleDim = 1;
  view.size = 300.0;
  EXPECT_DOUBLE_EQ(CdDimPlaceDist(12.34), 1.5 * (2 - 1 + 5) * 3.06324);
}

}  // namespace
