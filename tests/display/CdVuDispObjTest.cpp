// The object a drawing view shows: a level of the target's pick path
// brought in line with the path, or the root of the bin the view names.
#include <gtest/gtest.h>

#include <cstring>

#include "DbLogged.h"
#include "access/CdMatrix.h"
#include "access/CdTarg.h"
#include "core/JkMsg.h"
#include "display/CdVuDispObj.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"

namespace {

class VuDispObj : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDbInit(0, 0), 0);
    JgOm = JgOg;
    JkErrTestClear();
  }
  void TearDown() override {
    JgTargObj = nullptr;
    JkDbExit();
  }
  // Closes the bin the view made the target (a copy of the slot: closing
  // clears the slot).
  static void CloseViewBin() {
    JsObjBin* bin = JgOm->bins[1];
    OmBinClose(&bin);
  }
  JsTargObj targ_{};
};

TEST_F(VuDispObj, TheViewShowsALevelOfTheTargetPath) {
  // A path of kind 2 without a name block: its first object at word 2.
  const int words[] = {0, 2, 0, 0, 0};
  targ_.pathCount = 5;
  std::memcpy(targ_.path, words, sizeof words);
  JgTargObj = &targ_;
  JsCdVuRec& rec = YeDbPriVars::get(JgOm).views[1];
  rec.firstObj = 2;
  rec.pathLevel = 9;  // past the path: clamped to its length
  JsObjHandle out{};
  const int st = CdVuGetDispObj(1, &out);
  EXPECT_EQ(rec.pathLevel, 5);
  EXPECT_EQ(rec.pathIdx, 4);
  // The path's words name no objects of the bin: activating it fails.
  EXPECT_EQ(st, 1);
}

TEST_F(VuDispObj, AViewWithNothingToShow) {
  JsObjHandle out{5, nullptr, 0};
  YeDbPriVars::get(JgOm).views[0].pathLevel = 0;
  EXPECT_EQ(CdVuGetDispObj(0, &out), 1);
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(CdVuGetDispObj(kJgCdVuMax, &out), kCdVuDispObjBadView);
  EXPECT_EQ(CdVuGetDispObj(-1, &out), kCdVuDispObjBadView);
  EXPECT_EQ(CdVuGetDispObj(0, nullptr), 1);
  // A selected depth (2 as the views start) without a target.
  EXPECT_EQ(CdVuGetDispObj(0, &out), 1);
}

TEST_F(VuDispObj, TheViewShowsACachedBinRoot) {
  JsCdVuRec& rec = YeDbPriVars::get(JgOm).views[2];
  rec.pathLevel = 0;
  std::strcpy(rec.binName, "vu-bin");
  rec.rootIdx = 4;
  const int before = JgCdModActMat;
  JsObjHandle out{};
  ASSERT_EQ(CdVuGetDispObj(2, &out), 0);
  EXPECT_EQ(out.idx, 4);
  EXPECT_EQ(JgCdModActMat, before + 1);
  CloseViewBin();
  // No cached root and no root of that name: the failure, the cache kept.
  rec.rootIdx = 0;
  std::strcpy(rec.rootName, "missing");
  EXPECT_NE(CdVuGetDispObj(2, &out), 0);
  EXPECT_EQ(rec.rootIdx, 0);
  CloseViewBin();
}

}  // namespace
