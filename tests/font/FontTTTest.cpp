// The TrueType face list and the default font of the language.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/JkFnDef.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "font/FontInit.h"
#include "font/FontLoad.h"
#include "font/FontLang.h"
#include "font/FontTT.h"
#include "win/WinGdi.h"

namespace {

TEST(TTFonts, TheFaceListHoldsTheRegisteredFacesInNameOrder) {
  YgTTFontRanges.clear();
  YgTTFontRanges.enumerated = true;  // none installed
  JsListObj* list = nullptr;
  fnTTFontGet(&list);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, 0);
  EXPECT_EQ(list->elemSize, 64);
  JkListDel(&list);
  YgTTFontRanges["Times"] = nullptr;
  YgTTFontRanges["@Arial Unicode MS"] = nullptr;
  YgTTFontRanges[std::string(80, 'x')] = nullptr;
  fnTTFontGet(&list);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 3);
  const char* faces = static_cast<const char*>(list->data);
  EXPECT_STREQ(faces, "@Arial Unicode MS");
  EXPECT_STREQ(faces + 64, "Times");
  EXPECT_EQ(std::strlen(faces + 128), 63u);
  JkListDel(&list);
  YgTTFontRanges.clear();
}

TEST(TTFonts, AListThatCannotBeMadeLeavesTheHandleNull) {
  YgTTFontRanges.clear();
  YgTTFontRanges.enumerated = true;
  YgTTFontRanges["Times"] = nullptr;
  JsListObj* list = nullptr;
  JkMemTestFailAt(1);
  fnTTFontGet(&list);
  EXPECT_EQ(list, nullptr);
  YgTTFontRanges.clear();
}

TEST(TTFonts, ShutDownEmptiesTheRegistryAndItsCoverage) {
  const long live = JkMemTestLiveBlocks();
  YgTTFontRanges["Times"] = new bool[65536]();
  YgTTFontRanges.enumerated = true;
  YgTTFontRanges.recent.emplace_front("Times", YgTTFontRanges["Times"]);
  EXPECT_EQ(JkDbExitFonts(), 0);
  EXPECT_TRUE(YgTTFontRanges.empty());
  EXPECT_TRUE(YgTTFontRanges.recent.empty());
  EXPECT_FALSE(YgTTFontRanges.enumerated);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST(DefaultFont, EachLanguageHasItsFont) {
  const struct {
    const char* lang;
    const char* font;
  } cases[] = {{"Korean", "Tarvo Korean Dansun"},          {"Japanese", "Tarvo Reserved 26"},
               {"Chinese-simplified", "\xCB\xCE\xCC\xE5"}, {"Chinese-traditional", "\xD0\xC2\xBC\x9A\xC3\xF7\xF3\x77"},
               {"Thai", "Tarvo Thaiprop Regular"},         {"German", "Tarvo Simplex Roman"},
               {"English", "Tarvo Simplex Roman"}};
  for (const auto& c : cases) {
    ASSERT_EQ(JkLangSet(c.lang), 0);
    fnLangVerify();
    EXPECT_STREQ(JgFnDefName, c.font) << c.lang;
  }
  JkLangSet("English");
}

// The registry of the fixture faces, enumerated afresh.
class TTRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    fnGlyphRangesRelease();
    fnFaceMapRelease();
    live_ = JkMemTestLiveBlocks();
  }
  void TearDown() override {
    fnFaceMapRelease();
    fnGlyphRangesRelease();
    EXPECT_EQ(JkMemTestLiveBlocks(), live_);
  }
  long live_ = 0;
};

TEST_F(TTRegistry, TheInstalledFacesAreEnumeratedOnceWithTheirCoverage) {
  JsListObj* list = nullptr;
  fnTTFontGet(&list);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 4);
  // The vertical face is listed like any other.
  EXPECT_STREQ(static_cast<const char*>(list->data), "@Tarvo Test Vertical");
  EXPECT_STREQ(static_cast<const char*>(list->data) + 3 * 64, "Tarvo Test Sans");
  JkListDel(&list);
  EXPECT_TRUE(YgTTFontRanges.enumerated);
  EXPECT_EQ(YgTTFontRanges["Tarvo Test Sans"], nullptr);  // coverage on demand
  const bool* cov = fnTTGlyphRangesGet(YgTTFontRanges, "Tarvo Test Sans");
  ASSERT_NE(cov, nullptr);
  EXPECT_TRUE(cov['A']);
  EXPECT_TRUE(cov['~']);
  EXPECT_FALSE(cov[0x7F]);
  EXPECT_FALSE(cov[0x4E00]);
  EXPECT_EQ(fnTTGlyphRangesGet(YgTTFontRanges, "Not Installed"), nullptr);
  // No device context: the enumeration waits for the next call.
  fnGlyphRangesRelease();
  WinTestFailAt("GetDC", 1);
  fnTTFontsEnum(YgTTFontRanges);
  EXPECT_FALSE(YgTTFontRanges.enumerated);
  EXPECT_TRUE(YgTTFontRanges.empty());
  fnTTFontsEnum(YgTTFontRanges);
  EXPECT_EQ(YgTTFontRanges.size(), 4u);
  // A face name past a row's 63 characters is cut in its row.
  YgTTFontRanges[std::string(70, 'Z')] = nullptr;
  fnTTFontGet(&list);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 5);
  EXPECT_EQ(std::string(static_cast<const char*>(list->data) + 4 * 64), std::string(63, 'Z'));
  JkListDel(&list);
}

TEST_F(TTRegistry, GlyphTestsAndSubstitutes) {
  EXPECT_FALSE(fnTTFontHasGlyph(YgTTFontRanges, "Arial Unicode MS", 65536));
  EXPECT_TRUE(fnTTFontHasGlyph(YgTTFontRanges, "Arial Unicode MS", 0x4E00));
  EXPECT_FALSE(fnTTFontHasGlyph(YgTTFontRanges, "Tarvo Simplex Roman", 'A'));  // not a face
  char name[37] = "Tarvo Test Sans";
  // Above 65535: never a glyph, never a substitute.
  EXPECT_EQ(fnTTFontForChar(name, sizeof name, 65536), 0);
  EXPECT_STREQ(name, "Tarvo Test Sans");
  // A face that has it keeps it.
  EXPECT_EQ(fnTTFontForChar(name, sizeof name, 'A'), 0);
  EXPECT_STREQ(name, "Tarvo Test Sans");
  // A preferred face is chosen before the others, even before a face that
  // comes first in name order.
  bool* own = new bool[65536]();
  own[0x4E00] = true;
  YgTTFontRanges["AAA Own Face"] = own;
  EXPECT_EQ(fnTTFontForChar(name, sizeof name, 0x4E00), 1);
  EXPECT_STREQ(name, "Arial Unicode MS");
  // Not in a preferred face: the first face in name order that has it, the
  // vertical face passed over.
  std::strcpy(name, "Tarvo Test Sans");
  EXPECT_EQ(fnTTFontForChar(name, sizeof name, 0x3042), 1);
  EXPECT_STREQ(name, "Tarvo Test Mincho");
  // No face has it.
  std::strcpy(name, "Tarvo Test Sans");
  EXPECT_EQ(fnTTFontForChar(name, sizeof name, 0x0E01), 0);
  EXPECT_STREQ(name, "Tarvo Test Sans");
}

TEST_F(TTRegistry, TheRecentListKeepsFiveFacesFirstInFirstOut) {
  fnTTFontsEnum(YgTTFontRanges);
  const char* faces[] = {"F1", "F2", "F3", "F4", "F5", "F6"};
  for (const char* f : faces) YgTTFontRanges[f] = nullptr;
  for (const char* f : faces) fnTTFontHasGlyph(YgTTFontRanges, f, 'A');
  ASSERT_EQ(YgTTFontRanges.recent.size(), 5u);
  EXPECT_EQ(YgTTFontRanges.recent.front().first, "F6");
  EXPECT_EQ(YgTTFontRanges.recent.back().first, "F2");
  // A face in the list keeps its place; F1, dropped, comes back in front.
  fnTTFontHasGlyph(YgTTFontRanges, "F4", 'A');
  EXPECT_EQ(YgTTFontRanges.recent.front().first, "F6");
  fnTTFontHasGlyph(YgTTFontRanges, "F1", 'A');
  EXPECT_EQ(YgTTFontRanges.recent.front().first, "F1");
  EXPECT_EQ(YgTTFontRanges.recent.back().first, "F3");
}

TEST_F(TTRegistry, ACoverageThatCannotBeReadIsLoggedAndAskedAgain) {
  fnTTFontsEnum(YgTTFontRanges);
  const struct {
    const char* call;
    const char* text;
  } cases[] = {{"GetDC", "Unexpected failure of GetDC"},
               {"CreateFontIndirectA", "Unexpected failure of CreateFontIndirect"},
               {"SelectObject", "Unexpected failure of SelectObject"},
               {"GetFontUnicodeRanges", "Unexpected failure of GetFontUnicodeRanges."}};
  for (const auto& c : cases) {
    JkErrTestClear();
    WinTestFailAt(c.call, 1);
    EXPECT_FALSE(fnTTFontHasGlyph(YgTTFontRanges, "Tarvo Test Sans", 'A')) << c.call;
    JkErrLogEntry e{};
    ASSERT_EQ(JkErrTestEntry(0, &e), 0) << c.call;
    EXPECT_NE(std::strstr(e.text, c.text), nullptr) << e.text;
    EXPECT_EQ(YgTTFontRanges["Tarvo Test Sans"], nullptr);
  }
  EXPECT_TRUE(fnTTFontHasGlyph(YgTTFontRanges, "Tarvo Test Sans", 'A'));
}

TEST_F(TTRegistry, GlyphItemsAreConvertedOnceAndThenCopiedFromTheCache) {
  int count = 0;
  JsFnTextItem* items = nullptr;
  ASSERT_EQ(fnTTGlyphItemsAppend("Tarvo Test Sans", 'O', 1, 100, &count, &items), 0);
  ASSERT_EQ(count, 4);
  ASSERT_EQ(YgTTFaceMap.size(), 1u);
  JK::TTFont::Face* face = YgTTFaceMap.begin()->second;
  const JsFnTextItem* cached = face->glyph('O').items;
  // The second time nothing is asked of the system (a failing context would
  // show) and the items come from the cache, appended behind the first.
  WinTestFailAt("GetDC", 1);
  ASSERT_EQ(fnTTGlyphItemsAppend("Tarvo Test Sans", 'O', 1, 100, &count, &items), 0);
  WinTestFailAt(nullptr, 0);
  EXPECT_EQ(count, 8);
  EXPECT_EQ(face->glyph('O').items, cached);
  EXPECT_NE(items[4].poly.points, cached[0].poly.points);  // a copy
  EXPECT_EQ(items[4].poly.count, cached[0].poly.count);
  // A blank appends nothing; another height is another face.
  ASSERT_EQ(fnTTGlyphItemsAppend("Tarvo Test Sans", ' ', 1, 100, &count, &items), 0);
  EXPECT_EQ(count, 8);
  ASSERT_EQ(fnTTGlyphItemsAppend("Tarvo Test Sans", 'O', 1, 200, &count, &items), 0);
  EXPECT_EQ(YgTTFaceMap.size(), 2u);
  // Out of memory for the room: the caller's items as they were.
  JkMemTestFailAt(1);
  EXPECT_EQ(fnTTGlyphItemsAppend("Tarvo Test Sans", 'O', 1, 100, &count, &items), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(count, 12);
  fnTextItemsFree(count, items);
  JkMemFree(&items);
}

}  // namespace
