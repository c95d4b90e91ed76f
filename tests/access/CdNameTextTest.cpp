// Name text operations: building, splitting, shortening, expanding, parsing
// and cleaning names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AccessFixture.h"
#include "NameNumClass.h"
#include "access/CdNameText.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"

using namespace access_test;

namespace {

// Each test starts at version 2200, so the newer rules hold until a test lowers JgFtrVersion.
// TearDown restores the version and clears JgTargObj, so that neither carries over into the next
// test.
class NameText : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    NameNumClassSetup();
    saved = JgFtrVersion;
    JgFtrVersion = 2200;
  }
  void TearDown() override {
    JgFtrVersion = saved;
    JgTargObj = nullptr;
    NameNumClassRemove();
    AccessTest::TearDown();
  }
  int saved = 0;
};

TEST_F(NameText, PrefixJoinsWithTheDefaultSeparatorAndCutsTo31) {
  char out[64];
  ASSERT_EQ(CdNamePrefix("Base", 0, "Extrude", out, sizeof(out)), 0);
  EXPECT_STREQ(out, "Base_Extrude");
  ASSERT_EQ(CdNamePrefix("Base", '-', "Extrude", out, sizeof(out)), 0);
  EXPECT_STREQ(out, "Base-Extrude");
  // The limit of 31 bytes holds even though out has room for 64: "Base_" takes 5, which leaves 26
  // of the 40.
  const std::string name(40, 'n');
  ASSERT_EQ(CdNamePrefix("Base", 0, name.c_str(), out, sizeof(out)), 0);
  EXPECT_EQ(std::string(out), "Base_" + std::string(26, 'n'));
  // A buffer below that limit decides instead: 8 bytes hold "Base_Ex" and the terminator.
  char small[8];
  ASSERT_EQ(CdNamePrefix("Base", 0, "Extrude", small, sizeof(small)), 0);
  EXPECT_STREQ(small, "Base_Ex");
  JgFtrVersion = 1343;
  ASSERT_EQ(CdNamePrefix("Base", 0, "Extrude", out, sizeof(out)), 0);
  EXPECT_STREQ(out, "Base.Extrude");
}

TEST_F(NameText, SuffixKeepsTheNumberWholeAndShortensTheText) {
  char text[32];
  // A buffer of 32 holds 31 characters. "_12" needs three of them, so 28 of the 40 remain.
  const std::string src(40, 's');
  ASSERT_EQ(CdNameSuffix(src.c_str(), text, sizeof(text), 0, 12), 0);
  EXPECT_EQ(std::string(text), std::string(28, 's') + "_12");
  char own[32] = "Cut";
  // With a null source the text already in the buffer is extended in place.
  ASSERT_EQ(CdNameSuffix(nullptr, own, sizeof(own), '.', 7), 0);
  EXPECT_STREQ(own, "Cut.7");
  // "_12" and its terminator need four bytes and there are three. The call answers 1 and leaves
  // the text as it was, since a cut number would name something else.
  char tiny[3] = "ab";
  EXPECT_EQ(CdNameSuffix(nullptr, tiny, sizeof(tiny), '_', 12), 1);
  EXPECT_STREQ(tiny, "ab");
}

TEST_F(NameText, ConcatJoinsWholeFromVersion1375) {
  char out[64];
  // 20 + 15 = 35 bytes go past the old limit of 31 and still come back whole; here only the size
  // of out limits the join.
  ASSERT_EQ(CdNameConcat(std::string(20, 'a').c_str(), std::string(15, 'b').c_str(), out, sizeof(out)), 0);
  EXPECT_EQ(std::string(out), std::string(20, 'a') + std::string(15, 'b'));
  char small[10];
  ASSERT_EQ(CdNameConcat("first", "second", small, sizeof(small)), 0);
  EXPECT_STREQ(small, "firstseco");
}

TEST_F(NameText, ConcatBefore1375DropsTheFrontOfTheFirstText) {
  JgFtrVersion = 1374;
  char out[64];
  // 20 + 15 = 35 is four too many for 31, so exactly "ABCD" goes from the front while the second
  // text stays whole.
  const std::string first = "ABCD" + std::string(16, 'a');
  ASSERT_EQ(CdNameConcat(first.c_str(), std::string(15, 'b').c_str(), out, sizeof(out)), 0);
  EXPECT_EQ(std::string(out), std::string(16, 'a') + std::string(15, 'b'));
  // A second text longer than the old name: never more than the first text
  // is dropped, and the join is cut to 31 bytes.
  ASSERT_EQ(CdNameConcat("abc", std::string(40, 'z').c_str(), out, sizeof(out)), 0);
  // 3 + 40 is 12 too many, but the first text has only three bytes to give, so the rest is cut
  // from the end.
  EXPECT_EQ(std::string(out), std::string(31, 'z'));
  ASSERT_EQ(CdNameConcat("abc", "def", out, sizeof(out)), 0);
  EXPECT_STREQ(out, "abcdef");
}

TEST_F(NameText, ShortenCutsByTheRuleOfTheVersion) {
  char text[32] = "abcdefghij";
  // The size includes the terminator, so 5 keeps four bytes.
  ASSERT_EQ(CdNameShorten(text, 5), 0);
  EXPECT_STREQ(text, "abcd");
  char utf[32] = "ab\xc3\xa9z";  // "abéz": the cut does not split the two-byte character
  ASSERT_EQ(CdNameShorten(utf, 4), 0);
  EXPECT_STREQ(utf, "ab");
  // The older rule counts bytes only. A size of 4 keeps three, which leaves the first half of the
  // two-byte character at the end.
  JgFtrVersion = 1369;
  char old[32] = "ab\xc3\xa9z";
  ASSERT_EQ(CdNameShorten(old, 4), 0);
  EXPECT_STREQ(old, "ab\xc3");
  char shortText[32] = "ab";
  ASSERT_EQ(CdNameShorten(shortText, 4), 0);
  EXPECT_STREQ(shortText, "ab");
}

TEST_F(NameText, DivideSplitsATrailingNumber) {
  struct Case {
    const char* name;
    char sep;
    const char* base;
    int number;
  };
  // A number is split off only when the separator stands right before the digits, a base remains
  // and there are at most nine digits, which always fit an int. Otherwise the whole name is the
  // base and the number is 1. Separator 0 expects the digits straight after the base.
  const Case cases[] = {
      {"Base_12", '_', "Base", 12},
      {"Base_x12", '_', "Base_x12", 1},
      {"Base12", 0, "Base", 12},
      {"12", 0, "12", 1},
      {"Base", 0, "Base", 1},
      {"_12", '_', "_12", 1},
      {"Base_", '_', "Base_", 1},
      {"Base_1234567890", '_', "Base_1234567890", 1},
      {"Base_123456789", '_', "Base", 123456789},
  };
  for (const Case& c : cases) {
    char base[32] = "junk";
    // Both results start with values that no case expects, so the call has to write them even when
    // it splits nothing.
    int number = -5;
    ASSERT_EQ(CdNameDivide(c.name, c.sep, base, &number), 0) << c.name;
    EXPECT_STREQ(base, c.base) << c.name;
    EXPECT_EQ(number, c.number) << c.name;
  }
}

TEST_F(NameText, DivideCutsALongBaseTo31Bytes) {
  // CdNameDivide is given no size for the base, so the buffer must hold 31 bytes and the
  // terminator.
  char base[32];
  int number = 0;
  // The 7 lies far behind byte 31, so the number has to be taken off before the base is cut.
  const std::string longName = std::string(40, 'q') + "_7";
  ASSERT_EQ(CdNameDivide(longName.c_str(), '_', base, &number), 0);
  EXPECT_EQ(std::string(base), std::string(31, 'q'));
  EXPECT_EQ(number, 7);
  const std::string whole = std::string(40, 'w');
  ASSERT_EQ(CdNameDivide(whole.c_str(), '_', base, &number), 0);
  EXPECT_EQ(std::string(base), std::string(31, 'w'));
  EXPECT_EQ(number, 1);
}

TEST_F(NameText, CleanStripsBracketsAndTheComponentDecoration) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Only an arrow at the end is removed: "a -> b -->" keeps the inner one. A '>' without the rest
  // of the arrow is part of the name, and "()" leaves an empty text.
  const Case cases[] = {
      {"(Bolt -->)", "Bolt"}, {"Bolt ->", "Bolt"}, {"(Nut)", "Nut"}, {"a -> b -->", "a -> b"},
      {"Plain", "Plain"},     {"()", ""},          {"x>", "x>"},
  };
  for (const Case& c : cases) {
    char text[64];
    // The cleaning is done in place, so it needs a writable copy of the case.
    std::strcpy(text, c.in);
    ASSERT_EQ(CdNameClean(text), 0);
    EXPECT_STREQ(text, c.out) << c.in;
  }
}

TEST_F(NameText, ParseSplitsFileAndRootAndAddsTheExtension) {
  char file[256], root[256];
  int local = -7;
  // The first comma separates file and root. "bracket" gets the extension, and the remaining
  // "Part,1" becomes "Part_1". The repair must not reach the caller's text, which is compared
  // again below.
  const char ref[] = "bracket,Part,1";
  ASSERT_EQ(CdNameParse(ref, file, root, &local), 0);
  EXPECT_STREQ(file, "bracket.jk3");
  EXPECT_STREQ(root, "Part_1");  // the second comma is repaired
  EXPECT_EQ(local, 0);
  EXPECT_STREQ(ref, "bracket,Part,1");
  // A file that already has the extension does not get a second one, and the local flag may be
  // null.
  ASSERT_EQ(CdNameParse("a.jk3,Body", file, root, nullptr), 0);
  EXPECT_STREQ(file, "a.jk3");
  EXPECT_STREQ(root, "Body");
  EXPECT_EQ(CdNameParse("plate,   ", file, root, &local), 1);  // a blank root
}

TEST_F(NameText, ParseWithoutACommaNamesTheTargetsFile) {
  char file[256] = "junk", root[256] = "junk";
  int local = -7;
  // Without a comma the whole text is the root and local becomes 1. The file stays empty while
  // there is no target; once "shaft" is set below, its name is given as it stands, without an
  // extension.
  ASSERT_EQ(CdNameParse("Body", file, root, &local), 0);
  EXPECT_STREQ(file, "");
  EXPECT_STREQ(root, "Body");
  EXPECT_EQ(local, 1);
  ASSERT_EQ(OmBinSetTarget("shaft", kCdTargSlot, 1), 0);
  ASSERT_EQ(CdNameParse("Body", file, root, &local), 0);
  EXPECT_STREQ(file, "shaft");
  JsObjBin* shaft = doc->bins[kCdTargSlot];
  OmBinClose(&shaft);
}

TEST_F(NameText, ExpandReplacesAnAbbreviatedRootByItsFullName) {
  // The roots live in the target's bin (slot 4); the active bin of slot 0
  // has no name, so the look-up goes on to the target's bin.
  ASSERT_EQ(OmBinSetTarget("assy", kCdTargSlot, 1), 0);
  JsObjBin* assy = doc->bins[kCdTargSlot];
  NameNumRec r;
  // The root is registered under the short name and its object carries the long one, so an
  // expansion has to find the root first and then ask its object.
  std::strcpy(r.name, "Long~1");
  std::strcpy(r.full, "Long bracket assembly");
  const int root = AddNameNum(doc, assy, r);
  ASSERT_EQ(OmRootAdd("Long~1", root), 0);
  NameNumRec other;
  std::strcpy(other.full, "Something else");
  ASSERT_EQ(OmRootAdd("Lo~2", AddNameNum(doc, assy, other)), 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  char out[64];
  // "Long~1" is found as a root, and the full name is accepted because it begins with "Long", the
  // part before the '~'.
  ASSERT_EQ(CdNameExpand("Long~1", out, sizeof(out)), 0);
  EXPECT_STREQ(out, "Long bracket assembly");
  // The root was found in another bin than the active one, yet slot and bin must be the same as
  // before, or the caller's next work would land in the target.
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(doc->activeBin, bin);
  ASSERT_EQ(CdNameExpand("Lo~2", out, sizeof(out)), 0);
  EXPECT_STREQ(out, "Lo~2");  // the full name does not begin with "Lo"
  // An abbreviation without a root is no failure: the text is handed back as it came, like a name
  // without '~'.
  ASSERT_EQ(CdNameExpand("Gone~3", out, sizeof(out)), 0);
  EXPECT_STREQ(out, "Gone~3");
  ASSERT_EQ(CdNameExpand("Plain", out, sizeof(out)), 0);
  EXPECT_STREQ(out, "Plain");
  // Six bytes hold five characters, so the expansion is cut after the blank.
  char small[6];
  ASSERT_EQ(CdNameExpand("Long~1", small, sizeof(small)), 0);
  EXPECT_STREQ(small, "Long ");
  ASSERT_EQ(OmBinSetActive(kCdTargSlot), 0);  // found in the active bin itself
  ASSERT_EQ(CdNameExpand("Long~1", out, sizeof(out)), 0);
  EXPECT_STREQ(out, "Long bracket assembly");
  ASSERT_EQ(OmBinSetActive(0), 0);
  OmBinClose(&assy);
}

TEST_F(NameText, AListNameDecoratesComponents) {
  NameNumRec comp;
  std::strcpy(comp.name, "Bolt");
  // For objects of class 88, open chooses between " -->" and " ->"; plain is of another class and
  // gets no arrow.
  comp.open = 1;
  const int open = AddNameNum(doc, bin, comp, 88);
  comp.open = 0;
  const int closed = AddNameNum(doc, bin, comp, 88);
  const int plain = AddNameNum(doc, bin, "Nut");
  NameNumClassSetup(88);
  // CdObjNameForList is given no size, so the buffer needs room for the name, its arrow and the
  // terminator.
  char out[272];
  JsObjHandle h{open, nullptr, 0};
  ASSERT_EQ(CdObjNameForList(&h, out), 0);
  EXPECT_STREQ(out, "Bolt -->");
  h = {closed, nullptr, 0};
  ASSERT_EQ(CdObjNameForList(&h, out), 0);
  EXPECT_STREQ(out, "Bolt ->");
  h = {plain, nullptr, 0};
  ASSERT_EQ(CdObjNameForList(&h, out), 0);
  EXPECT_STREQ(out, "Nut");
  NameNumClassRemove(88);
}

}  // namespace
