// The document file extension appended to a bare file name.
#include <gtest/gtest.h>

#include <cstring>

#include "OmCoreFixture.h"
#include "om/OmFileExt.h"

using namespace omcore;

TEST(OmFileExt, IsTheDocumentExtension) { EXPECT_STREQ(OmFileExt(), ".jk3"); }

TEST_F(OmCoreTest, AppendJk3AddsTheExtensionOnlyWhenItIsMissing) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"bracket", "bracket.jk3"},
      {"bracket.jk3", "bracket.jk3"},
      {"BRACKET.JK3", "BRACKET.JK3"},
      {"bracket.jk", "bracket.jk.jk3"},
      {"", ".jk3"},
  };
  for (const Case& c : cases) {
    char buf[64];
    std::strcpy(buf, c.in);
    EXPECT_EQ(OmNameAppendJk3(buf, sizeof(buf)), 0) << c.in;
    EXPECT_STREQ(buf, c.out) << c.in;
  }
}

TEST_F(OmCoreTest, AppendJk3TakesTheCallersExtension) {
  char buf[32] = "plate";
  EXPECT_EQ(OmNameAppendJk3(buf, sizeof(buf), ".bak"), 0);
  EXPECT_STREQ(buf, "plate.bak");
}

TEST_F(OmCoreTest, AppendJk3RefusesAResultThatDoesNotFitAndKeepsTheName) {
  char buf[10] = "abcdef";  // "abcdef.jk3" needs 11 bytes
  EXPECT_EQ(OmNameAppendJk3(buf, sizeof(buf)), 1);
  EXPECT_STREQ(buf, "abcdef");
  EXPECT_TRUE(Logged(kOmErrBadArg));
  char fits[11] = "abcdef";
  EXPECT_EQ(OmNameAppendJk3(fits, sizeof(fits)), 0);
  EXPECT_STREQ(fits, "abcdef.jk3");
}

TEST_F(OmCoreTest, AppendJk3RefusesNullArguments) {
  char buf[8] = "a";
  EXPECT_EQ(OmNameAppendJk3(nullptr, 8), 1);
  EXPECT_EQ(OmNameAppendJk3(buf, 8, nullptr), 1);
  EXPECT_EQ(OmNameAppendJk3(buf, 0), 1);
  EXPECT_STREQ(buf, "a");
}
