// The build's version text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/JkGlobals.h"
#include "core/JkVersion.h"

namespace {

// Checks the version text in two states, the one the build makes and one planted through
// GetVerNumTestSet. Passing null there brings the built text back, so a test that plants a text
// ends by clearing it.
TEST(GetVerNum, NamesTheFeatureVersionAndTheCompileDate) {
  GetVerNumTestSet(nullptr);
  const char* text = GetVerNum(80);
  int version = 0, month = 0, day = 0, year = 0;
  char system[32] = {};
  ASSERT_EQ(std::sscanf(text, "Tarvo %d: %d/%d/%d (%31[^)])", &version, &month, &day, &year, system), 5) << text;
  EXPECT_EQ(version, kJkFtrVersionCurrent);
  EXPECT_GE(month, 1);
  EXPECT_LE(month, 12);
  EXPECT_GE(day, 1);
  EXPECT_LE(day, 31);
  EXPECT_GE(year, 2024);
  EXPECT_STREQ(system, "Linux");
  // mm/dd/yyyy: two-digit month and day.
  EXPECT_EQ(std::strchr(text, ':')[2 + 2], '/');
}

TEST(GetVerNum, CutsToTheSizeAndGivesNothingBelowOne) {
  GetVerNumTestSet("Tarvo 2300: 05/06/2019 (Linux)");
  EXPECT_STREQ(GetVerNum(80), "Tarvo 2300: 05/06/2019 (Linux)");
  // The size counts the closing null: 6 leaves room for the five letters of Tarvo, and 1 for the
  // null alone.
  EXPECT_STREQ(GetVerNum(6), "Tarvo");
  EXPECT_STREQ(GetVerNum(1), "");
  EXPECT_STREQ(GetVerNum(0), "");
  EXPECT_STREQ(GetVerNum(-5), "");
  GetVerNumTestSet(nullptr);
  EXPECT_NE(std::strncmp(GetVerNum(80), "Tarvo 2300: 05/06/2019", 22), 0);
}

}  // namespace
