// The application's function table and host variables.
#include "base/ApBase.h"

#include <gtest/gtest.h>

#include "base/BaseErr.h"
#include "core/JkMsg.h"

using Halvern::Tarvo::Ap::Base;

namespace {

// Checks a table of 256 host function entries, numbered 0 to 255, and a set of host variables.
// Both are reached through free functions working on handles and through the Base singleton, and
// the tests expect the two routes to agree. Table and error log outlive a single test, so the
// fixture empties both beforehand; a function or variable address left by one test would otherwise
// show up in the next. Refusals are checked by return value and, through LastErrorIs, by the
// newest log entry.
class ApBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ApBaseTestReset();
    JkErrTestClear();
  }
  void TearDown() override { ApBaseTestReset(); }
};

int g_calls = 0;
const char* g_text = nullptr;
int g_kind = 0;

int NoArgs() {
  ++g_calls;
  return 7;
}

int TextAndKind(const char* text, int kind) {
  ++g_calls;
  g_text = text;
  g_kind = kind;
  return kind * 2;
}

// Only the newest entry counts, at index n - 1. An empty log answers false before anything is
// read, and the same number under another error base does not match.
bool LastErrorIs(int number) {
  JkErrLogEntry e{};
  const int n = JkErrTestCount();
  return n > 0 && JkErrTestEntry(n - 1, &e) == 0 && e.base == ApBaseErrID() && e.number == number;
}

}  // namespace

TEST_F(ApBaseTest, MissingEntriesAreNullSoCallersSkipThem) {
  for (int n : {0, 27, 53, 113, 255}) {
    ASSERT_NE(ApBase(n), nullptr) << n;
    // The handle of an empty entry is not null, only its function is, so callers must test the
    // function.
    EXPECT_EQ(ApBaseGetFunction(ApBase(n)), nullptr) << n;
    EXPECT_EQ(Base::instance()->function(n), nullptr) << n;
  }
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(ApBaseTest, RegisteredFunctionIsCalledThroughBothInterfaces) {
  g_calls = 0;
  ASSERT_EQ(Base::instance()->setFunction(53, &NoArgs), 0);
  ASSERT_EQ(Base::instance()->setFunction(113, &TextAndKind), 0);

  ApBaseFunc f = ApBaseGetFunction(ApBase(53));
  ASSERT_NE(f, nullptr);
  // The table stores one general function type; the pointer must be cast back to its true
  // signature before the call.
  EXPECT_EQ(ApBaseCast<int()>(f)(), 7);

  auto* ask = Base::instance()->functionAs<int(const char*, int)>(113);
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask("question", 3), 6);
  EXPECT_STREQ(g_text, "question");
  EXPECT_EQ(g_kind, 3);
  EXPECT_EQ(g_calls, 2);

  // Removing an entry makes callers skip it again.
  ASSERT_EQ(Base::instance()->setFunction(53, static_cast<ApBaseFunc>(nullptr)), 0);
  EXPECT_EQ(ApBaseGetFunction(ApBase(53)), nullptr);
}

TEST_F(ApBaseTest, EntriesAreDistinctAndTheBaseHasNoFunction) {
  ASSERT_EQ(Base::instance()->setFunction(0, &NoArgs), 0);
  EXPECT_NE(ApBase(0), ApBase(1));
  EXPECT_EQ(ApBase(0), ApBase(0));
  EXPECT_NE(ApBase(), ApBase(0));
  EXPECT_EQ(ApBaseGetFunction(ApBase()), nullptr);
  EXPECT_EQ(ApBaseGetFunction(nullptr), nullptr);
}

TEST_F(ApBaseTest, NumbersOutsideTheTableAreRefusedAndLogged) {
  for (int n : {-1, 256, 100000}) {
    JkErrTestClear();
    EXPECT_EQ(ApBase(n), nullptr) << n;
    EXPECT_TRUE(LastErrorIs(kBaseErrEntryRange)) << n;
    // Cleared again so that the entry found next can only come from Base::function.
    JkErrTestClear();
    EXPECT_EQ(Base::instance()->function(n), nullptr);
    EXPECT_TRUE(LastErrorIs(kBaseErrEntryRange));
    EXPECT_EQ(Base::instance()->setFunction(n, &NoArgs), 1);
    EXPECT_EQ(ApBaseTestSetVariable(n, &g_calls), 1);
  }
}

TEST_F(ApBaseTest, HostVariableIsReadThroughTheBase) {
  EXPECT_EQ(ApBaseGetVariable(ApBase(), 9), nullptr);
  int busy = 0;
  ASSERT_EQ(ApBaseTestSetVariable(9, &busy), 0);
  void* v = ApBaseGetVariable(ApBase(), 9);
  ASSERT_EQ(v, &busy);
  EXPECT_EQ(*static_cast<int*>(v), 0);
  busy = 4;
  // The table holds the address of busy, not a copy, so the new value 4 shows without registering
  // again.
  EXPECT_EQ(*static_cast<int*>(ApBaseGetVariable(ApBase(), 9)), 4);
  EXPECT_EQ(Base::instance()->variable(9), &busy);

  ApBaseTestReset();
  EXPECT_EQ(ApBaseGetVariable(ApBase(), 9), nullptr);
}

TEST_F(ApBaseTest, VariableOfAnEntryHandleOrOutOfRangeIsRefused) {
  int value = 1;
  ASSERT_EQ(ApBaseTestSetVariable(9, &value), 0);
  // Variable 9 is set, yet the handle of entry 9 is refused: variables are read through the base
  // handle alone.
  EXPECT_EQ(ApBaseGetVariable(ApBase(9), 9), nullptr);
  EXPECT_TRUE(LastErrorIs(kBaseErrNotBase));
  EXPECT_EQ(ApBaseGetVariable(nullptr, 9), nullptr);
  JkErrTestClear();
  EXPECT_EQ(ApBaseGetVariable(ApBase(), 256), nullptr);
  EXPECT_TRUE(LastErrorIs(kBaseErrVarRange));
  EXPECT_EQ(ApBaseGetVariable(ApBase(), 9), &value);
}
