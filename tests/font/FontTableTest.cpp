// The font table: its file, records and numbering, the TrueType faces after
// them, the entry check, names to numbers and the default font.
#include "font/FontTableTest.h"

#include <cstring>
#include <string>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "font/FontErr.h"
#include "font/FontInit.h"
#include "font/FontLang.h"
#include "win/WinGdi.h"

namespace {

TEST_F(FontTableTest, ACommentedTableHoldsTheTrueTypeFacesNumberedFromOne) {
  Table("# only\n# comments\r\n");
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(JgFnTable.cacheSize, 0);
  ASSERT_EQ(JgFnTable.count, 4);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(Ent(i).num, i);
    EXPECT_STREQ(Ent(i).type, "TTF");
    EXPECT_EQ(Ent(i).kind, 4);
    EXPECT_STREQ(Ent(i).file, Ent(i).name);
  }
  EXPECT_STREQ(Ent(1).name, "@Tarvo Test Vertical");
  // A second load changes nothing.
  Table("9\n1 jksimplex.fnt\n");
  EXPECT_EQ(Load(), 0);
  EXPECT_EQ(JgFnTable.count, 4);
}

TEST_F(FontTableTest, TheFileParsesByItsLinesAndWords) {
  Stroke("jksimplex.fnt", "Tarvo Test Stroke");
  Table(
      "# heading\r\n12 fonts at once\n\n2\tjksimplex.fnt\n"
      "# between\n1 jksimplex.fnt\n3, f.fnt SJIS double extra\n65537,  jk" +
      std::string(40, 'x') + "\n7\n8 never.fnt\n");
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(JgFnTable.cacheSize, 12);
  ASSERT_EQ(JgFnTable.count, 5 + 4);
  // Sorted by number: 65537 is 1.
  EXPECT_EQ(Ent(1).num, 1);
  EXPECT_EQ(Ent(3).num, 2);
  EXPECT_EQ(Ent(4).num, 3);
  EXPECT_STREQ(Ent(4).file, "f.fnt");
  EXPECT_STREQ(Ent(4).type, "SJIS");
  EXPECT_STREQ(Ent(4).mode, "double");
  EXPECT_STREQ(Ent(3).type, "");  // a number and a file alone
  EXPECT_STREQ(Ent(3).mode, "");
  EXPECT_EQ(Ent(4).kind, 0);  // not found: the record stays as it was
  EXPECT_TRUE(Logged(kFnErrFontMissing));
  // The records of the 1 line and the 65537 line, both numbered 1, keep the
  // file's order (the sort is stable); the long file name is cut to 36.
  EXPECT_STREQ(Ent(1).file, "jksimplex.fnt");
  EXPECT_EQ(Ent(2).num, 1);
  EXPECT_STREQ(Ent(2).file, ("jk" + std::string(34, 'x')).c_str());
  // A number alone ended the parse; its record stays, without a file.
  EXPECT_EQ(Ent(5).num, 7);
  EXPECT_STREQ(Ent(5).file, "");
  // The stroke fonts get their names and byte kinds; the faces follow.
  EXPECT_STREQ(Ent(3).name, "Tarvo Test Stroke");
  EXPECT_EQ(Ent(3).kind, 2);
  EXPECT_EQ(Ent(6).num, 6);
  EXPECT_STREQ(Ent(6).type, "TTF");
  EXPECT_EQ(fnName2Num("tarvo TEST stroke"), 1);
  EXPECT_EQ(fnName2Num("Arial Unicode MS"), 7);
  EXPECT_EQ(fnName2Num(""), 0);
  EXPECT_EQ(fnName2Num(nullptr), 0);
}

TEST_F(FontTableTest, TheSecondNameIsReadOnlyWhenTheFirstIsMissing) {
  // Not the data folder's table either.
  const std::string data = std::getenv("TARVO_DATA_DIR") ? std::getenv("TARVO_DATA_DIR") : "";
  setenv("TARVO_DATA_DIR", dir_.c_str(), 1);
  Table("3\n", "jk_font_table");
  ASSERT_EQ(Load(), 0);
  setenv("TARVO_DATA_DIR", data.c_str(), 1);
  EXPECT_EQ(JgFnTable.cacheSize, 3);
  fnFontTableLoad("free");
  Table("5\n");
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(JgFnTable.cacheSize, 5);
  // A header whose first word has no leading digit: 0, the records follow.
  fnFontTableLoad("free");
  Table("fonts 12\n1 jkmissing.fnt\n");
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(JgFnTable.cacheSize, 0);
  ASSERT_EQ(JgFnTable.count, 1 + 4);
  EXPECT_STREQ(Ent(1).file, "jkmissing.fnt");
}

TEST_F(FontTableTest, FiveFileRecordsPutTheFacesFromSix) {
  Stroke("jksimplex.fnt", "Tarvo Test Stroke");
  Table("1\n1 jksimplex.fnt\n2 jksimplex.fnt\n3 jksimplex.fnt\n4 jksimplex.fnt\n5 jksimplex.fnt\n");
  ASSERT_EQ(Load(), 0);
  ASSERT_EQ(JgFnTable.count, 9);
  for (int i = 6; i <= 9; ++i) EXPECT_EQ(Ent(i).num, i);
}

TEST_F(FontTableTest, AnOutlineFontIsConvertedByTheEntryCheck) {
  std::filesystem::copy_file(TARVO_TEST_FIXTURES "/outline/TarvoTestMaps.ttf", dir_ / "supp" / "maps.ttf");
  Stroke("jksimplex.fnt", "Tarvo Test Stroke");
  Table("1\n1 jksimplex.fnt\n2 jksimplex.fnt\n3 maps.ttf UNICODE\n");
  ASSERT_EQ(Load(), 0);
  EXPECT_TRUE(std::filesystem::exists("supp/_font3.fnt"));
  EXPECT_STREQ(Ent(3).name, "Tarvo Test Maps Regular");
  EXPECT_EQ(Ent(3).kind, 3);
  EXPECT_STREQ(Ent(3).file, "maps.ttf");  // the record's file never changes
}

TEST_F(FontTableTest, DamagedFontFilesLeaveTheirRecords) {
  std::ofstream(dir_ / "supp" / "jkshort.fnt") << "too short";
  Table("1\n1 jkshort.fnt\n2 jkmissing.fnt\n3 SomeFace ttf\n");
  ASSERT_EQ(Load(), 0);
  EXPECT_TRUE(Logged(kFnErrFontShort));
  EXPECT_TRUE(Logged(kFnErrFontMissing));
  EXPECT_STREQ(Ent(1).name, "");
  EXPECT_EQ(Ent(1).kind, 0);
  // A record of type "ttf" in any case is a TrueType font: no file is read.
  EXPECT_STREQ(Ent(3).type, "ttf");
  EXPECT_EQ(Ent(3).kind, 4);
}

TEST_F(FontTableTest, NoTableFileFailsTheLoadAndOnlyTheFirstLoadReads) {
  // The data folder's table is found last on the search path: take it away.
  const std::string data = std::getenv("TARVO_DATA_DIR") ? std::getenv("TARVO_DATA_DIR") : "";
  setenv("TARVO_DATA_DIR", dir_.c_str(), 1);
  EXPECT_EQ(Load(), 1);
  EXPECT_TRUE(Logged(kFnErrNoTableFile));
  EXPECT_EQ(JgFnTable.count, 0);
  // Only the first load reads the file, whatever its outcome.
  Table("1\n");
  EXPECT_EQ(Load(), 0);
  EXPECT_EQ(JgFnTable.count, 0);
  setenv("TARVO_DATA_DIR", data.c_str(), 1);
  EXPECT_EQ(fnFontTableLoad("nonsense"), 1);
}

TEST_F(FontTableTest, OutOfMemoryEmptiesTheTable) {
  Stroke("jksimplex.fnt", "Tarvo Test Stroke");
  Table("1\n1 jksimplex.fnt\n2 jksimplex.fnt\n");
  const long live = JkMemTestLiveBlocks();
  bool loaded = false;
  for (int n = 1; n < 200 && !loaded; ++n) {
    fnFontTableLoad("free");
    fnGlyphRangesRelease();
    JkMemTestFailAt(n);
    const int st = Load();
    JkMemTestFailAt(0);
    if (st == 0) {
      loaded = true;
      EXPECT_EQ(JgFnTable.count, 6) << n;
    } else {
      EXPECT_EQ(JgFnTable.count, 0) << n;
      EXPECT_EQ(JgFnTable.ents, nullptr) << n;
      // The shortage has passed: the next load reads the table.
      EXPECT_EQ(Load(), 0) << n;
      EXPECT_EQ(JgFnTable.count, 6) << n;
    }
  }
  EXPECT_TRUE(loaded);
  fnFontTableLoad("free");
  fnGlyphRangesRelease();
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST_F(FontTableTest, TheDefaultFontComesFromTheLanguageAndTheTable) {
  Stroke("jksimplex.fnt", "Tarvo Test Stroke");
  std::string thirty = "1\n";
  for (int i = 1; i <= 30; ++i) thirty += std::to_string(i) + " jksimplex.fnt\n";
  Table(thirty);
  ASSERT_EQ(Load(), 0);
  // The default name named no record: the language's name is stored.
  char font[64] = {};
  ASSERT_EQ(JkConfigString("Jk.Font", sizeof font, font), 0);
  EXPECT_STREQ(font, "Tarvo Test Stroke");  // font 2 of the table
  JkLangSet("Korean");
  fnLangVerify();
  EXPECT_STREQ(JgFnDefName, "Tarvo Test Stroke");  // record 25
  fnFontTableLoad("free");
  std::string twenty = "1\n";
  for (int i = 1; i <= 20; ++i) twenty += std::to_string(i) + " jksimplex.fnt\n";
  Table(twenty);
  ASSERT_EQ(Load(), 0);
  fnLangVerify();
  EXPECT_STREQ(JgFnDefName, "Tarvo Korean Dansun");  // 24 records
  // A default that names a record leaves the setting alone.
  JkConfigTestSet("Jk.Font", "untouched");
  JkStrCpy(JgFnDefName, "arial unicode ms", kJgFnDefNameSize);
  EXPECT_EQ(fnDefFontCheck(), 0);
  ASSERT_EQ(JkConfigString("Jk.Font", sizeof font, font), 0);
  EXPECT_STREQ(font, "untouched");
  // A record whose check failed has no name: the built-in one serves.
  JkLangSet("English");
  JgFnTable.ents[1].name[0] = 0;
  fnLangVerify();
  EXPECT_STREQ(JgFnDefName, "Tarvo Simplex Roman");
}

TEST_F(FontTableTest, NamesAreTranslatedInOneBoundedBuffer) {
  const char* plain = "jksimplex.fnt";
  EXPECT_EQ(fnNameXlate(plain), plain);
  EXPECT_STREQ(fnNameXlate("jkfont3.fnt"), "_font3.fnt");
  const std::string product = JgCompanyProduct;
  EXPECT_EQ(fnNameXlate("JK Roman"), product + " Roman");
  EXPECT_EQ(fnNameXlate("JK JK"), product + " " + product);
  const std::string huge(3000, 'x');
  EXPECT_EQ(std::strlen(fnNameXlate((huge + "JK").c_str())), 2047u);
}

TEST_F(FontTableTest, StartUpLoadsTheTableAndASecondKeepsIt) {
  setenv("TARVO_WINDOWS_DIR", "/opt/win", 1);
  Stroke("jksimplex.fnt", "Tarvo Test Stroke");
  Table("2\n1 jksimplex.fnt\n");
  ASSERT_EQ(fnSysInit(0, 0), 0);
  ASSERT_EQ(JgFnTable.count, 5);
  ASSERT_EQ(fnSysInit(0, 0), 0);
  EXPECT_EQ(JgFnTable.count, 5);
  EXPECT_STREQ(Ent(1).name, "Tarvo Test Stroke");
  // The search folders: the test's, the system folder, it without its
  // "32" (the Windows folder's System folder, added once), the Windows
  // folder and its Fonts folder.
  EXPECT_EQ(JkPathTestCount(), 5);
  // No Windows folder fails the start-up.
  WinTestFailAt("GetWindowsDirectoryA", 1);
  EXPECT_EQ(fnSysInit(0, 0), 1);
  unsetenv("TARVO_WINDOWS_DIR");
}

}  // namespace
