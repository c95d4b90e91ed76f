// The comma-separated text form of the dimension attribute record, the
// control-code conversion of early texts and the legacy form that uses it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dimeval/DmAttrLegacy.h"
#include "dimeval/DmAttrText.h"
#include "dimeval/JsDimAttr.h"
#include "settings/CdUnit.h"

namespace {

// The text form of dmAttrSet(0) with the dimension colour 0.
std::string DefaultForm() {
  std::string s = ",,,,,,,0,0,0,1,0,2,0,2,2,0,1,8,";
  // Together with the twelve integers before them and the 27 after them, these make the 62 integer
  // fields.
  for (int i = 0; i < 23; ++i) s += "0,";
  s += "1,1,1,0,0,1,1,";
  s += "0,0,1,0,0,0,1,0,0,1,1,0,0,0,0,1,1,1,0,0,";
  // Reals carry four decimals, so a default of 3.06324 appears as 3.0632.
  s += "0.0000,0.0000,0.7000,1.0000,1.0000,3.0632,1.0000,0.5000,1.0000,1.5875,3.0632,1.5316,6.3807,0.1745,3.0632,"
       "3.0632,4.2545,6.3807,3.0632,3.0632,3.0632,0.0000,2.5000,45.0000,";
  return s;
}

// Gives each test a fresh default record under fixed unit and colour settings. Both settings are
// program-wide, so the old values are kept and put back for the tests that run later in the same
// process.
class DmAttrText : public ::testing::Test {
 protected:
  void SetUp() override {
    units_ = JgCdInitUnits;
    colour_ = JgCdAnnoDimClr;
    // Both settings must be in place before dmAttrSet, which takes them into the record it fills.
    JgCdInitUnits = 1;
    JgCdAnnoDimClr = 0;
    ASSERT_EQ(dmAttrSet(0, &attr_), 0);
  }
  void TearDown() override {
    JgCdInitUnits = units_;
    JgCdAnnoDimClr = colour_;
  }
  JsDimAttr attr_{};
  uint8_t units_ = 1;
  int colour_ = 0;
};

TEST_F(DmAttrText, TheDefaultRecordsFormIsThreeHundredCharacters) {
  char buf[512] = "";
  ASSERT_EQ(dmAttrEncode(buf, sizeof buf, &attr_), 0);
  EXPECT_EQ(std::string(buf), DefaultForm());
  // Seven commas for the empty texts, 62 one-digit integers of 2 characters, 23 reals of 7 and one
  // of 8 (45.0000): 7 + 124 + 161 + 8 = 300.
  EXPECT_EQ(std::strlen(buf), 300u);
}

TEST_F(DmAttrText, TextsAreWrittenUnquotedAndTheFormIsAppended) {
  std::strcpy(attr_.prefix, "R");
  std::strcpy(attr_.altSuffix, "in");
  std::strcpy(attr_.angTolMinus, "-0,5");  // the comma is written as it stands
  attr_.txtAux = -3;
  attr_.clFlags = 2;
  attr_.extLnAngle = 7.0;  // not part of the form
  attr_.styleId = 12;      // nor this
  char buf[512] = "env=";
  ASSERT_EQ(dmAttrEncode(buf, sizeof buf, &attr_), 0);
  // The cut drops the seven commas and the first ten integers, 20 characters, which are spelled
  // out here because the tenth is txtAux, now -3.
  std::string want = "env=R,,in,,,,-0,5,0,0,0,1,0,2,0,2,2,-3," + DefaultForm().substr(7 + 20);
  // The search includes the first real, so it finds the last five integers and not an earlier run
  // of the same digits. The fifth of them is clFlags.
  const size_t flags = want.find("1,1,1,0,0,0.0000,");
  ASSERT_NE(flags, std::string::npos);
  want.replace(flags, 10, "1,1,1,0,2,");
  EXPECT_EQ(std::string(buf), want);
}

TEST_F(DmAttrText, AFormThatDoesNotFitIsCutAndTerminated) {
  char buf[40];
  std::memset(buf, 'x', sizeof buf);
  // The encoder appends to the string already in the buffer, so the buffer must start as an empty
  // string and not as 40 x characters.
  buf[0] = '\0';
  EXPECT_EQ(dmAttrEncode(buf, 20, &attr_), 1);
  // A size of 20 leaves 19 characters and the terminator.
  EXPECT_EQ(std::string(buf), DefaultForm().substr(0, 19));
  EXPECT_EQ(buf[20], 'x');  // nothing past the size
  EXPECT_EQ(dmAttrEncode(nullptr, 20, &attr_), 1);
  EXPECT_EQ(dmAttrEncode(buf, 0, &attr_), 1);
  EXPECT_EQ(dmAttrEncode(buf, 20, nullptr), 1);
}

TEST_F(DmAttrText, AnUnterminatedTextStopsAtItsField) {
  std::memset(attr_.prefix, 'P', sizeof attr_.prefix);  // runs into the suffix
  std::strcpy(attr_.suffix, "S");
  std::memset(attr_.angTolMinus, 'T', sizeof attr_.angTolMinus);  // runs into the reserved bytes
  char buf[1024] = "";
  ASSERT_EQ(dmAttrEncode(buf, sizeof buf, &attr_), 0);
  const std::string s(buf);
  // rfind with position 0 can match only at the beginning, so this asks whether the form starts
  // with the text. The 32 P and 128 T are the full field sizes: reading stops there without a
  // terminator.
  EXPECT_EQ(s.rfind(std::string(32, 'P') + ",S,,,,," + std::string(128, 'T') + ",0,0,0,1,", 0), 0u) << s;
}

TEST(DmAttrStrConvert, EachCodeBecomesThePrefixWhileItFits) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const std::string code(1, kDmAttrOldCode);
  // A field holds 31 characters and a terminator. The five-character prefix fits at index 26 (26 +
  // 5 = 31) but not at 27, where an asterisk replaces the code. The index counts in the converted
  // text: in the last row the second code stands at 23 in the input but at 5 + 22 = 27 once the
  // first has grown.
  const Case cases[] = {
      {"at the start", code + "AB", "[JkX]AB"},
      {"two codes", "A" + code + "B" + code, "A[JkX]B[JkX]"},
      {"none", "plain", "plain"},
      {"at 26: the prefix ends at 30", std::string(26, 'a') + code, std::string(26, 'a') + "[JkX]"},
      {"at 27: no room", std::string(27, 'a') + code + "b", std::string(27, 'a') + "*b"},
      {"cut at 31", code + std::string(28, 'c'), "[JkX]" + std::string(26, 'c')},
      {"moved past 26 by an earlier code", code + std::string(22, 'd') + code, "[JkX]" + std::string(22, 'd') + "*"},
  };
  for (const Case& c : cases) {
    char field[32] = {};
    std::memcpy(field, c.in.data(), c.in.size() < 32 ? c.in.size() : 32);
    ASSERT_EQ(dmAttrStrConvert(field), 0) << c.name;
    EXPECT_EQ(std::string(field), c.out) << c.name;
  }
  char full[32];  // no terminator at all
  std::memset(full, 'z', sizeof full);
  ASSERT_EQ(dmAttrStrConvert(full), 0);
  // The last byte gives way to a terminator, so 31 of the 32 characters remain.
  EXPECT_EQ(std::string(full), std::string(31, 'z'));
  EXPECT_EQ(dmAttrStrConvert(nullptr), 1);
}

TEST(DmAttrLegacy, TheTwoLongTextsAreConverted) {
  // The literal is split after the escape because a hex escape swallows every hex digit that
  // follows, and the A would become part of it.
  std::string text =
      "\x18"
      "A,B\x18,";
  for (int i = 0; i < 5; ++i) text += "s,";
  // Each integer equals its own index, so a skipped or doubled field shows up in ints[45].
  for (int i = 0; i < 46; ++i) text += std::to_string(i) + ",";
  for (int i = 0; i < 25; ++i) text += "1.5,";
  text += "next";
  const char* c = text.c_str();
  JsDmAttrLegacy old{};
  ASSERT_EQ(dmAttrDecode1(&c, &old), 0);
  EXPECT_STREQ(old.text1, "[JkX]A");
  EXPECT_STREQ(old.text2, "B[JkX]");
  EXPECT_STREQ(old.shortTexts[4], "s");
  EXPECT_EQ(old.ints[45], 45);
  EXPECT_EQ(old.reals[24], 1.5);
  // The decoder moves the caller's pointer just past the last comma it used, ready for whatever
  // follows the record.
  EXPECT_STREQ(c, "next");
}

}  // namespace
