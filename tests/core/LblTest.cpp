// Copies of topological labels.
#include <gtest/gtest.h>

#include "core/CoreTestDirs.h"
#include "core/JkCoreAlert.h"
#include "core/JkLbl.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"

namespace {

using coretest::CoreAlertCount;

TEST(CoreLabels, ACopyHoldsTheWordsAndTheTerminator) {
  // A label ends at its first 0, so four words are checked; the 99 behind it is not part of the
  // label.
  const int label[] = {7, -3, 12, 0, 99};
  int* copy = nullptr;
  ASSERT_EQ(JkLblDup(label, &copy), 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, label);
  EXPECT_EQ(copy[0], 7);
  EXPECT_EQ(copy[1], -3);
  EXPECT_EQ(copy[2], 12);
  EXPECT_EQ(copy[3], 0);
  JkMemFree(&copy);
}

TEST(CoreLabels, AnEmptyLabelCopiesItsTerminator) {
  const int label[] = {0};
  int* copy = nullptr;
  ASSERT_EQ(JkLblDup(label, &copy), 0);
  EXPECT_EQ(copy[0], 0);
  JkMemFree(&copy);
}

TEST(CoreLabels, RefusalsAreLoggedAndLeaveNoCopy) {
  JkErrTestClear();
  const int label[] = {1, 0};
  // Starts as a non-null junk value that is never followed, so the null seen after the refused
  // call must have been written by JkLblDup.
  int* copy = reinterpret_cast<int*>(&copy);
  EXPECT_EQ(JkLblDup(nullptr, &copy), 1);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(JkLblDup(label, nullptr), 1);
  // One alert for each null argument; JkErrTestClear at the top is what makes an absolute count
  // possible here.
  EXPECT_EQ(CoreAlertCount(kJkCoreBadArgument), 2);
  JkMemTestFailAt(1);
  EXPECT_EQ(JkLblDup(label, &copy), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(copy, nullptr);
}

}  // namespace
