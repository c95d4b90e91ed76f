// The object a drawing view shows: a level of the target's pick path
// brought in line with the path, or the root of the bin the view names.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/CdPathAct.h"
#include "access/CdMatrix.h"
#include "access/CdTarg.h"
#include "core/JkMsg.h"
#include "display/CdVuDispObj.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"

namespace {

constexpr int kLevelCls = 477;  // the class of the path's objects here
constexpr uint32_t kEnterMethod = 24;
std::vector<int> gEntered;  // objects the path activation entered
int Entered(JsObjHandle* h, JsObjMsg*) {
  gEntered.push_back(h->idx);
  return 0;
}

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
  static int Add() {
    int32_t rec = 0;
    JsOmAddHead head = TestAddHead(&rec, sizeof rec, OmClassWord(static_cast<uint16_t>(kLevelCls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx), 0);
    return idx;
  }
  JsTargObj targ_{};
};

TEST_F(VuDispObj, TheViewShowsALevelOfTheTargetPath) {
  ASSERT_EQ(OmBinSetTarget("vu-path", 1, 1), 0);
  const JsObjMsg saved = JgCdUpdPathMsg;
  JsObjMsgInit(&JgCdUpdPathMsg, kEnterMethod);
  OmMethodSet(kLevelCls, kEnterMethod, Entered);
  const int a = Add(), b = Add(), c = Add();
  // An absolute path without a name block: its first object at depth 2.
  const int words[] = {-2, a, b, c};
  targ_.pathCount = 4;
  std::memcpy(targ_.path, words, sizeof words);
  JgTargObj = &targ_;
  JsCdVuRec& rec = YeDbPriVars::get(JgOm).views[1];
  struct Case {
    int firstObj;  // first-object depth the record last saw
    int depth;     // its selected depth
    int wantDepth;
    int wantObj;
  };
  const Case cases[] = {
      {2, 3, 3, b},  // in line with the path
      {2, 9, 4, c},  // past the path: clamped to its length
      {3, 2, 2, a},  // the path's first object moved up by one: shifted
      {2, 1, 2, a},  // above the first object: clamped to it
  };
  for (const Case& k : cases) {
    rec.firstObj = k.firstObj;
    rec.pathLevel = k.depth;
    gEntered.clear();
    JsObjHandle out{};
    ASSERT_EQ(CdVuGetDispObj(1, &out), 0) << k.depth;
    EXPECT_EQ(out.idx, k.wantObj) << k.depth;
    EXPECT_EQ(rec.pathLevel, k.wantDepth) << k.depth;
    EXPECT_EQ(rec.pathIdx, k.wantDepth - 1) << k.depth;
    EXPECT_EQ(rec.firstObj, 2) << k.depth;
    EXPECT_EQ(static_cast<int>(gEntered.size()), k.wantDepth - 1) << k.depth;
  }
  OmMethodSet(kLevelCls, kEnterMethod, static_cast<JfOmMethodFn>(nullptr));
  JgCdUpdPathMsg = saved;
  CloseViewBin();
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
