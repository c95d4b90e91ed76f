// Text line layout: lines at CR and LF, runs broken by the break classes
// where the running width passes the box, their widths, heights and texts,
// the totals and the font and attributes left as they were.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/JkMem.h"
#include "font/FontCodesFixture.h"
#include "font/FontTableTest.h"
#include "font/FontTextCodes.h"
#include "font/FontTextLines.h"

namespace {

struct RunRow {
  std::u16string text;
  float w, h1, h2, h3;
};

class TextLines : public FontTableTest {
 protected:
  void SetUp() override {
    FontTableTest::SetUp();
    Asc("jkcodes.fnt", "Tarvo Test Codes", 32, 126, 10);
    Asc("jkbare.fnt", "Tarvo Test Bare", 65, 67, 12);
    Table("4\n1 jkcodes.fnt\n2 jkbare.fnt\n");
    JkStrCpy(JgFnDefName, "Tarvo Test Codes", kJgFnDefNameSize);
    at_.height = 21;  // one font unit a text unit across and up
    at_.aspect = 1;
    at_.scale = 1;
    at_.taper = 1;
  }
  void Asc(const std::string& file, const std::string& name, int first, int last, int advance, int kind = 2) {
    FnCodesFont(dir_ / "supp", file, name, first, last, advance, kind);
  }
  // The lines of a text, each as its runs.
  std::vector<std::vector<RunRow>> Lines(const std::u16string& text, int cellBox = 0) {
    std::vector<std::vector<RunRow>> out;
    FnFontSlot* f = nullptr;
    EXPECT_EQ(fnFontLoadName("Tarvo Test Codes", &f), 0);
    JsFnTextLine* lines = nullptr;
    int n = 0;
    status_ = fnTextLinesBuild(&at_, f, text.c_str(), &lay_, cellBox, &lines, &n);
    for (int i = 0; i < n; ++i) {
      out.emplace_back();
      for (int k = 0; k < lines[i].nRuns; ++k) {
        const JsFnTextRun& r = lines[i].runs[k];
        out.back().push_back({r.text, r.w, r.h1, r.h2, r.h3});
      }
    }
    if (n) align_.assign(lines[n - 1].align, lines[n - 1].align + 4);
    fnTextLinesFree(lines, n);
    JkMemFree(&lines);
    font_ = f ? f->fontName : "";
    return out;
  }
  // The runs of a one-line text wrapped in a box.
  std::vector<RunRow> Wrapped(const std::u16string& text, float box) {
    at_.fitMode = 1;
    at_.boxWidth = box;
    std::vector<std::vector<RunRow>> l = Lines(text);
    EXPECT_EQ(l.size(), 1u);
    return l.empty() ? std::vector<RunRow>{} : l[0];
  }
  JsFnTextAttr at_{};
  JsFnTextLayout lay_{};
  int status_ = -1;
  std::string font_;
  std::vector<uint8_t> align_;
};

TEST(TextBreakClasses, ClassesAndThePunctuationSet) {
  EXPECT_EQ(fnCharBreakClass(32), kFnBreakSpace);
  EXPECT_EQ(fnCharBreakClass(9), kFnBreakTab);
  EXPECT_EQ(fnCharBreakClass(0x3001), kFnBreakPunct);  // punctuation before CJK
  EXPECT_EQ(fnCharBreakClass(0x4E00), kFnBreakCjk);
  EXPECT_EQ(fnCharBreakClass(0xFF10), kFnBreakCjk);
  EXPECT_EQ(fnCharBreakClass('a'), kFnBreakOther);
  EXPECT_EQ(fnCharBreakClass(','), kFnBreakPunct);
  const std::vector<char16_t>& u = fnLineBreakRulesInit();
  EXPECT_EQ(u.size(), 97u);
  EXPECT_TRUE(std::is_sorted(u.begin(), u.end()));
  std::vector<char16_t> distinct = u;
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_EQ(distinct.size(), 90u);
  uint8_t a[4];
  EXPECT_EQ(fnAlignCopy(nullptr, a), 1);
}

TEST_F(TextLines, LinesEndAtCrAndLf) {
  std::vector<std::vector<RunRow>> l = Lines(u"");
  ASSERT_EQ(status_, 0);
  ASSERT_EQ(l.size(), 1u);
  ASSERT_EQ(l[0].size(), 1u);
  EXPECT_EQ(l[0][0].text, u"");
  EXPECT_EQ(l[0][0].h1, 21.0f);
  EXPECT_EQ(lay_.runTotal, 1);
  l = Lines(u"", 1);
  EXPECT_EQ(l[0][0].text, u"H");
  l = Lines(u"ab\r\nc");
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0][0].text, u"ab");
  EXPECT_EQ(l[0][0].w, 20.0f);
  EXPECT_EQ(l[1][0].text, u"");
  EXPECT_EQ(l[2][0].text, u"c");
  EXPECT_EQ(lay_.runTotal, 3);
  EXPECT_EQ(lay_.textWidth, 20.0f);
  // Codes belong to the text of the character after them; the caller's
  // attributes and font are left as they were.
  at_.lineSpacing = 0.5f;
  l = Lines(u"[JkB]a\n[JkFTarvo Test Bare][JkHLC]A");
  EXPECT_EQ(l[0][0].text, u"[JkB]a");
  EXPECT_EQ(l[1][0].text, u"[JkFTarvo Test Bare][JkHLC]A");
  EXPECT_EQ(l[1][0].w, 12.0f);
  EXPECT_EQ(at_.bold, 0);
  EXPECT_EQ(font_, "Tarvo Test Codes");
  EXPECT_EQ(align_, (std::vector<uint8_t>{0, 2, 0, 0}));
  // Height: two runs of h1 21, h3 10.5: 21 + 10.5 + 21.
  EXPECT_FLOAT_EQ(lay_.textHeight, 52.5f);
  // Placed at point1, moved down by the base shift.
  at_.point1[0] = 100;
  at_.point1[1] = 50;
  Lines(u"a");
  EXPECT_EQ(lay_.xformOrigin[0], 100.0f);
  EXPECT_EQ(lay_.pen[1], 50.0f - 7);
  EXPECT_EQ(lay_.origin[1], 50.0f - 7);
}

TEST_F(TextLines, TextHeightOfTwoRuns) {
  at_.height = 10;
  at_.lineSpacing = 0.5f;
  Lines(u"a\nb");
  EXPECT_FLOAT_EQ(lay_.textHeight, 25.0f);
  at_.scale = 2;
  Lines(u"a\nb");
  EXPECT_FLOAT_EQ(lay_.textHeight, 50.0f);
}

TEST_F(TextLines, RunsBreakByTheRules) {
  struct Case {
    const char16_t* text;
    float box;
    std::vector<std::u16string> runs;
    std::vector<float> widths;
  } cases[] = {
      {u"ab cd", 35, {u"ab", u"cd"}, {20, 20}},                            // after the space, which is dropped
      {u"a b,c", 35, {u"a", u"b,c"}, {10, 30}},                            // the comma stays with its letter
      {u"abcd", 25, {u"ab", u"cd"}, {20, 20}},                             // an overwide word before the overflow
      {u"ab c", 25, {u"ab", u"c"}, {20, 10}},                              // the space beyond the box breaks nothing
      {u"ab ", 25, {u"ab"}, {20}},                                         // a trailing space alone
      {u"\u4E00\u4E8C\u4E09", 15, {u"\u4E00\u4E8C", u"\u4E09"}, {14, 7}},  // ideographs anywhere
      {u"\u4E00ab", 25, {u"\u4E00", u"ab"}, {7, 20}},                      // a word after an ideograph
      {u"abc", 5, {u"a", u"b", u"c"}, {10, 10, 10}},                       // one character a run, none empty
      {u"abcd", 0, {u"abcd"}, {40}},                                       // no box, no wrap
  };
  for (const Case& c : cases) {
    const std::vector<RunRow> r = Wrapped(c.text, c.box);
    ASSERT_EQ(r.size(), c.runs.size()) << c.box;
    for (size_t i = 0; i < r.size(); ++i) {
      EXPECT_EQ(r[i].text, c.runs[i]) << i;
      EXPECT_FLOAT_EQ(r[i].w, c.widths[i]) << i;
    }
    EXPECT_EQ(lay_.runTotal, static_cast<int>(c.runs.size()));
  }
  // Indents narrow the box: the first run by the first indent, the next by
  // the hanging one.
  at_.firstIndent = 10;
  at_.hangIndent = 20;
  const std::vector<RunRow> r = Wrapped(u"abcdef", 45);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].text, u"abc");
  EXPECT_EQ(r[1].text, u"de");
  EXPECT_EQ(r[2].text, u"f");
}

TEST_F(TextLines, SpacingIsTakenOffAtABreak) {
  at_.spacing = 0.1f;  // 2.1 between characters
  const std::vector<RunRow> r = Wrapped(u"ab cd", 40);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_FLOAT_EQ(r[0].w, 22.1f);  // a, spacing, b
  EXPECT_FLOAT_EQ(r[1].w, 22.1f);
}

TEST_F(TextLines, FailuresHandNothingOut) {
  FnFontSlot* f = nullptr;
  ASSERT_EQ(fnFontLoadName("Tarvo Test Codes", &f), 0);
  JsFnTextLine* lines = nullptr;
  int n = 0;
  const long live = JkMemTestLiveBlocks();
  for (int k = 1; k < 40; ++k) {
    JkMemTestFailAt(k);
    const int st = fnTextLinesBuild(&at_, f, u"ab\ncd", &lay_, 0, &lines, &n);
    JkMemTestFailAt(0);
    if (st == 0) {
      fnTextLinesFree(lines, n);
      JkMemFree(&lines);
      break;
    }
    EXPECT_EQ(lines, nullptr) << k;
    EXPECT_EQ(n, 0) << k;
  }
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  EXPECT_EQ(fnTextLinesBuild(&at_, f, nullptr, &lay_, 0, &lines, &n), 1);
}

}  // namespace
