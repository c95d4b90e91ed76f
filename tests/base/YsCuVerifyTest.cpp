// Verification failures and their report.
#include "base/YsCuVerify.h"

#include <gtest/gtest.h>

#include "base/BaseErr.h"
#include "core/JkMsg.h"

namespace {

// Checks how a failed verification is described, thrown and reported. A Context gathers the
// expression, place and named values; building a Verify from it files a report and an entry in the
// core error log, while copying a Verify files nothing. Both logs are shared by the tests and
// count from the last reset, so the fixture clears them before each test.
class YsCuVerifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    YsCuVerifyTestReset();
    JkErrTestClear();
  }
};

[[noreturn]] void FailWithValues() {
  YsCu::Context<YsCu::Verify> context("count > 0", "tools/Check", 42);
  context.addValue("count", 0).addValue("name", "Face").addValue("ratio", 0.5);
  throw YsCu::Verify(context);
}

}  // namespace

TEST_F(YsCuVerifyTest, ContextStartsEmptyAndPointsAtItself) {
  YsCu::Context<YsCu::Verify> c("isValid()", "file", 7);
  EXPECT_EQ(c.m_current, &c);
  EXPECT_EQ(c.m_self, &c);
  EXPECT_EQ(c.line, 7);
  EXPECT_STREQ(c.file, "file");
  EXPECT_STREQ(c.expression, "isValid()");
  EXPECT_STREQ(c.message, "");
  EXPECT_TRUE(c.values.empty());
  EXPECT_GE(c.values.capacity(), 4u);

  YsCu::Context<YsCu::Verify> copy(c);
  // Both pointers must name the object that holds them; a plain member-by-member copy would leave
  // them aimed at c.
  EXPECT_EQ(copy.m_current, &copy);
  EXPECT_EQ(copy.m_self, &copy);
  EXPECT_EQ(copy.line, 7);
}

TEST_F(YsCuVerifyTest, ValuesAreFormattedAsText) {
  YsCu::Context<YsCu::Verify> c("e", "f", 1);
  c.addValue("i", -3).addValue("u", 7u).addValue("ll", 1234567890123LL).addValue("d", 2.25);
  c.addValue("s", std::string("text")).addValue("c", "as is");
  // Values keep the order in which they were added. 1234567890123 does not fit in 32 bits, so a
  // narrowing conversion would show here.
  const YsCu::Context<YsCu::Verify>::Values want = {{"i", "-3"},   {"u", "7"},    {"ll", "1234567890123"},
                                                    {"d", "2.25"}, {"s", "text"}, {"c", "as is"}};
  EXPECT_EQ(c.values, want);
}

TEST_F(YsCuVerifyTest, ConstructingAVerifyReportsOnceAndThrowingCopiesDoNot) {
  try {
    FailWithValues();
    FAIL() << "no throw";
  } catch (const YsCu::Context<YsCu::Verify>& caught) {
    EXPECT_STREQ(caught.expression, "count > 0");
    EXPECT_EQ(caught.line, 42);
    ASSERT_EQ(caught.values.size(), 3u);
    EXPECT_EQ(caught.values[1].second, "Face");
    EXPECT_EQ(caught.m_self, &caught);
    // The cast picks the copy constructor. Passing the caught Context itself would build a new
    // Verify from a context, which reports, and the count below would no longer be 1.
    YsCu::Verify copy(static_cast<const YsCu::Verify&>(caught));
    EXPECT_EQ(copy.m_self, &copy);
  }
  EXPECT_EQ(YsCuVerifyTestCount(), 1);
  YsCuVerifyReport r{};
  ASSERT_EQ(YsCuVerifyTestReport(0, &r), 0);
  EXPECT_EQ(r.line, 42);
  EXPECT_EQ(r.file, "tools/Check");
  EXPECT_EQ(r.expression, "count > 0");
  EXPECT_EQ(r.message, "");
  ASSERT_EQ(r.values.size(), 3u);
  EXPECT_EQ(r.values[0], (std::pair<std::string, std::string>{"count", "0"}));
  EXPECT_EQ(r.values[2], (std::pair<std::string, std::string>{"ratio", "0.5"}));
  EXPECT_EQ(YsCuVerifyTestReport(1, &r), 1);

  // The failure is also in the core error log.
  ASSERT_EQ(JkErrTestCount(), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(0, &e), 0);
  EXPECT_NE(ApBaseErrID(), 0);
  EXPECT_EQ(e.base, ApBaseErrID());
  EXPECT_EQ(e.number, kBaseErrVerify);
  EXPECT_STREQ(e.text, "Verification failed: count > 0 (tools/Check, line 42)");
}

TEST_F(YsCuVerifyTest, VerifyFromWhereReportsAndIsCaughtAsVerify) {
  try {
    throw YsCu::Verify("ok", "here", 3);
  } catch (const YsCu::Verify& v) {
    EXPECT_STREQ(v.file, "here");
  }
  EXPECT_EQ(YsCuVerifyTestCount(), 1);
  // Called directly, _verify reports without throwing, which takes the count from 1 to 2.
  EXPECT_EQ(YsCu::Verify::_verify(YsCu::Context<YsCu::Verify>("direct", "f", 1), nullptr), 0);
  EXPECT_EQ(YsCuVerifyTestCount(), 2);
}

TEST_F(YsCuVerifyTest, OnlyTheNewestReportsAreKeptButAllAreCounted) {
  YsCu::Context<YsCu::Verify> c("e", "f", 0);
  for (int i = 0; i < kYsCuVerifyKeep + 3; ++i) {
    c.line = i;
    YsCu::Verify::_verify(c, nullptr);
  }
  EXPECT_EQ(YsCuVerifyTestCount(), kYsCuVerifyKeep + 3);
  YsCuVerifyReport r{};
  ASSERT_EQ(YsCuVerifyTestReport(0, &r), 0);
  // Index 0 is the oldest report still kept, and the last valid index is kYsCuVerifyKeep - 1. The
  // total count is therefore no limit for reading reports.
  EXPECT_EQ(r.line, 3);
  EXPECT_EQ(YsCuVerifyTestReport(kYsCuVerifyKeep, &r), 1);
}
