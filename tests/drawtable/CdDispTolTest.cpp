// The display tolerances of curves and facets in the current view and the
// coarseness tests of stored polylines and facet sets.
#include <gtest/gtest.h>

#include <array>

#include "access/CdTarg.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "drawtable/CdDispTol.h"
#include "om/OmGlobals.h"
#include "om/OmTypes.h"

namespace {

// Checks the curve and facet tolerances and the coarseness tests against view scales set by hand.
// SetUp puts known defaults into the global settings and clears the target, ViewHeight then fixes
// the scale as 600 pixels over the height shown, and TearDown returns the saved values. A height
// of 300 thus gives scale 2, by which the configured limits are divided.
class DispTol : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    saved_ = {JgTolCrvDsp, JgTolCrvDspMax, JgTolFctDsp, JgTolFctDspMax};
    savedRefine_ = JgCdAutoCrvRefine;
    savedTarg_ = JgTargObj;
    // The configured defaults.
    JgTolCrvDsp = 2.5;
    JgTolCrvDspMax = 7.5;
    JgTolFctDsp = 2.5;
    JgTolFctDspMax = 3.0;
    JgCdAutoCrvRefine = 1;
    JgTargObj = nullptr;
  }
  void TearDown() override {
    JgTolCrvDsp = saved_[0];
    JgTolCrvDspMax = saved_[1];
    JgTolFctDsp = saved_[2];
    JgTolFctDspMax = saved_[3];
    JgCdAutoCrvRefine = savedRefine_;
    JgTargObj = savedTarg_;
    DiTestReset();
  }
  // The current view shows height world units over its 600 pixels.
  static void ViewHeight(double height) {
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    pv->vports[pv->curVport].view.size = height;
  }
  std::array<double, 4> saved_{};
  int savedRefine_ = 0;
  JsTargObj* savedTarg_ = nullptr;
};

TEST_F(DispTol, TheStartViewIsSixHundredPixelsHigh) {
  ViewHeight(300.0);
  EXPECT_FLOAT_EQ(diCurVuScale(), 2.0f);
}

TEST_F(DispTol, ToleranceOfCurvesAndFacetsByViewScale) {
  struct Case {
    double height;  // world units shown over 600 pixels
    double crv, fct, lod;
  };
  // The configured 2.5 is divided by the scale: 300 units give 2.5 / 2 = 1.25, 30 units 2.5 / 20 =
  // 0.125. The facet value stops at 0.625, while the one in lod goes on to 2.5.
  for (const Case c : {Case{300.0, 1.25, 0.625, 1.25}, Case{30.0, 0.125, 0.125, 0.125}, Case{600.0, 2.5, 0.625, 2.5}}) {
    ViewHeight(c.height);
    EXPECT_DOUBLE_EQ(CdTolCrvDsp(), c.crv) << c.height;
    EXPECT_DOUBLE_EQ(CdTolFctDsp(), c.fct) << c.height;
    EXPECT_DOUBLE_EQ(CdTolFctLodDsp(), c.lod) << c.height;
  }
}

TEST_F(DispTol, ADrawingSheetDrawsCurvesTenTimesFiner) {
  ViewHeight(300.0);
  JsTargObj sheet{};
  sheet.cls = 90;
  JgTargObj = &sheet;
  // A tenth of the 1.25 that class 89 gets below at the same scale.
  EXPECT_DOUBLE_EQ(CdTolCrvDsp(), 0.125);
  EXPECT_DOUBLE_EQ(CdTolFctDsp(), 0.625);  // facets do not depend on the target
  sheet.cls = 89;
  EXPECT_DOUBLE_EQ(CdTolCrvDsp(), 1.25);
}

TEST_F(DispTol, AViewWithoutExtentCountsAsScaleOne) {
  ViewHeight(0.0);
  EXPECT_EQ(diCurVuScale(), 0.0f);
  EXPECT_DOUBLE_EQ(CdTolCrvDsp(), 2.5);
  EXPECT_DOUBLE_EQ(CdTolFctDsp(), 0.625);
  // At scale 1 the limit is the whole 7.5, and a tolerance equal to it still passes.
  EXPECT_EQ(CdDispSizeExceeds(7.5), 0);
  EXPECT_EQ(CdDispSizeExceeds(7.6), 1);
}

TEST_F(DispTol, AStoredPolylineToleranceIsTooCoarseStrictlyAboveTheMaximum) {
  ViewHeight(300.0);
  struct Case {
    int refine;
    double tol;
    int want;
  };
  // At scale 2 the limit is 7.5 / 2 = 3.75. With refinement off this limit is not applied, and
  // only values above 1e19 count as too coarse.
  for (const Case c :
       {Case{1, 3.75, 0}, Case{1, 3.76, 1}, Case{1, 0.0, 0}, Case{1, 1e20, 1}, Case{1, 1e19, 1}, Case{0, 3.75, 0},
        Case{0, 3.76, 0}, Case{0, 1e19, 0}, Case{0, 1.0000001e19, 1}, Case{0, 1e20, 1}}) {
    JgCdAutoCrvRefine = c.refine;
    EXPECT_EQ(CdDispSizeExceeds(c.tol), c.want) << c.refine << " " << c.tol;
  }
}

TEST_F(DispTol, AFacetSetIsTooCoarseStrictlyAboveTheFacetMaximum) {
  ViewHeight(300.0);
  struct Case {
    double tol;
    int want;
  };
  // The limit is 3.0 / 2 = 1.5, and a tolerance equal to it passes.
  for (const Case c : {Case{1.5, 0}, Case{1.51, 1}, Case{0.0, 0}}) {
    EXPECT_EQ(CdFctDispTolExceeds(c.tol), c.want) << c.tol;
  }
}

// savedRefine_ was read before SetUp wrote its own 1, and TearDown puts the read value back, so
// earlier tests of this fixture do not hide the start value.
TEST_F(DispTol, AutomaticRefinementStartsOn) {
  // The start value, before the configuration has been read.
  EXPECT_EQ(savedRefine_, 1);
}

}  // namespace
