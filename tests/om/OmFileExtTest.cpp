// The document file extension appended to a bare file name.
#include <gtest/gtest.h>

#include <cstring>

#include "OmCoreFixture.h"
#include "om/OmFileExt.h"

using namespace omcore;

TEST(OmFileExt, IsTheDocumentExtension) { EXPECT_STREQ(OmFileExt(), ".jk3"); }

// The suffix is matched without regard to case and only as a whole: "BRACKET.JK3" stays, while
// "bracket.jk" becomes "bracket.jk.jk3".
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

// The size counts the terminator: 6 characters, 4 of extension and 1 zero byte make 11, so 10 is
// refused with buf unchanged and 11 fits exactly.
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
  // An explicit null extension is an error, not a request for the default one.
  EXPECT_EQ(OmNameAppendJk3(buf, 8, nullptr), 1);
  EXPECT_EQ(OmNameAppendJk3(buf, 0), 1);
  EXPECT_STREQ(buf, "a");
}

TEST_F(OmCoreTest, FileAndExtNamesTheStemsFile) {
  char out[32] = "x";
  EXPECT_EQ(OmFileAndExt("Templates_Title", out, sizeof(out)), 0);
  EXPECT_STREQ(out, "Templates_Title.jk3");
  EXPECT_EQ(OmFileAndExt("Title.JK3", out, sizeof(out)), 0);
  EXPECT_STREQ(out, "Title.JK3");
  // Nothing to name, or a name that does not fit: 1 and an empty name.
  EXPECT_EQ(OmFileAndExt("", out, sizeof(out)), 1);
  // Failure empties the output here, whereas OmNameAppendJk3 leaves its buffer as it was.
  EXPECT_STREQ(out, "");
  char small[8] = "x";
  EXPECT_EQ(OmFileAndExt("abcd", small, sizeof(small)), 1);  // "abcd.jk3" needs 9 bytes
  EXPECT_STREQ(small, "");
  // 3 + 4 + 1 fills the 8 bytes exactly.
  EXPECT_EQ(OmFileAndExt("abc", small, sizeof(small)), 0);
  EXPECT_STREQ(small, "abc.jk3");
}

// The folder comes back without its closing slash. A bin with no path gives 0 and an empty string,
// so only the return value tells failure apart.
TEST_F(OmCoreTest, FileLocGetIsTheFolderOfTheActiveBinsFile) {
  char out[64] = "x";
  ASSERT_EQ(OmFileLocGet(out, sizeof(out)), 0);
  EXPECT_STREQ(out, "");  // never saved
  std::strcpy(bin->path, "/data/parts/plate.jk3");
  ASSERT_EQ(OmFileLocGet(out, sizeof(out)), 0);
  EXPECT_STREQ(out, "/data/parts");
  char small[8] = "x";
  // "/data/parts" takes 12 bytes with its terminator, so a size of 8 fails and the output is
  // emptied.
  EXPECT_EQ(OmFileLocGet(small, sizeof(small)), 1);
  EXPECT_STREQ(small, "");
  EXPECT_EQ(OmFileLocGet(nullptr, 8), 1);
}
