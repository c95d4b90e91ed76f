// The feature list's class filter and the reset code of the label
// evaluation.
#include <gtest/gtest.h>

#include "core/JkMsg.h"
#include "feature/CdFtrList.h"
#include "feature/CdLblEval.h"

namespace {

// Checks that the class filter keeps a listed class and turns an unlisted one, such as 71, into
// 65535, and that label evaluation has a reset code beside its failing path.
TEST(FeatureList, OnlyTheListedClassesFilter) {
  const struct {
    uint16_t in, out;
  } cases[] = {{0, 0}, {70, 70}, {72, 72}, {102, 102}, {121, 121}, {192, 192}, {71, 65535}, {65535, 65535}};
  for (const auto& c : cases) {
    CdFtrListClass(c.in);
    EXPECT_EQ(JgFtrClass, c.out) << c.in;
  }
}

TEST(LabelEval, TheResetCodeClearsTheInexactMatch) {
  JgInexactLastFtr = 1;
  EXPECT_EQ(CdLblEval(-777, nullptr, nullptr), 0);
  EXPECT_EQ(JgInexactLastFtr, 0);
  JkErrTestClear();
  // A label that cannot be evaluated here gives status 1 and exactly one report.
  const int label[] = {4, -2, 9, 0};
  JsObjHandle out{-1, nullptr, 0};
  EXPECT_EQ(CdLblEval(1, label, &out), 1);
  EXPECT_EQ(JkErrTestCount(), 1);
}

}  // namespace
