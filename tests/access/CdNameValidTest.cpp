// The validity rule of object names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "access/CdNameValid.h"
#include "base/Es.h"
#include "core/JkGlobals.h"
#include "core/JkMsg.h"
#include "om/OmName.h"
#include "startup/DbInit.h"
#include "DbLogged.h"

namespace {

class NameValid : public ::testing::Test {
 protected:
  // Started, so that the alerts are logged with their texts.
  void SetUp() override { ASSERT_EQ(JkDbInit(0, 0), 0); }
  // gtest runs this after a fatal failure in SetUp too, so the database is closed after each test
  // whatever its outcome.
  void TearDown() override { JkDbExit(); }
};

// One call and what must follow from it: the name, the size and mode passed, the expected return
// value and the expected text in the buffer afterwards.
struct Case {
  const char* in;
  int size, mode;
  int result;
  const char* out;
};

TEST_F(NameValid, ChecksAndRepairs) {
  // Mode -2 mends the text and answers 1, while modes 0 and 1 leave a reserved character in place
  // and answer 0. Padding with zeros belongs to mode 1: "12" becomes "0012" there but stays "12"
  // in mode 0, and neither "1000" nor "0" changes.
  const Case cases[] = {
      {"two,words", 32, -2, 1, "two_words"},
      {"two,words", 32, 1, 0, "two,words"},
      {"two,words", 32, 0, 0, "two,words"},
      {"*", 32, 1, 1, "*"},
      {"*star", 32, 1, 0, "*star"},
      {"*star", 32, -2, 1, "_star"},
      {"12", 32, 1, 1, "0012"},
      {"12", 32, 0, 1, "12"},
      {"1000", 32, 1, 1, "1000"},
      {"0", 32, 1, 1, "0"},
      {"  padded  ", 32, 0, 1, "padded"},
      {"a#b", 32, -2, 1, "a_b"},
      {"@first", 32, 0, 0, "@first"},
      {"fine name", 32, 1, 1, "fine name"},
  };
  for (const Case& c : cases) {
    // The check edits its argument in place, so each row works on a writable copy and never on the
    // string literal.
    char buf[64];
    std::strcpy(buf, c.in);
    EXPECT_EQ(CdNameIsOkUtil(buf, c.size, c.mode), c.result) << c.in << " mode " << c.mode;
    EXPECT_STREQ(buf, c.out) << c.in << " mode " << c.mode;
  }
}

TEST_F(NameValid, ABlankNameIsInvalidInEveryModeAndReportedInModesOneAndMinusOne) {
  for (int mode : {-2, -1, 0, 1, 2}) {
    // Cleared for each mode, so that the count below holds only what this one call logged.
    JkErrTestClear();
    char buf[8] = "   ";
    EXPECT_EQ(CdNameIsOkUtil(buf, 8, mode), 0) << mode;
    EXPECT_EQ(DbLoggedCount(kDbErrNameBlank), mode == 1 || mode == -1 ? 1 : 0) << mode;
  }
}

TEST_F(NameValid, ALongNameIsCutInRepairModesAndRefusedOtherwise) {
  char buf[64];
  // With size 32 the terminator takes one byte, so a repair keeps 31 of the 40 characters.
  std::memset(buf, 'a', 40);
  buf[40] = '\0';
  JkErrTestClear();
  EXPECT_EQ(CdNameIsOkUtil(buf, 32, -1), 1);
  EXPECT_EQ(std::strlen(buf), 31u);
  EXPECT_EQ(DbLoggedCount(kDbErrNameCut), 1);
  // The repair above left 31 characters, which would fit, so the long name is built again before
  // the refusal is tested.
  std::memset(buf, 'a', 40);
  buf[40] = '\0';
  JkErrTestClear();
  EXPECT_EQ(CdNameIsOkUtil(buf, 32, 1), 0);
  EXPECT_EQ(std::strlen(buf), 40u);
  // Fatal on purpose in its place: the next line reads the logged text, which needs an entry to
  // exist.
  ASSERT_EQ(DbLoggedCount(kDbErrNameTooLong), 1);
  EXPECT_NE(DbLoggedText(kDbErrNameTooLong).find("32"), std::string::npos) << DbLoggedText(kDbErrNameTooLong);
}

TEST_F(NameValid, ARepairReportsEachReplacedCharacterInModeMinusOne) {
  char buf[32] = "a,b#c";
  JkErrTestClear();
  EXPECT_EQ(CdNameIsOkUtil(buf, 32, -1), 1);
  EXPECT_STREQ(buf, "a_b_c");
  // One entry per replaced character: the comma and the '#' give two. Mode -2 makes the same
  // repair without logging.
  EXPECT_EQ(DbLoggedCount(kDbErrNameCharRepaired), 2);
  char quiet[32] = "a,b#c";
  JkErrTestClear();
  EXPECT_EQ(CdNameIsOkUtil(quiet, 32, -2), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNameCharRepaired), 0);
}

TEST_F(NameValid, ACheckReportsTheFirstReservedCharacter) {
  // Emptied first, so that entry 0 read below comes from this call.
  EsTestReset();
  char buf[32] = "a,b";
  EXPECT_EQ(CdNameIsOkUtil(buf, 32, 1), 0);
  ASSERT_GE(EsTestEntryCount(), 1);
  EsTestEntry e;
  ASSERT_EQ(EsTestGetEntry(0, &e), 0);
  // The detail carries the whole name as it was passed, not just the comma.
  EXPECT_EQ(e.detail, "a,b");
  EsTestReset();
}

TEST_F(NameValid, ReservedFirstCharactersCountFromVersion1375) {
  const int saved = JgFtrVersion;
  // Just below 1375 the leading '*' is accepted in mode 1, where the table above expects 0 for the
  // same text. The version is global; EXPECT does not leave the test, so the restoring line is
  // reached even when the check fails.
  JgFtrVersion = 1370;
  char buf[16] = "*star";
  EXPECT_EQ(CdNameIsOkUtil(buf, 16, 1), 1);
  JgFtrVersion = saved;
}

TEST_F(NameValid, AnObjectManagerNameIsCheckedWithinItsCapacity) {
  char text[256] = "a,b";
  JsOmName name{};
  ASSERT_EQ(OmNameProxy(&name, text, sizeof(text)), 0);
  EXPECT_EQ(CdNameIsValid(&name, 0), 0);
  // The proxy refers to this buffer, so the new text is seen through the same name without another
  // OmNameProxy call.
  std::strcpy(text, "Layer0001");
  EXPECT_EQ(CdNameIsValid(&name, 0), 1);
}

// A name is valid (1) or not (0); a null name is neither, and logged.
TEST_F(NameValid, ANullNameFailsApartFromNotValid) {
  char text[256] = "";
  JsOmName name{};
  ASSERT_EQ(OmNameProxy(&name, text, sizeof(text)), 0);
  const struct {
    const char* text;  // the proxy's text; null for no name at all
    int answer;
    int nullArgLogged;
  } cases[] = {{"Layer0001", 1, 0}, {"a,b", 0, 0}, {nullptr, kCdNameIsValidFailed, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "null name");
    if (c.text) std::strcpy(text, c.text);
    // The difference of two counts is compared, because the log is not cleared between the rows.
    const int before = DbLoggedCount(kDbErrNullArg);
    EXPECT_EQ(CdNameIsValid(c.text ? &name : nullptr, 0), c.answer);
    EXPECT_EQ(DbLoggedCount(kDbErrNullArg) - before, c.nullArgLogged);
  }
}

TEST_F(NameValid, ANameOfSizeBytesDoesNotFitItsSize) {
  // The size counts the terminator: 32 characters need 33 bytes.
  char buf[64];
  std::memset(buf, 'b', 32);
  buf[32] = '\0';
  JkErrTestClear();
  EXPECT_EQ(CdNameIsOkUtil(buf, 32, 1), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNameTooLong), 1);
  // The cut to 31 characters is what lets the same buffer pass in mode 1 on the next check but
  // one.
  EXPECT_EQ(CdNameIsOkUtil(buf, 32, -2), 1);
  EXPECT_EQ(std::strlen(buf), 31u);
  EXPECT_EQ(CdNameIsOkUtil(buf, 32, 1), 1);
  // A size of 0 has no room even for the terminator, so a name that has just passed is refused.
  EXPECT_EQ(CdNameIsOkUtil(buf, 0, 1), 0);
}

TEST_F(NameValid, FileNamesReserveThePathCharacters) {
  // A lone "*" is refused here in mode 1, although CdNameIsOkUtil accepts it. In "a,b/c" both the
  // comma, reserved in object names too, and the slash are replaced.
  const Case cases[] = {
      {"a/b", 32, -2, 1, "a_b"},      {"a/b", 32, 1, 0, "a/b"},
      {"a/b", 32, 0, 0, "a/b"},       {"x:y*z?", 32, -2, 1, "x_y_z_"},
      {"q\"<>|", 32, -2, 1, "q____"}, {"back\\slash", 32, -2, 1, "back_slash"},
      {"*", 32, 1, 0, "*"},           {"plain.jk3", 32, 1, 1, "plain.jk3"},
      {"a,b/c", 32, -2, 1, "a_b_c"},  {"a,b/c", 32, 1, 0, "a,b/c"},
  };
  for (const Case& c : cases) {
    char buf[64];
    std::strcpy(buf, c.in);
    EXPECT_EQ(CdNameIsOkForFile(buf, c.size, c.mode), c.result) << c.in << " mode " << c.mode;
    EXPECT_STREQ(buf, c.out) << c.in << " mode " << c.mode;
    // The first call may have repaired the buffer, so the input is copied again; otherwise
    // CdNameIsOkForName would be given an already mended name.
    std::strcpy(buf, c.in);
    EXPECT_EQ(CdNameIsOkForName(buf, c.size, c.mode), c.result) << c.in << " mode " << c.mode;
  }
}

TEST_F(NameValid, AFileCharacterIsReportedOnlyInAPositiveMode) {
  struct Mode {
    int mode;
    int fileChar, repaired;
  };
  // Mode 1 logs the refused character and mode -1 the repair, one entry each; modes 0 and -2 log
  // neither.
  for (const Mode& m : {Mode{1, 1, 0}, Mode{0, 0, 0}, Mode{-1, 0, 1}, Mode{-2, 0, 0}}) {
    JkErrTestClear();
    char buf[16] = "a/b";
    CdNameIsOkForFile(buf, 16, m.mode);
    EXPECT_EQ(DbLoggedCount(kDbErrNameFileChar), m.fileChar) << m.mode;
    EXPECT_EQ(DbLoggedCount(kDbErrNameCharRepaired), m.repaired) << m.mode;
  }
}

TEST_F(NameValid, CopyRepairsIntoTheDestination) {
  // Filled beforehand, so that the empty results below prove the copy wrote the terminator for a
  // blank and for a null source.
  char out[8] = "junk";
  EXPECT_EQ(CdNameCopy("   ", out, sizeof(out)), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(CdNameCopy(nullptr, out, sizeof(out)), 0);
  EXPECT_STREQ(out, "");
  JkErrTestClear();
  // The blanks are trimmed and the comma is replaced; the logged repair shows that the copy
  // reports as mode -1 does.
  EXPECT_EQ(CdNameCopy(" a,b ", out, sizeof(out)), 0);
  EXPECT_STREQ(out, "a_b");
  EXPECT_EQ(DbLoggedCount(kDbErrNameCharRepaired), 1);
  // Ten characters into 8 bytes: seven are kept and the eighth byte holds the terminator. A cut
  // still counts as success.
  EXPECT_EQ(CdNameCopy("abcdefghij", out, sizeof(out)), 0);
  EXPECT_STREQ(out, "abcdefg");
  // A null destination is the failing case, unlike a null source, which gives an empty name.
  EXPECT_EQ(CdNameCopy("a", nullptr, 8), 1);
}

}  // namespace
