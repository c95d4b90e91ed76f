// The TrueType face list and the default font of the language.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/JkFnDef.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "font/FontInit.h"
#include "font/FontLang.h"
#include "font/FontTT.h"

namespace {

TEST(TTFonts, TheFaceListHoldsTheRegisteredFacesInNameOrder) {
  YgTTFontRanges.clear();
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

}  // namespace
