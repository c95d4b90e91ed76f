// The rich-text control codes and stacked text, special characters and
// images: each code's effect on the attributes and on what is drawn, the
// fonts of one character put back, malformed codes drawn as text.
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/JkMem.h"
#include "font/FontGlyph.h"
#include "font/FontStroke.h"
#include "font/FontCodesFixture.h"
#include "font/FontTableTest.h"
#include "font/FontTextCodes.h"
#include "font/FontTextStack.h"

namespace {

using Items = FnTextItemsOwned;

// One character drawn by the parser.
struct Char {
  int status = 0;
  int pos = 0;  // the unit it was drawn from
  float advance = 0, height = 0, depth = 0;
  int surrogate = 0, changed = 0;
  std::string font;  // the font it was drawn in
  std::string fontAfter;
  JsFnTextLayout lay{};
  int items = 0;
};

class TextCodes : public FontTableTest {
 protected:
  void SetUp() override {
    FontTableTest::SetUp();
    // Every ASCII character a line of advance 10 ("*" 7, "0" 8); the
    // special characters 30; the bare font only A to C.
    Asc("jkcodes.fnt", "Tarvo Test Codes", 32, 126, 10);
    Asc("jkspec.fnt", "Tarvo Special Character", 97, 122, 30);
    Asc("jkweld.fnt", "Tarvo Weld Symbols", 97, 122, 40);
    Asc("jkbare.fnt", "Tarvo Test Bare", 65, 67, 12);
    Asc("jkuni.fnt", "Tarvo Test Uni", 65, 67, 14, 3);
    Table("4\n1 jkcodes.fnt\n2 jkspec.fnt\n3 jkweld.fnt\n4 jkbare.fnt\n5 jkuni.fnt\n");
    JkStrCpy(JgFnDefName, "Tarvo Test Codes", kJgFnDefNameSize);
    at_.height = 5;
    at_.aspect = 0.8f;
    at_.scale = 1;
    at_.taper = 1;
    std::strcpy(at_.font, "Tarvo Test Codes");
  }
  void Asc(const std::string& file, const std::string& name, int first, int last, int advance, int kind = 2) {
    FnCodesFont(dir_ / "supp", file, name, first, last, advance, kind);
  }
  FnFontSlot* Font(const char* name = "Tarvo Test Codes") {
    FnFontSlot* f = nullptr;
    EXPECT_EQ(fnFontLoadName(name, &f), 0) << name;
    return f;
  }
  // Parses the text character by character, as a layout would.
  std::vector<Char> Run(std::u16string text, int build = 1, const char* font = "Tarvo Test Codes", int cellBox = 0) {
    std::vector<Char> out;
    text_ = text;
    FnFontSlot* f = Font(font);
    if (!f) return out;
    for (int pos = 0; pos <= static_cast<int>(text_.size());) {
      Char c;
      Items it;
      JsFnTextLayout lay{};
      c.font = f->fontName;
      FnFontSlot used{};
      int32_t p = pos;
      c.status = fnTextCodesParse(text_.data(), &p, f, at_.font2, &used, build, &it.count, &it.items, &c.advance,
                                  &c.height, &c.depth, &c.surrogate, &c.changed, &at_, &lay, cellBox);
      c.pos = p;
      c.lay = lay;
      c.items = it.count;
      c.font = used.fontName;
      c.fontAfter = f->fontName;
      if (cellBox && it.count == 1 && it.items[0].itemType == kFnItemPolyline)
        cell_.assign(it.items[0].poly.points, it.items[0].poly.points + 10);
      // The call that meets the end only counts when it read codes.
      const bool end = p >= static_cast<int>(text_.size()) || text_[p] == 0;
      if (!end || p != pos || c.status != 0 || out.empty()) out.push_back(c);
      if (c.status != 0 || p >= static_cast<int>(text_.size()) || text_[p] == 0) break;
      pos = p + 1 + c.surrogate;
    }
    return out;
  }
  std::string Drawn(const std::vector<Char>& cs) {
    std::string s;
    for (const Char& c : cs)
      if (c.pos < static_cast<int>(text_.size())) s += static_cast<char>(text_[c.pos]);
    return s;
  }
  JsFnTextAttr at_{};
  std::u16string text_;
  std::vector<float> cell_;
};

TEST_F(TextCodes, TogglesAndFontsLastAsTheirCodesSay) {
  // Bold flips for A, back for B.
  std::vector<Char> cs = Run(u"[JkB]A");
  EXPECT_EQ(at_.bold, 1);
  cs = Run(u"[JkB]B");
  EXPECT_EQ(at_.bold, 0);
  // A font for one character, a font from here on.
  cs = Run(u"[JkCTarvo Test Bare]AB");
  ASSERT_EQ(cs.size(), 2u);
  EXPECT_EQ(cs[0].font, "Tarvo Test Bare");
  EXPECT_EQ(cs[0].advance, 12.0f);
  EXPECT_EQ(cs[0].changed, 1);
  EXPECT_EQ(cs[1].font, "Tarvo Test Codes");
  cs = Run(u"[JkFTarvo Test Bare]AB");
  EXPECT_EQ(cs[1].font, "Tarvo Test Bare");
  // A code ending the text puts the font of one character back too; two
  // such codes keep the first font.
  cs = Run(u"[JkCTarvo Test Bare]");
  EXPECT_EQ(cs.back().fontAfter, "Tarvo Test Codes");
  cs = Run(u"[JkCTarvo Test Bare][JkCTarvo Special Character]ax");
  EXPECT_EQ(cs[0].font, "Tarvo Special Character");
  EXPECT_EQ(cs[1].font, "Tarvo Test Codes");
  // By number: 15 for one character, 18 onward.
  cs =
      Run(u"\x000F"
          u"004AB");
  EXPECT_EQ(cs[0].font, "Tarvo Test Bare");
  EXPECT_EQ(cs[1].font, "Tarvo Test Codes");
  cs =
      Run(u"\x0012"
          u"004AB");
  EXPECT_EQ(cs[1].font, "Tarvo Test Bare");
  // A number after "[JkF" is a name: the table's first font.
  cs = Run(u"[JkF3]A");
  EXPECT_EQ(cs[0].font, "Tarvo Test Codes");
}

TEST_F(TextCodes, ValueCodesSetTheirFields) {
  struct Case {
    const char16_t* text;
    const char* drawn;
    float JsFnTextAttr::*field;
    float before, after;
  } cases[] = {
      {u"[JkHGT2.5]A", "A", &JsFnTextAttr::height, 5, 2.5f},
      {u"[JkHGT2x]A", "A", &JsFnTextAttr::height, 5, 10},
      {u"[JkHGT-1]A", "A", &JsFnTextAttr::height, 5, 5},
      {u"[JkHGT-1x]A", "A", &JsFnTextAttr::height, 5, 5},
      {u"[JkASP0.8A", "A", &JsFnTextAttr::aspect, 0.5f, 0.5f},
      {u"[JkASP0.25]A", "A", &JsFnTextAttr::aspect, 0.5f, 0.25f},
      {u"[JkSPC0.3]A", "A", &JsFnTextAttr::spacing, 0, 0.3f},
      {u"[JkSPC-2]A", "A", &JsFnTextAttr::spacing, 0, 0},
      {u"[JkMLS1.5]A", "A", &JsFnTextAttr::lineSpacing, 0, 1.5f},
      {u"[JkP30]A", "A", &JsFnTextAttr::angle, 0, 30},
      {u"[JkPOS]A", "OS]A", &JsFnTextAttr::angle, 10, 10},
      {u"[JkANG-15]A", "A", &JsFnTextAttr::charAngle, 0, -15},
      {u"[JkSLT12]A", "A", &JsFnTextAttr::slant, 0, 12},
      {u"[JkEXP0.5]A", "A", &JsFnTextAttr::taper, 1, 0.5f},
      {u"[JkTR25]A", "A", &JsFnTextAttr::arcRadius, 0, 25},
      {u"[JkQ]", "[JkQ]", &JsFnTextAttr::height, 5, 5},
      {u"[JkMTHBOX]A", "A", &JsFnTextAttr::height, 5, 5},
      {u"[JkHGT11111111111111111111111111111111]", "1]", &JsFnTextAttr::height, 5, 5},
  };
  for (const Case& c : cases) {
    SetUp();
    at_.*c.field = c.before;
    const std::vector<Char> cs = Run(c.text);
    EXPECT_EQ(Drawn(cs), c.drawn) << static_cast<int>(c.text[4]);
    EXPECT_EQ(at_.*c.field, c.after) << Drawn(cs);
    for (const Char& ch : cs) EXPECT_EQ(ch.status, 0);
    TearDown();
  }
}

TEST_F(TextCodes, AlignmentArcAndMeasuringCodes) {
  Run(u"[JkHPC]A");
  EXPECT_EQ(at_.horMode, 1);
  EXPECT_EQ(at_.horAlign, 2);
  Run(u"[JkVLBT]A");
  EXPECT_EQ(at_.verMode, 0);
  EXPECT_EQ(at_.verAlign, 5);
  std::vector<Char> cs = Run(u"[JkTAR50,10]A");
  EXPECT_EQ(at_.arcRadius, 50);
  EXPECT_EQ(cs[0].lay.arcMode, 2u);
  EXPECT_EQ(cs[0].lay.arcValue, 10);
  cs = Run(u"[JkTAR50]12");
  EXPECT_EQ(cs[0].lay.arcValue, 0);
  EXPECT_EQ(Drawn(cs), "12");
  // Measuring: the line codes are characters.
  cs = Run(u"[JkU]", 0);
  EXPECT_EQ(Drawn(cs), "[JkU]");
  EXPECT_EQ(at_.lineFlags, 0);
  cs = Run(u"[JkU]A");
  EXPECT_EQ(at_.lineFlags, 1);
  ASSERT_EQ(cs.size(), 1u);
  // A text ending in a code: the last call's advance is 0.
  cs = Run(u"AB[JkB]");
  ASSERT_EQ(cs.size(), 3u);
  EXPECT_EQ(cs[2].advance, 0);
  EXPECT_EQ(cs[2].height, 0);
  EXPECT_EQ(cs[2].pos, 7);
}

TEST_F(TextCodes, SpecialCharactersAndWeldSymbols) {
  // A stroke font: b of the special font at aspect 1, then back.
  std::vector<Char> cs = Run(u"[JkX]bA");
  ASSERT_EQ(cs.size(), 2u);
  EXPECT_EQ(cs[0].font, "Tarvo Special Character");
  EXPECT_EQ(cs[0].advance, 30.0f);
  EXPECT_EQ(cs[0].lay.isSpecial, 1u);
  EXPECT_EQ(cs[1].font, "Tarvo Test Codes");
  EXPECT_EQ(cs[1].lay.isSpecial, 0u);
  EXPECT_EQ(at_.aspect, 0.8f);
  cs =
      Run(u"\x0018"
          u"c");
  EXPECT_EQ(cs[0].font, "Tarvo Special Character");
  // Twice in a row: the aspect of the text comes back, not 1.
  cs = Run(u"[JkX][JkX]bA");
  EXPECT_EQ(at_.aspect, 0.8f);
  EXPECT_EQ(cs[1].font, "Tarvo Test Codes");
  cs = Run(u"[JkWD]aA");
  EXPECT_EQ(cs[0].font, "Tarvo Weld Symbols");
  EXPECT_EQ(cs[0].advance, 40.0f);
  EXPECT_EQ(cs[1].font, "Tarvo Test Codes");
  // A TrueType font: the letter becomes its sign in the text, no font
  // change.
  cs = Run(u"[JkX]bx", 1, "Tarvo Test Sans");
  ASSERT_FALSE(cs.empty());
  EXPECT_EQ(text_[5], u'\u00B0');
  EXPECT_EQ(cs[0].font, "Tarvo Test Sans");
  EXPECT_EQ(at_.aspect, 0.8f);
}

TEST_F(TextCodes, MissingGlyphsCellBoxesAndFailures) {
  // A glyph the font lacks: "*".
  std::vector<Char> cs = Run(u"\u00E9");
  ASSERT_EQ(cs.size(), 1u);
  EXPECT_EQ(cs[0].status, 0);
  EXPECT_EQ(cs[0].advance, 7.0f);
  // Neither the font nor the default font has "*" or "0": 1, nothing kept.
  JkStrCpy(JgFnDefName, "Tarvo Test Bare", kJgFnDefNameSize);
  fnFontCacheFree();
  const long live = JkMemTestLiveBlocks();
  cs = Run(u"Z", 1, "Tarvo Test Bare");
  fnFontCacheFree();
  ASSERT_EQ(cs.size(), 1u);
  EXPECT_EQ(cs[0].status, 1);
  EXPECT_EQ(cs[0].items, 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  JkStrCpy(JgFnDefName, "Tarvo Test Codes", kJgFnDefNameSize);
  // A space draws nothing: its cell.
  cs = Run(u" ", 1, "Tarvo Test Codes", 1);
  ASSERT_EQ(cell_.size(), 10u);
  const std::vector<float> want = {0, 7, 10, 7, 10, 28, 0, 28, 0, 7};
  EXPECT_EQ(cell_, want);
  // A font that cannot be loaded fails the character and restores aspect.
  FnFontSlot* f = Font();
  Items it;
  ASSERT_EQ(JkArr28Grow(0, 0, 1, 1, &it.count, &it.items), 0);
  std::u16string t = u"[JkX]b";
  int32_t p = 0, sur = 0, changed = 0;
  float adv = 0;
  JsFnTextLayout lay{};
  // The special font is not in the table: it falls back on the first
  // record, whose file is gone.
  Table("4\n1 jkgone.fnt\n2 jkcodes.fnt\n");
  JkDbExitFonts();
  f = Font();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(fnTextCodesParse(t.data(), &p, f, "", nullptr, 1, &it.count, &it.items, &adv, nullptr, nullptr, &sur,
                             &changed, &at_, &lay, 0),
            1);
  EXPECT_EQ(it.count, 0);
  EXPECT_EQ(it.items, nullptr);
  EXPECT_EQ(at_.aspect, 0.8f);
}

TEST_F(TextCodes, AUnicodeFontFallsBackToTheSecondFont) {
  std::strcpy(at_.font2, "Tarvo Test Codes");
  std::vector<Char> cs = Run(u"AxB", 1, "Tarvo Test Uni");
  ASSERT_EQ(cs.size(), 3u);
  EXPECT_EQ(cs[0].font, "Tarvo Test Uni");
  EXPECT_EQ(cs[0].advance, 14.0f);
  EXPECT_EQ(cs[1].font, "Tarvo Test Codes");
  EXPECT_EQ(cs[1].changed, 1);
  EXPECT_EQ(cs[2].font, "Tarvo Test Uni");
}

// Stacks: fractions, tolerances, diagonal fractions.
TEST_F(TextCodes, StackedFractionsAndTolerances) {
  FnFontSlot* f = Font();
  auto stack = [&](const char16_t* text, Items& it, float* adv, float* h, float* d, int32_t* used) {
    JsFnTextLayout lay{};
    fnTextMetricsSet(&at_, f, &lay);
    return fnCodeStkParse(text, f, &at_, &lay, 1, &it.count, &it.items, adv, h, d, used);
  };
  Items a;
  float adv = 0, h = 0, d = 0;
  int32_t used = 0;
  ASSERT_EQ(stack(u"[JkSTK12/3]x", a, &adv, &h, &d, &used), 1);
  EXPECT_EQ(used, 11);
  EXPECT_EQ(adv, 20.0f);  // the wider part
  ASSERT_EQ(a.count, 4);  // 1, 2, the bar, 3
  EXPECT_EQ(a.items[2].line.x1, 0);
  EXPECT_EQ(a.items[2].line.x2, 20.0f);
  EXPECT_EQ(a.items[3].line.x1, 5.0f);  // 3 indented by half the difference
  EXPECT_EQ(d, 0);                      // bottom
  // Tolerances at half size, top, no bar.
  Items b;
  ASSERT_EQ(stack(u"[JkSTK\"T0.5\",+0.1^-0.2]", b, &adv, &h, &d, &used), 1);
  EXPECT_EQ(b.count, 8);
  for (int i = 0; i < b.count; ++i) EXPECT_EQ(b.items[i].itemType, kFnItemLine);
  EXPECT_EQ(b.items[0].line.x2 - b.items[0].line.x1, 5.0f);
  EXPECT_GT(d, 0);
  // T2: the alignment taken, the scale kept.
  Items c;
  ASSERT_EQ(stack(u"[JkSTK\"T2\",1/2]", c, &adv, &h, &d, &used), 1);
  EXPECT_EQ(c.items[0].line.x2 - c.items[0].line.x1, 10.0f);
  // The lone slash of a diagonal fraction.
  Items e;
  ASSERT_EQ(stack(u"[JkSTK#]", e, &adv, &h, &d, &used), 1);
  const double cs = std::cos(kFnStackSlash), sn = std::sin(kFnStackSlash);
  EXPECT_FLOAT_EQ(adv, static_cast<float>(2 * 21 * cs));
  ASSERT_EQ(e.count, 1);
  EXPECT_FLOAT_EQ(e.items[0].line.y1, static_cast<float>(7 - 21 * sn));
  EXPECT_FLOAT_EQ(e.items[0].line.x2, static_cast<float>(2 * 21 * cs));
  EXPECT_FLOAT_EQ(e.items[0].line.y2, static_cast<float>(7 + 21 * sn));
  // A special character's "]" does not end the stack.
  Items g;
  ASSERT_EQ(stack(u"[JkSTK[JkX]d0.1/0.2]", g, &adv, &h, &d, &used), 1);
  EXPECT_EQ(used, 20);
  EXPECT_STREQ(f->fontName, "Tarvo Test Codes");
  // Not a stack.
  Items n;
  EXPECT_EQ(stack(u"[JkST", n, &adv, &h, &d, &used), 0);
}

TEST_F(TextCodes, ImagesAndMalformedImageCodes) {
  JsFnTextLayout lay{};
  lay.xScale = 0.25f;
  lay.yScale = 0.5f;
  lay.commonScale = 2;
  lay.baseShift = 3;
  Items it;
  int32_t w = 0, h = 0, used = 0;
  const char16_t* code = u"[JkIMG\"pic.png\",40,20]A";
  ASSERT_EQ(fnCodeImgParse(code, &w, &h, &used, &lay, 1, &it.count, &it.items), 1);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 20);
  EXPECT_EQ(used, 22);
  ASSERT_EQ(it.count, 1);
  EXPECT_EQ(it.items[0].itemType, kFnItemImage);
  EXPECT_STREQ(it.items[0].image.path, "pic.png");
  EXPECT_EQ(it.items[0].image.y, 3.0f);
  EXPECT_EQ(it.items[0].image.width * 0.25f * 2, 40.0f);
  EXPECT_EQ(it.items[0].image.height * 0.5f * 2, 20.0f);
  for (const char16_t* bad : {u"[JkIMG\"pic.png\",40,0]", u"[JkIMG\"\",40,20]", u"[JkIMG\"pic.png\"40,20]",
                              u"[JkIMG\"pic.png\",40,20", u"[JkIMG\"pic", u"[JkIMG\"p\",4000000000,2]"})
    EXPECT_EQ(fnCodeImgParse(bad, &w, &h, &used, &lay, 1, &it.count, &it.items), 0);
  lay.xScale = 0;  // after an aspect of 0: no size, no image
  EXPECT_EQ(fnCodeImgParse(code, &w, &h, &used, &lay, 1, &it.count, &it.items), 0);
  EXPECT_EQ(it.count, 1);
  // Through the parser: the advance in font units and the image's height.
  at_.height = 21;
  at_.aspect = 1;
  std::vector<Char> cs = Run(u"[JkIMG\"pic.png\",42,20]A");
  ASSERT_EQ(cs.size(), 2u);
  EXPECT_EQ(cs[0].lay.isImage, 1u);
  EXPECT_EQ(cs[0].advance, 42.0f);
  EXPECT_EQ(cs[0].height, 20.0f);
  EXPECT_EQ(Drawn(cs).substr(1), "A");
  at_.height = 0;
  cs = Run(u"[JkIMG\"p\",4,2]");
  EXPECT_EQ(Drawn(cs), "[JkIMG\"p\",4,2]");
}

}  // namespace
