// The document's pick list as the highlight test asks it.
#include <gtest/gtest.h>

#include "DbLogged.h"
#include "core/JkConfig.h"
#include "settings/CdPickListDoc.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"
#include "startup/DbInitTest.h"

namespace {

class PickListDoc : public ::testing::Test {
 protected:
  void SetUp() override {
    JkDbTestReset();
    JkConfigTestClear();
    ASSERT_EQ(JkDbInit(0, 0), 0);
  }
  void TearDown() override { JkDbExit(); }
};

TEST_F(PickListDoc, TheListAnswersForThePathsItHolds) {
  YeDbPriVars& pri = YeDbPriVars::get(nullptr);
  pri.pickList.clear();
  const int32_t path[3] = {4, 5, 9};
  EXPECT_EQ(CdPickListDocActive(), 0);
  EXPECT_EQ(CdPickListDocHas(3, path), 0);
  pri.pickList[JsPickListKey{4, 5, 9}] = JsPickListRec{};
  const struct {
    int count;
    const int32_t* words;
    int want;
  } cases[] = {{3, path, 1}, {2, path, 0}, {0, path, 0}, {3, nullptr, 0}};
  EXPECT_EQ(CdPickListDocActive(), 1);
  for (const auto& c : cases) EXPECT_EQ(CdPickListDocHas(c.count, c.words), c.want) << c.count;
  pri.pickList.clear();
}

// Null words for a path of one word or more are a logged bad argument that
// reads as no; a count below 1 is a plain no.
TEST_F(PickListDoc, NullWordsAreALoggedNo) {
  const struct {
    int count;
    int logged;
  } cases[] = {{3, 1}, {1, 1}, {0, 0}, {-2, 0}};
  for (const auto& c : cases) {
    const int before = DbLoggedCount(kDbErrNullArg);
    EXPECT_EQ(CdPickListDocHas(c.count, nullptr), 0) << c.count;
    EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + c.logged) << c.count;
  }
}

}  // namespace
