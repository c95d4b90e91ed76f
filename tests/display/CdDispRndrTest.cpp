// The render predicates: the base mode, the component and part render modes
// and whether the component render applies to the active target.
#include <gtest/gtest.h>

#include <vector>

#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "common/DbClasses.h"
#include "core/JkConfig.h"
#include "disp/DispPubVars.h"
#include "display/CdDispMode.h"
#include "display/CdDispRndr.h"
#include "display/CdDispState.h"
#include "om/OmGlobals.h"
#include "settings/DbPartDispSettings.h"
#include "startup/DbInit.h"
#include "startup/DbInitTest.h"

namespace {

// Sets up a part as the active target with no component path and no animation, and keeps the
// globals it replaces so that TearDown can put them back.
class DispRndr : public ::testing::Test {
 protected:
  void SetUp() override {
    JkDbTestReset();
    JkConfigTestClear();
    ASSERT_EQ(JkDbInit(0, 0), 0);
    savedTarg = JgTargObj;
    savedPath = JgCdCompRenderPpath;
    savedAnim = JgActiveAnim;
    targ = JsTargObj{};
    targ.cls = kCdClsPart;
    // The global now points into the fixture itself, so it must be restored before the fixture is
    // destroyed.
    JgTargObj = &targ;
    JgCdCompRenderPpath = JsPickPath{};
    JgActiveAnim = -1;
    // The tests tell the sources of a mode apart by its number: 3 can only come from the base mode
    // where the component and part modes are set to 4 or 9.
    ASSERT_EQ(CdDispModeSet(3, 0, 2), 0);  // hidden-line is the base mode
  }
  void TearDown() override {
    JgCdCompRender = 0;
    JgCdPartRender = 0;
    JgCdRndrOverride = 0;
    JgCdCompRenderPpath = savedPath;
    JgActiveAnim = savedAnim;
    JgTargObj = savedTarg;
    if (YeDispPubVars* pv = YeDispPubVars::get(nullptr)) pv->compRender = 0;
    JkDbExit();
  }
  void CompRender(bool on) { YeDispPubVars::get(nullptr)->compRender = on ? 1 : 0; }
  static void Path(int32_t* count, int32_t* ent, const std::vector<int>& v) {
    *count = static_cast<int32_t>(v.size());
    // Entries beyond the new count keep their old values; count alone marks where the path ends.
    for (size_t i = 0; i < v.size(); ++i) ent[i] = v[i];
  }
  // The modes among 1 to 9 that are in force.
  static std::vector<int> InForce() {
    // Collecting every mode that answers yes, not just the first, lets a test also fail when two
    // modes claim to be in force at once.
    std::vector<int> out;
    for (int m = 1; m <= 9; ++m)
      if (CdDispRndrIs(m)) out.push_back(m);
    return out;
  }
  JsTargObj targ{};
  JsTargObj* savedTarg = nullptr;
  JsPickPath savedPath{};
  // These defaults matter when JkDbInit fails: SetUp then stops before saving anything, but
  // TearDown still runs and restores from them.
  int savedAnim = -1;
};

TEST_F(DispRndr, WithoutComponentRenderTheBaseModeIsInForce) {
  JgCdCompRender = 9;
  JgCdPartRender = 4;
  // All three globals are set, yet without the compRender flag on a part target none of them
  // counts and the answer stays 3.
  JgCdRndrOverride = 1;
  EXPECT_EQ(InForce(), std::vector<int>{3});
}

TEST_F(DispRndr, ComponentRenderTakesTheComponentsMode) {
  CompRender(true);
  JgCdCompRender = 9;
  EXPECT_EQ(InForce(), std::vector<int>{9});
}

TEST_F(DispRndr, ASheetTargetTakesTheComponentsModeWithoutTheFlag) {
  targ.cls = kCdClsSheet;
  JgCdCompRender = 4;
  EXPECT_EQ(InForce(), std::vector<int>{4});
}

TEST_F(DispRndr, ThePartsModeHoldsOnlyWhileTheComponentRenderApplies) {
  CompRender(true);
  // JgCdCompRender is still 0 here, so the part's 9 has to wait for the override. With the part's
  // mode back at 0 the base mode returns, even while the override holds.
  JgCdPartRender = 9;
  EXPECT_EQ(InForce(), std::vector<int>{3});  // not applying: the base mode
  JgCdRndrOverride = 1;
  EXPECT_EQ(InForce(), std::vector<int>{9});
  JgCdPartRender = 0;
  EXPECT_EQ(InForce(), std::vector<int>{3});
}

TEST_F(DispRndr, ComponentRenderAppliesWhereThePathsMatch) {
  // The component path has to be a leading piece of the target path: {-2, 5, 7} covers {-2, 5, 7,
  // 9}, but not {-2, 5}, which ends too early.
  const struct {
    std::vector<int> comp, target;
    int anim, answer;
  } cases[] = {
      {{-2, 5, 7}, {-2, 5, 7}, -1, 1}, {{-2, 5, 7}, {-2, 5, 7, 9}, -1, 1},  // the target lies inside the component
      {{-2, 5, 7}, {-2, 5}, -1, 0},                                         // a shorter target path
      {{}, {-2, 5, 7}, -1, 0},                                              // no component path
      {{-2, 5, 7}, {-2, 6, 7}, -1, 0},                                      // an earlier entry differs
      {{-2, 5, 7}, {-2, 6, 7}, 3, 0},                                       // ... also while an animation runs
      {{-2, 5, 7}, {-2, 5, 8}, -1, 0},                                      // the last differs, no animation
      {{-2, 5, 7}, {-2, 5, 8}, 3, 0},                                       // an animation, no readable flag
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.target));
    Path(&JgCdCompRenderPpath.count, JgCdCompRenderPpath.ent, c.comp);
    Path(&targ.pathCount, targ.path, c.target);
    JgActiveAnim = c.anim;
    EXPECT_EQ(CdDispRndrIsAct(), c.answer);
  }
}

TEST_F(DispRndr, TheOverrideAppliesEvenWithoutATarget) {
  JgTargObj = nullptr;
  // A component path alone is not enough without a target to compare it with; the override answers
  // 1 without that comparison.
  Path(&JgCdCompRenderPpath.count, JgCdCompRenderPpath.ent, {-2, 5});
  EXPECT_EQ(CdDispRndrIsAct(), 0);
  JgCdRndrOverride = 1;
  EXPECT_EQ(CdDispRndrIsAct(), 1);
}

TEST_F(DispRndr, TheShadedTestsByTheModeInForce) {
  CompRender(true);
  // Hidden-line, mode 3, is the one row where the two tests disagree: it counts as shaded for the
  // first but not for the second.
  const struct {
    int mode, shade, any;
  } cases[] = {{1, 0, 0}, {2, 1, 1}, {3, 1, 0}, {4, 1, 1}, {6, 0, 0}, {8, 0, 0}, {9, 1, 1}};
  for (const auto& c : cases) {
    JgCdCompRender = c.mode;
    EXPECT_EQ(CdDispRndrIsShade(), c.shade) << c.mode;
    EXPECT_EQ(CdDispRndrIsAny(), c.any) << c.mode;
  }
  // Without the flag the base mode, hidden-line here.
  CompRender(false);
  EXPECT_EQ(CdDispRndrIsShade(), 1);
  EXPECT_EQ(CdDispRndrIsAny(), 0);
}

TEST_F(DispRndr, TheAnalysisKindCountsUnderComponentRenderOnlyInModeFour) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->analysisKind = 10;
  EXPECT_EQ(CdDispAnalzIs(10), 1);
  EXPECT_EQ(CdDispAnalzIs(3), 0);
  CompRender(true);
  JgCdCompRender = 2;
  EXPECT_EQ(CdDispAnalzIs(10), 0);
  JgCdCompRender = 4;
  EXPECT_EQ(CdDispAnalzIs(10), 1);
  // TearDown does not reset this field, so the test clears it itself.
  pv->analysisKind = 0;
}

TEST(DispLockCount, RaisesLowersAndFlips) {
  // There is no separate read: 0 is the lowering step, which leaves a count of zero unchanged and
  // so can serve as one here.
  const int start = CdDispLockCount(0);
  ASSERT_EQ(start, 0);
  const struct {
    int n, after;
  } steps[] = {{1, 1}, {5, 2}, {0, 1}, {-1, -1}, {1, -1}, {0, -1}, {-3, 1}, {0, 0}, {0, 0}};
  for (const auto& s : steps) EXPECT_EQ(CdDispLockCount(s.n), s.after) << s.n;
}

}  // namespace
