// Expression names a user types, numbered names and generated names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "access/CdObjNameCheck.h"
#include "access/CdObjNameSet.h"
#include "core/JkMsg.h"
#include "core/JkTools.h"
#include "startup/DbInit.h"

namespace {

class NameCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDbInit(0, 0), 0);
    // Start-up may have logged entries, and the tests count from zero.
    JkErrTestClear();
  }
  void TearDown() override { JkDbExit(); }
};

// error 0 means nothing may be logged, and shown is then not looked at.
struct ValidCase {
  const char* text;
  int result;
  int error;          // tools error logged, 0 none
  const char* shown;  // a piece of the logged text
};

// Positions are counted in characters from 1, not in bytes: in the last case the two-byte letter
// counts once, so the hyphen is character 3 although it is byte 4.
TEST_F(NameCheck, ExpressionNamesBeginWithALetterAndAvoidReservedWords) {
  const ValidCase cases[] = {
      {"2abc", 0, 63, "Character 1 of \"2abc\""},
      {"a-b", 0, 63, "Character 2 of \"a-b\""},
      {"PI", 0, 82, "\"PI\""},
      {"Then", 0, 82, "\"Then\""},
      {"else", 0, 82, "\"else\""},
      {"a b_1", 1, 0, ""},
      {"pie", 1, 0, ""},
      {"", 0, 63, "Character 1 of \"\""},
      {"_a", 0, 63, "Character 1"},
      {"\xC3\xA9t\xC3\xA9", 1, 0, ""},
      {"a\xC3\xA9-", 0, 63, "Character 3 of"},
  };
  for (const ValidCase& c : cases) {
    JkErrTestClear();
    EXPECT_EQ(CdObjNameValid(c.text), c.result) << c.text;
    if (c.error == 0) {
      EXPECT_EQ(JkErrTestCount(), 0) << c.text;
      continue;
    }
    ASSERT_EQ(JkErrTestCount(), 1) << c.text;
    JkErrLogEntry e;
    ASSERT_EQ(JkErrTestEntry(0, &e), 0);
    EXPECT_EQ(e.base, JkToolsErrID()) << c.text;
    EXPECT_EQ(e.number, c.error) << c.text;
    EXPECT_NE(std::strstr(e.text, c.shown), nullptr) << c.text << ": " << e.text;
  }
}

struct NumCase {
  const char* name;
  char sepIn;
  const char* base;
  int next;
  char sepOut;
};

// Base and next number join to a name of the old width where that is possible: "Part009" gives
// "Part0" and 10, so Part010, while "Part099" gives "Part" and 100. A name of digits alone is not
// split; it gets number 1 and a separator.
TEST_F(NameCheck, NextNumberOfANumberedName) {
  const NumCase cases[] = {
      {"Part009", 0, "Part0", 10, 0},
      {"Part9", 0, "Part", 10, 0},
      {"Part10", 0, "Part", 11, 0},
      {"Part099", 0, "Part", 100, 0},
      {"Part0", 0, "Part", 1, 0},
      {"Part000", 0, "Part00", 1, 0},
      {"abc.12", '.', "abc", 13, '.'},
      {"abc12", '.', "abc12", 1, '.'},
      {"abc_12", '.', "abc", 13, '.'},
      {"abc", 0, "abc", 1, 0},
      {"abc", '.', "abc", 1, '.'},
      {"", 0, "", 1, 0},
      {"123", 0, "123", 1, '_'},
      {"123", '.', "123", 1, '.'},
      {"a99999999999", 0, "a99999999999", 1, 0},  // no int holds the number
      {"x2147483646", 0, "x", 2147483647, 0},
  };
  for (const NumCase& c : cases) {
    // The call cuts the name in place, so it needs a writable copy.
    char name[64];
    std::strcpy(name, c.name);
    char sep = c.sepIn;
    int next = -7;
    ASSERT_EQ(CdNameNextNum(name, &sep, &next), 0) << c.name;
    EXPECT_STREQ(name, c.base) << c.name;
    EXPECT_EQ(next, c.next) << c.name;
    EXPECT_EQ(sep, c.sepOut) << c.name;
  }
}

TEST_F(NameCheck, NextNumberRefusesNullArguments) {
  char sep = 0;
  int next = 0;
  EXPECT_EQ(CdNameNextNum(nullptr, &sep, &next), 1);
}

struct GenCase {
  int size;
  int result;
  const char* out;
};

// The suffix "_X5" and the terminator need 4 bytes. Size 8 leaves 4 letters of the base, size 5
// leaves one, and size 4 leaves none, so the call fails and dst stays as it was.
TEST_F(NameCheck, GeneratedNamesKeepTheSuffixAndCutTheBase) {
  const GenCase cases[] = {{32, 0, "Sketch_X5"}, {8, 0, "Sket_X5"}, {5, 0, "S_X5"}, {4, 1, "untouched"}};
  for (const GenCase& c : cases) {
    char dst[64] = "untouched";
    EXPECT_EQ(CdObjGenNameUtil("Sketch", "X", 5, dst, c.size), c.result) << c.size;
    EXPECT_STREQ(dst, c.out) << c.size;
  }
}

}  // namespace
