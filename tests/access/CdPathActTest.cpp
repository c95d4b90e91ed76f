// Activating a path that starts at the active target.
#include <gtest/gtest.h>

#include <cstring>

#include "DbLogged.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "core/JkMsg.h"
#include "om/OmBin.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"

namespace {

class TargetPath : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    JkErrTestClear();
  }
  void TearDown() override {
    JgTargObj = nullptr;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  JsObjDoc* doc = nullptr;
};

TEST_F(TargetPath, TheTargetsBinBecomesTheBinOfSlotOne) {
  ASSERT_EQ(OmBinSetTarget("tpath", kCdTargSlot, 1), 0);
  JsObjBin* targBin = doc->bins[kCdTargSlot];
  ASSERT_EQ(OmBinSetActive(0), 0);
  JsTargObj rec{};
  rec.handle = {1, nullptr, 0};
  JgTargObj = &rec;
  const int words[1] = {-1};
  ASSERT_EQ(CdPickPathAct(1, words), 0);
  EXPECT_EQ(doc->bins[1], targBin);
  EXPECT_EQ(doc->activeSlot, 1);
  EXPECT_EQ(doc->activeBin, targBin);
  OmBinClose(&targBin);
}

TEST_F(TargetPath, NeedsATargetObject) {
  const int words[1] = {-1};
  EXPECT_EQ(CdPickPathAct(1, words), 1);
  JsTargObj rec{};
  rec.handle = {-1, nullptr, 0};
  JgTargObj = &rec;
  EXPECT_EQ(CdPickPathAct(1, words), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 2);
}

}  // namespace

// The display form answers as the plain one and leaves its switch off
// again; a failing path does not leave it on either.
TEST_F(TargetPath, ForDisplayAnswersAsThePlainFormAndPutsTheSwitchBack) {
  const int named[3] = {-2, -12, 0};  // a named path fails
  struct Case {
    int count;
    const int* words;
  } cases[] = {{0, nullptr}, {3, named}};
  for (const Case& c : cases) {
    const int plain = CdPickPathAct(c.count, c.words);
    EXPECT_EQ(CdPickPathActForDisplay(c.count, c.words), plain) << c.count;
    EXPECT_EQ(CdPickPathActIsForDisplay(), 0) << c.count;
  }
}
