// Font names and numbers, lists, previews and the rewriting of numeric
// font codes, over a table of the test's own.
#include <cstring>

#include "core/JkMem.h"
#include "font/FontErr.h"
#include "font/FontNames.h"
#include "font/FontTableTest.h"

namespace {

class FontNames : public FontTableTest {
 protected:
  // Fonts 1 double-byte, 2 single-byte, then the four faces (3 to 6).
  void Small() {
    Stroke("jkdouble.fnt", "Tarvo Test Double", 1);
    Stroke("jksingle.fnt", "Tarvo Test Single", 2);
    Table("1\n1 jkdouble.fnt\n2 jksingle.fnt\n");
    ASSERT_EQ(Load(), 0);
  }
};

TEST_F(FontNames, NumbersAndNames) {
  Small();
  char name[37];
  EXPECT_EQ(fnNum2Name(2, name, sizeof name), 0);
  EXPECT_STREQ(name, "Tarvo Test Single");
  EXPECT_EQ(fnNum2Name(0, name, sizeof name), 1);
  EXPECT_STREQ(name, JgFnDefName);
  EXPECT_EQ(fnNum2Name(7, name, sizeof name), 1);
  EXPECT_EQ(fnNum2Name(1, nullptr, 0), 1);
  EXPECT_EQ(fnIsTTFont("Tarvo Test Sans"), 1);
  EXPECT_EQ(fnIsTTFont("tarvo test sans"), 0);  // case counts here
  EXPECT_EQ(fnName2Num("tarvo test sans"), 6);  // found without regard to case
  EXPECT_EQ(fnIsTTFont("Tarvo Test Single"), 0);
}

TEST_F(FontNames, ListsPassRecordsByKind) {
  Small();
  const struct {
    int filter;
    int count;
    const char* first;
  } cases[] = {{-1, 6, "Tarvo Test Double"},
               {0, 5, "Tarvo Test Single"},
               {1, 5, "Tarvo Test Double"},
               {2, 5, "Tarvo Test Single"},
               {4, 4, "@Tarvo Test Vertical"}};
  for (const auto& c : cases) {
    int count = -1;
    char** names = nullptr;
    ASSERT_EQ(fnNameList(c.filter, &count, &names), 0);
    EXPECT_EQ(count, c.count) << c.filter;
    EXPECT_STREQ(names[0], c.first) << c.filter;
    JkMemFree(&names);
  }
  int count = -1;
  char** names = nullptr;
  JkMemTestFailAt(1);
  EXPECT_EQ(fnNameList(-1, &count, &names), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(Logged(kFnErrNameList));
}

TEST_F(FontNames, PreviewsOfStrokeAndTrueTypeFonts) {
  Stroke("jksimplex.fnt", "Tarvo Test Stroke");
  std::string table = "1\n";
  for (int i = 1; i <= 35; ++i) table += std::to_string(i) + " jksimplex.fnt\n";
  Table(table);
  ASSERT_EQ(Load(), 0);
  // Every stroke record has the same name: the first is font 1.
  char buf[64] = "kept";
  EXPECT_EQ(fnPreview("Tarvo Test Stroke", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "font01.png");
  std::strcpy(JgFnTable.ents[34].name, "Thirty Five");
  EXPECT_EQ(fnPreview("Thirty Five", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "font00.png");
  EXPECT_EQ(fnPreview("Tarvo Test Mincho", buf, sizeof buf), -2);
  EXPECT_STREQ(buf, "Tarvo Test Mincho");
  std::strcpy(buf, "kept");
  EXPECT_EQ(fnPreview("Nowhere", buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "kept");
}

TEST_F(FontNames, NumericFontCodesAreRewrittenWithNames) {
  Small();
  char* out = fnStringNum2Name("a[JkF2]b[JkC1]c");
  ASSERT_NE(out, nullptr);
  EXPECT_STREQ(out, "a[JkFTarvo Test Single]b[JkCTarvo Test Double]c");
  JkMemFree(&out);
  EXPECT_EQ(fnStringNum2Name("[JkF1234] [JkC] plain"), nullptr);  // four digits, none
  EXPECT_EQ(fnStringNum2Name(nullptr), nullptr);
  // A name shorter than the digits it replaces leaves the rest intact.
  std::strcpy(JgFnTable.ents[0].name, "X");
  out = fnStringNum2Name("a[JkF001]tail[JkC2]");
  ASSERT_NE(out, nullptr);
  EXPECT_STREQ(out, "a[JkFX]tail[JkCTarvo Test Single]");
  JkMemFree(&out);
  // A number that names no record takes the default name.
  out = fnStringNum2Name("x[JkF9]");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::string(out), std::string("x[JkF") + JgFnDefName + "]");
  JkMemFree(&out);
  // Out of memory: null, the text as it was.
  JkMemTestFailAt(1);
  EXPECT_EQ(fnStringNum2Name("[JkF1]"), nullptr);
  JkMemTestFailAt(0);
}

}  // namespace
