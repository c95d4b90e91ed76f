// Text creation from UTF-16 text: the record's checks and their alerts, the
// buffer of a text drawn run by run (word 0 its item count), the pen at the
// start of each run and line, the frame fitting and the box of a text; the
// 8-bit forms of both, and a layout without a font table.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/JkMem.h"
#include "font/FontCodesFixture.h"
#include "font/FontInit.h"
#include "font/FontTableTest.h"
#include "font/FontTestFonts.h"
#include "font/FontText.h"
#include "font/FontTextCreate.h"

namespace {

class TextCreate : public FontTableTest {
 protected:
  void SetUp() override {
    FontTableTest::SetUp();
    FnCodesFont(dir_ / "supp", "jkcodes.fnt", "Tarvo Test Codes", 32, 126, 10);
    Table("4\n1 jkcodes.fnt\n");
    JkStrCpy(JgFnDefName, "Tarvo Test Codes", kJgFnDefNameSize);
    std::strcpy(at_.font, "Tarvo Test Codes");
    at_.height = 21;  // one font unit a text unit
    at_.aspect = 1;
    at_.scale = 1;
    at_.taper = 1;
    at_.horAlign = 1;
    at_.verAlign = 4;
  }
  // The box of a buffer.
  static std::vector<float> Box(const float* buf) {
    int words = 0;
    float b[4] = {0, 0, 0, 0};
    if (buf && fnTextBufWords(buf, &words) == 0) fnTextBufBox(buf, words, b);
    return {b[0], b[1], b[2], b[3]};
  }
  // The words of a buffer.
  static std::vector<float> Words(const float* buf) {
    int n = 0;
    if (!buf || fnTextBufWords(buf, &n) != 0) return {};
    return std::vector<float>(buf, buf + n);
  }
  // The number of items the buffer holds, counted by walking it.
  static int Items(const float* buf) {
    int words = 0, pos = 1, type = 0, next = 0, n = 0;
    fnTextBufWords(buf, &words);
    while (pos < words && fnTextBufNext(buf, words, pos, &type, &next) == 0) {
      ++n;
      pos = next;
    }
    return n;
  }
  static bool Logged(int n) { return FontTableTest::Logged(fnErrBaseGet() + n) || FontTableTest::Logged(n); }
  JsFnTextAttr at_{};
};

TEST_F(TextCreate, ATextBecomesABufferOfItsItems) {
  float* buf = nullptr;
  int kind = -1;
  JsFnTextAttr at = at_;
  ASSERT_EQ(fnCreateTextW(&at, u"AB\nC", 0, &kind, &buf, 0), 0);
  ASSERT_NE(buf, nullptr);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(buf[0], 3.0f);  // one line item a character
  EXPECT_EQ(Items(buf), 3);
  // A, B on the first line from (0, 0) less the base shift (7 below the
  // baseline), C one line (21) below.
  EXPECT_EQ(Box(buf), (std::vector<float>{0, -28, 20, 14}));
  EXPECT_EQ(std::vector<float>(at.frame, at.frame + 4), (std::vector<float>{0, -28, 20, 14}));
  JkMemFree(&buf);
  // Blanks: no buffer, kind 2, a zero box; empty: kind 1.
  at = at_;
  ASSERT_EQ(fnCreateTextW(&at, u"   ", 0, &kind, &buf, 0), 0);
  EXPECT_EQ(buf, nullptr);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(std::vector<float>(at.frame, at.frame + 4), (std::vector<float>{0, 0, 0, 0}));
  ASSERT_EQ(fnCreateTextW(&at, u"", 0, &kind, &buf, 0), 0);
  EXPECT_EQ(kind, 1);
  // Codes change the caller's record.
  at = at_;
  ASSERT_EQ(fnCreateTextW(&at, u"[JkB]A", 0, nullptr, &buf, 0), 0);
  EXPECT_EQ(at.bold, 1);
  JkMemFree(&buf);
}

TEST_F(TextCreate, TheRecordIsChecked) {
  const float nan = std::nanf("");
  struct Case {
    void (*set)(JsFnTextAttr&, float);
    float value;
    int alert;
  } cases[] = {
      {[](JsFnTextAttr& a, float) { a.font[0] = 0; }, 0, 124},
      {[](JsFnTextAttr& a, float v) { a.height = v; }, 0, 126},
      {[](JsFnTextAttr& a, float v) { a.height = v; }, nan, 126},
      {[](JsFnTextAttr& a, float v) { a.angle = v; }, 361, 127},
      {[](JsFnTextAttr& a, float v) { a.angle = v; }, nan, 127},
      {[](JsFnTextAttr& a, float v) { a.slant = v; }, 91, 129},
      {[](JsFnTextAttr& a, float v) { a.taper = v; }, -0.1f, 130},
      {[](JsFnTextAttr& a, float v) { a.charAngle = v; }, nan, 128},
  };
  for (const Case& c : cases) {
    JkErrTestClear();
    JsFnTextAttr at = at_;
    c.set(at, c.value);
    float* buf = reinterpret_cast<float*>(&at);
    EXPECT_EQ(fnCreateTextW(&at, u"A", 0, nullptr, &buf, 0), 1) << c.alert;
    EXPECT_EQ(buf, nullptr);
    EXPECT_TRUE(Logged(c.alert)) << c.alert;
  }
  // A character angle of 400 is reduced to 40, with its alert.
  JkErrTestClear();
  JsFnTextAttr at = at_;
  at.charAngle = 400;
  at.aspect = nan;
  float* buf = nullptr;
  ASSERT_EQ(fnCreateTextW(&at, u"A", 0, nullptr, &buf, 0), 0);
  EXPECT_TRUE(Logged(128));
  EXPECT_EQ(at.charAngle, 40.0f);
  EXPECT_EQ(at.aspect, 1.0f);
  JkMemFree(&buf);
  EXPECT_EQ(fnCreateTextW(&at, nullptr, 0, nullptr, &buf, 0), 1);
}

TEST_F(TextCreate, RunsStartByTheirAlignment) {
  JsFnTextAttr at = at_;
  JsFnTextLayout lay{};
  lay.commonScale = 1;
  JsFnTextRun run{40, 10, 0, 0, nullptr};
  const uint8_t centre[4] = {0, 2, 0, 4}, right[4] = {0, 3, 0, 4}, none[4] = {0, 0, 0, 4};
  ASSERT_EQ(fnTextLineStart(&at, &run, centre, 100, 10, 6, &lay), 0);
  EXPECT_EQ(lay.lineStart[0], 32.0f);
  EXPECT_EQ(lay.pen[0], 32.0f);
  fnTextLineStart(&at, &run, right, 100, 10, 6, &lay);
  EXPECT_EQ(lay.lineStart[0], 54.0f);
  at.angle = 180;
  fnTextLineStart(&at, &run, none, 100, 10, 6, &lay);
  EXPECT_EQ(lay.lineStart[0], 54.0f);  // right for a text turned round
  // The first run's vertical alignment: T, C, H, BA, BT; from the whole
  // text's height with verMode 1.
  struct V {
    uint8_t mode, align;
    float dy;
  } vs[] = {{0, 1, -12}, {0, 2, -10}, {0, 3, -5}, {0, 4, 0}, {0, 5, 2}, {1, 3, 5}, {1, 4, 20}, {1, 5, 22}};
  at.angle = 0;
  for (const V& v : vs) {
    JsFnTextLayout l{};
    l.commonScale = 1;
    l.textHeight = 30;
    const uint8_t a[4] = {0, 1, v.mode, v.align};
    fnTextLineStart(&at, &run, a, 100, 0, 0, &l);
    EXPECT_FLOAT_EQ(l.lineStart[1], v.dy) << int(v.mode) << int(v.align);
  }
  // Later runs keep their line.
  JsFnTextLayout l{};
  l.commonScale = 1;
  l.runCount = 1;
  const uint8_t top[4] = {0, 1, 0, 1};
  fnTextLineStart(&at, &run, top, 100, 0, 0, &l);
  EXPECT_EQ(l.lineStart[1], 0.0f);
}

TEST_F(TextCreate, TheNextLineByTheTextDirection) {
  JsFnTextAttr at = at_;
  at.lineSpacing = 0.5f;
  at.height = 4;
  at.aspect = 2;
  JsFnTextLayout lay{};
  lay.commonScale = 2;
  ASSERT_EQ(fnTextLineNext(&at, 10, &lay), 0);
  EXPECT_EQ(lay.lineStart[1], -20.0f);
  EXPECT_EQ(lay.pen[1], -20.0f);
  at.angle = 90;
  fnTextLineNext(&at, 10, &lay);
  EXPECT_EQ(lay.lineStart[1], -20.0f - (0.5f * 4 + 4 * 2) * 2);
  // -300 reads as 60, between the straight sectors; -200 as 160, straight.
  at.angle = -300;
  JsFnTextLayout l{};
  l.commonScale = 1;
  fnTextLineNext(&at, 10, &l);
  EXPECT_EQ(l.lineStart[1], -10.0f);
  at.angle = -200;
  JsFnTextLayout m{};
  m.commonScale = 1;
  fnTextLineNext(&at, 10, &m);
  EXPECT_EQ(m.lineStart[1], -10.0f);
  // The arc shrinks by the advance.
  JsFnTextLayout arc{};
  arc.commonScale = 1;
  arc.arcRadiusNow = 50;
  arc.textWidth = 20;
  at.angle = 0;
  fnTextLineNext(&at, 10, &arc);
  EXPECT_EQ(arc.arcRadiusNow, 40.0f);
  EXPECT_FLOAT_EQ(arc.arcStart, static_cast<float>(3.14159265359 / 40 - 20 / 80.0 + 1.570796326795));
}

TEST_F(TextCreate, FramesPlaceTheText) {
  float* buf = nullptr;
  // Kind 5: a frame twice as wide as the text and as high keeps its size,
  // centred across.
  JsFnTextAttr at = at_;
  at.boxKind = 5;
  at.horAlign = 2;
  const float frame5[4] = {100, 100, 140, 121};  // the text "AB" is 20 by 21
  std::copy(frame5, frame5 + 4, at.frame);
  ASSERT_EQ(fnCreateTextW(&at, u"AB", 0, nullptr, &buf, 0), 0);
  EXPECT_EQ(Box(buf), (std::vector<float>{110, 100, 130, 121}));
  EXPECT_EQ(std::vector<float>(at.frame, at.frame + 4), std::vector<float>(frame5, frame5 + 4));
  JkMemFree(&buf);
  // Kind 1 with both points alike: everything on point1.
  at = at_;
  at.boxKind = 1;
  at.point1[0] = at.point2[0] = 7;
  at.point1[1] = at.point2[1] = 3;
  ASSERT_EQ(fnCreateTextW(&at, u"AB", 0, nullptr, &buf, 0), 0);
  EXPECT_EQ(Box(buf), (std::vector<float>{7, 3, 7, 3}));
  JkMemFree(&buf);
  // Kind 1 turned a quarter: stretched to the distance, the box of all four
  // corners.
  at = at_;
  at.boxKind = 1;
  at.point2[1] = 40;
  ASSERT_EQ(fnCreateTextW(&at, u"AB", 0, nullptr, &buf, 0), 0);
  EXPECT_NEAR(at.frame[0], -14, 1e-4);  // the text's y -7 .. 14 turned
  EXPECT_NEAR(at.frame[2], 7, 1e-4);
  EXPECT_NEAR(at.frame[1], 0, 1e-4);
  EXPECT_NEAR(at.frame[3], 40, 1e-4);
  JkMemFree(&buf);
  // Kind 2: stretched into the frame.
  at = at_;
  at.boxKind = 2;
  const float frame2[4] = {0, 0, 40, 42};
  std::copy(frame2, frame2 + 4, at.frame);
  ASSERT_EQ(fnCreateTextW(&at, u"AB", 0, nullptr, &buf, 0), 0);
  EXPECT_EQ(Box(buf), (std::vector<float>{0, 0, 40, 42}));
  JkMemFree(&buf);
}

TEST_F(TextCreate, TheBoxOfAText) {
  float box[4] = {9, 9, 9, 9};
  JsFnTextAttr at = at_;
  ASSERT_EQ(fnTextBboxGetW(&at, u"AB", 0, box), 0);
  EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{0, -7, 20, 14}));
  ASSERT_EQ(fnTextBboxGetW(&at, u"  ", 0, box), 0);
  EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{0, 0, 0, 0}));
  // A box text measured left-aligned, then moved right within its width;
  // its alignment is put back, also when the layout fails.
  at = at_;
  at.boxKind = 4;
  at.horAlign = 3;
  at.boxWidth = 50;
  at.rightIndent = 4;
  at.frame[0] = 5;
  ASSERT_EQ(fnTextBboxGetW(&at, u"AB", 0, box), 0);
  // Placed at the frame (x 5 .. 25), then moved by 50 - 20, the left edge
  // by the right indent less.
  EXPECT_EQ(box[0], 5 + 30.0f - 4);
  EXPECT_EQ(box[2], 25 + 30.0f);
  EXPECT_EQ(at.horAlign, 3);
  at.height = 0;
  EXPECT_EQ(fnTextBboxGetW(&at, u"AB", 0, box), 1);
  EXPECT_EQ(at.horAlign, 3);
  EXPECT_EQ(fnTextBboxGetW(&at, nullptr, 0, box), 1);
}

TEST_F(TextCreate, FailuresReleaseTheBuffer) {
  const long live = JkMemTestLiveBlocks();
  for (int k = 1; k < 60; ++k) {
    JsFnTextAttr at = at_;
    float* buf = nullptr;
    JkMemTestFailAt(k);
    const int st = fnCreateTextW(&at, u"AB\nC[JkSTK1/2]", 0, nullptr, &buf, 0);
    JkMemTestFailAt(0);
    if (st == 0) {
      JkMemFree(&buf);
      break;
    }
    EXPECT_EQ(buf, nullptr) << k;
  }
  fnFontCacheFree();
  fnFontTableLoad("free");
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST_F(TextCreate, AGlyphMemoryFailsForFailsTheTextRatherThanDrawAStandIn) {
  JsFnTextAttr at = at_;
  float* whole = nullptr;
  ASSERT_EQ(fnCreateTextW(&at, u"AB", 0, nullptr, &whole, 0), 0);
  const std::vector<float> want = Words(whole);
  JkMemFree(&whole);
  int failed = 0;
  for (int k = 1; k < 60; ++k) {
    at = at_;
    float* buf = nullptr;
    JkMemTestFailAt(k);
    const int st = fnCreateTextW(&at, u"AB", 0, nullptr, &buf, 0);
    JkMemTestFailAt(0);
    if (st == 0) {
      // Every text that succeeds is the whole text, never one with "*".
      EXPECT_EQ(Words(buf), want) << k;
      JkMemFree(&buf);
      break;
    }
    EXPECT_EQ(buf, nullptr) << k;
    ++failed;
  }
  EXPECT_GT(failed, 0);
}

}  // namespace

namespace {

// The types of a buffer's items in order.
std::vector<int> Types(const float* buf) {
  std::vector<int> out;
  int words = 0, pos = 1, type = 0, next = 0;
  fnTextBufWords(buf, &words);
  while (pos < words && fnTextBufNext(buf, words, pos, &type, &next) == 0) {
    out.push_back(type);
    pos = next;
  }
  return out;
}

TEST_F(TextCreate, TrueTypeCharactersAreFilledOnRequest) {
  JsFnTextAttr at = at_;
  std::strcpy(at.font, "Tarvo Test Sans");
  float* buf = nullptr;
  ASSERT_EQ(fnCreateTextW(&at, u"O", 1, nullptr, &buf, 0), 0);
  const std::vector<int> filled = Types(buf);
  EXPECT_EQ(filled.front(), kFnItemPolyline);  // the outline first
  EXPECT_EQ(filled.back(), kFnItemTriangles);
  JkMemFree(&buf);
  at = at_;
  std::strcpy(at.font, "Tarvo Test Sans");
  ASSERT_EQ(fnCreateTextW(&at, u"O", 0, nullptr, &buf, 0), 0);
  for (int t : Types(buf)) EXPECT_NE(t, kFnItemTriangles);
  JkMemFree(&buf);
  // A stroke font is never filled.
  at = at_;
  ASSERT_EQ(fnCreateTextW(&at, u"O", 1, nullptr, &buf, 0), 0);
  for (int t : Types(buf)) EXPECT_NE(t, kFnItemTriangles);
  JkMemFree(&buf);
}

TEST_F(TextCreate, TheEightBitFormsLayTheTextOutAsTheWideOnes) {
  struct Case {
    const char* text;
    const char16_t* wide;
  } cases[] = {{"AB\nC", u"AB\nC"}, {"[JkB]A B", u"[JkB]A B"}, {"   ", u"   "}, {"", u""}};
  for (const Case& c : cases) {
    JsFnTextAttr a = at_, w = at_;
    float *ba = nullptr, *bw = nullptr;
    int ka = -1, kw = -1;
    ASSERT_EQ(fnCreateTextA(&a, c.text, 0, &ka, &ba), 0) << c.text;
    ASSERT_EQ(fnCreateTextW(&w, c.wide, 0, &kw, &bw, 0), 0) << c.text;
    EXPECT_EQ(Words(ba), Words(bw)) << c.text;
    EXPECT_EQ(ka, kw) << c.text;
    EXPECT_EQ(std::memcmp(&a, &w, sizeof a), 0) << c.text;  // the codes' changes too
    JkMemFree(&ba);
    JkMemFree(&bw);
    float boxA[4] = {9, 9, 9, 9}, boxW[4] = {8, 8, 8, 8};
    a = at_;
    w = at_;
    ASSERT_EQ(fnTextBboxGetA(&a, c.text, 0, boxA), 0) << c.text;
    ASSERT_EQ(fnTextBboxGetW(&w, c.wide, 0, boxW), 0) << c.text;
    EXPECT_EQ(std::vector<float>(boxA, boxA + 4), std::vector<float>(boxW, boxW + 4)) << c.text;
  }
  // The box x min, y min, x max, y max; blanks all 0.
  float box[4];
  JsFnTextAttr a = at_;
  ASSERT_EQ(fnTextBboxGetA(&a, "AB", 0, box), 0);
  EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{0, -7, 20, 14}));
  a = at_;
  ASSERT_EQ(fnTextBboxGetA(&a, "  ", 0, box), 0);
  EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{0, 0, 0, 0}));
  // A byte that starts no character is U+FFFD, which the font lacks: "*".
  float *ba = nullptr, *bw = nullptr;
  a = at_;
  JsFnTextAttr w = at_;
  ASSERT_EQ(fnCreateTextA(&a, "A\xff", 0, nullptr, &ba), 0);
  ASSERT_EQ(fnCreateTextW(&w, u"A*", 0, nullptr, &bw, 0), 0);
  EXPECT_EQ(Words(ba), Words(bw));
  JkMemFree(&ba);
  JkMemFree(&bw);
}

TEST_F(TextCreate, WithoutAFontTableTheLayoutFailsWithTheFontAlert) {
  std::filesystem::remove(dir_ / "supp" / "_font_table");
  FnNoFontTable none;
  JsFnTextAttr a = at_;
  float* buf = reinterpret_cast<float*>(&a);
  int kind = -1;
  EXPECT_EQ(fnCreateTextA(&a, "AB", 0, &kind, &buf), 1);
  EXPECT_EQ(buf, nullptr);
  EXPECT_TRUE(Logged(131));
  float box[4] = {1, 2, 3, 4};
  EXPECT_EQ(fnTextBboxGetA(&a, "AB", 0, box), 1);
  EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{0, 0, 0, 0}));
  EXPECT_EQ(a.horAlign, at_.horAlign);
  // Null arguments.
  EXPECT_EQ(fnCreateTextA(nullptr, "AB", 0, nullptr, &buf), 1);
  EXPECT_EQ(fnCreateTextA(&a, nullptr, 0, nullptr, &buf), 1);
  EXPECT_EQ(fnCreateTextA(&a, "AB", 0, nullptr, nullptr), 1);
  EXPECT_EQ(fnTextBboxGetA(&a, nullptr, 0, box), 1);
  EXPECT_EQ(fnTextBboxGetA(&a, "AB", 0, nullptr), 1);
}

}  // namespace
