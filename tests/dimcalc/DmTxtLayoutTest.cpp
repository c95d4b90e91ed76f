// The layout of dimension text blocks: measured pieces, lines, stacked
// deviations and limits on the decimal point, brackets around the rows
// they enclose, horizontal alignment, the baseline offset, and the move
// and turn to the text position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "DmTxtFragments.h"
#include "access/CdVersion.h"
#include "core/JkMem.h"
#include "dimcalc/DmTxtItem.h"
#include "dimcalc/DmTxtLayout.h"
#include "dimcalc/DmTxtValue.h"
#include "dimeval/DimenInit.h"
#include "font/FontTestFonts.h"
#include "text/CdTxt.h"

namespace {

constexpr double kH = 3.0;  // the style height: 2 times the scale 1.5
// The test font: a glyph 10 of its 21 units wide ("0" 8), a character's
// step the glyph and the spacing 0.5 of the height. The font works in
// single precision: its widths are compared as floats.
constexpr double kW = 10 * 3.0 / 21;
constexpr double kW0 = 8 * 3.0 / 21;
constexpr double kStep = kW + 0.5 * 3.0;
constexpr double kGap = 3.0;       // a character's advance of the style: the aspect times the height
constexpr double kTol = 0.7 * kH;  // the tolerance rows' height

class TxtLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    ASSERT_EQ(dmAttrSet(6, &a), 0);
    a.charHgt = 2.0;
    a.scale = 1.5;
    a.charAspect = 1.0;
    a.charSpace = 0.5;
    a.lineSpace = 1.0;
    a.precision = 2;
    a.tolPrecision = 2;
    a.diaPre = 0;
    std::snprintf(a.fontName, sizeof a.fontName, "%s", FnTestFonts::kName);
    std::snprintf(a.fontName2, sizeof a.fontName2, "%s", FnTestFonts::kName);
  }
  void TearDown() override {
    dmTextBndlFree(&block);
    MacQaVersionSet(0);
    JgMacQaIsRunning = 0;
    JkDimenExit();
  }
  void Add(int kind, int mode, const char* text) {
    ASSERT_EQ(dmTxtItemAdd(1, 1, kind, mode, kDmComposeLiteral, 0, 0, 0.0, text, &a, &block), 0);
  }
  void Value(int tolType, double v) {
    a.tolType = tolType;
    JsDmTextReq req{1, 0, 0, v, 0.0, {}};
    ASSERT_EQ(dmTxtValueFmt(&req, &a, &block), 0);
  }
  void Arrange() { ASSERT_EQ(dmTxtPiecesArrange(&a, &block), 0); }
  JsDmTextLine& It(int i) { return static_cast<JsDmTextLine*>(block.lines.data)[i]; }
  FnTestFonts fonts;
  JsDimAttr a{};
  JsDimTextBndl block{};
};

TEST_F(TxtLayout, OnePieceHasItsBoxAndHalfAnAdvance) {
  Add(kDmItemValue, 0, "12.50");
  Arrange();
  EXPECT_FLOAT_EQ(It(0).width, 4 * kStep + kW0);  // "12.5" and the narrower "0"
  EXPECT_DOUBLE_EQ(It(0).height, kH);
  EXPECT_DOUBLE_EQ(It(0).charHeight, kH);
  EXPECT_FLOAT_EQ(It(0).advance, kGap + 4 * kStep + kW0);
  EXPECT_DOUBLE_EQ(It(0).lineHeight, 2 * kH);  // the line spacing times the height, and the box
  EXPECT_FLOAT_EQ(block.width, 4 * kStep + kW0 + kGap / 2);
  EXPECT_DOUBLE_EQ(block.height, 2 * kH);
  EXPECT_DOUBLE_EQ(It(0).x, kGap / 4);
  EXPECT_DOUBLE_EQ(It(0).y, kH / 2);  // half the line gap below its base
  EXPECT_DOUBLE_EQ(It(0).boxY, kH / 2);
  EXPECT_DOUBLE_EQ(block.lowerMargin, kH / 2);
  // A smaller line spacing: a shorter line, and the half gap at both ends.
  dmTextBndlFree(&block);
  a.lineSpace = 0.5;
  Add(kDmItemValue, 0, "1");
  Arrange();
  EXPECT_DOUBLE_EQ(block.height, 1.5 * kH + 2 * (0.5 * kH / 2));
}

TEST_F(TxtLayout, PiecesOfALineShareTheirBaseAndNewLinesGoBelow) {
  Add(kDmItemPlain, 0, "ab");
  Add(kDmItemValue, 0, "1.5");
  Add(kDmItemPlain, 0, "c");
  Add(kDmItemPlain, kDmLineNew, "de");
  Arrange();
  EXPECT_DOUBLE_EQ(It(0).y, It(1).y);
  EXPECT_DOUBLE_EQ(It(1).y, It(2).y);
  EXPECT_DOUBLE_EQ(It(1).x, It(0).x + It(0).advance);
  EXPECT_DOUBLE_EQ(It(2).x, It(1).x + It(1).advance);
  EXPECT_DOUBLE_EQ(It(3).x, It(0).x);           // a plain line starts at the margin
  EXPECT_DOUBLE_EQ(It(0).y - It(3).y, 2 * kH);  // one line height below
  EXPECT_DOUBLE_EQ(block.height, 4 * kH);
  // Every piece lies within the block.
  for (int i = 0; i < block.lines.count; ++i) {
    EXPECT_GE(It(i).x, 0.0);
    EXPECT_LE(It(i).x + It(i).width, block.width + 1e-9);
    EXPECT_GE(It(i).boxY, 0.0);
    EXPECT_LE(It(i).boxY + It(i).height, block.height + 1e-9);
  }
  // The baseline offset comes from the first line.
  EXPECT_DOUBLE_EQ(block.lowerMargin, It(0).boxY);
}

TEST_F(TxtLayout, LaterFrameRowsKeepTheIndentAfterTheSharedCell) {
  Add(kDmItemRun, kDmLineCell, "[JkX]p");
  Add(kDmItemRun, 0, "0.1");
  Add(kDmItemRun, kDmLineBreak, "0.2");
  Add(kDmItemRun, kDmLineNew, "0.3");
  Arrange();
  EXPECT_DOUBLE_EQ(It(1).x, It(0).x + It(0).advance);
  EXPECT_DOUBLE_EQ(It(2).x, It(1).x);  // mode 2 keeps the indent
  EXPECT_DOUBLE_EQ(It(3).x, It(0).x);  // mode 1 starts at the margin
  EXPECT_LT(It(2).y, It(1).y);
}

TEST_F(TxtLayout, DeviationsStackTheUpperAboveTheLower) {
  std::snprintf(a.tolPlus, sizeof a.tolPlus, "%s", "0.1");
  std::snprintf(a.tolMinus, sizeof a.tolMinus, "%s", "10.05");
  Value(3, 20.0);
  Arrange();
  ASSERT_EQ(PiecesOf(block),
            (Pieces{{15, ""}, {11, "20.00"}, {13, "+"}, {13, "0.10"}, {13, "-"}, {13, "10.05"}, {14, ""}}));
  for (int i : {2, 3, 4, 5}) EXPECT_DOUBLE_EQ(It(i).charHeight, kTol) << i;
  EXPECT_DOUBLE_EQ(It(2).y, It(3).y);
  EXPECT_DOUBLE_EQ(It(4).y, It(5).y);
  EXPECT_DOUBLE_EQ(It(2).y - It(4).y, kTol);  // one row above the other
  // Both rows centred on the value's box.
  EXPECT_DOUBLE_EQ((It(4).y + It(2).y + kTol) / 2, It(1).y + kH / 2);
  // The decimal points stand one above the other: "0" is one character, "10" two.
  EXPECT_NEAR(It(3).x, It(5).x + kStep * 0.7, 1e-6);  // the font takes single precision
  EXPECT_GT(It(2).x, It(1).x + It(1).width);
  // The suffix follows the wider row.
  EXPECT_GE(It(6).x, It(5).x + It(5).width);
}

TEST_F(TxtLayout, LimitsStackAndBracketsSpanTheirRows) {
  std::snprintf(a.tolPlus, sizeof a.tolPlus, "%s", "0.1");
  std::snprintf(a.tolMinus, sizeof a.tolMinus, "%s", "0.05");
  a.altFlag = 1;
  a.altUnit = 5;
  a.altPrecision = 3;
  Value(2, 20.0);
  Arrange();
  ASSERT_EQ(PiecesOf(block), (Pieces{{15, ""},
                                     {12, "20.10"},
                                     {12, "19.95"},
                                     {18, "["},
                                     {12, "0.791"},
                                     {12, "0.785"},
                                     {11, ""},
                                     {19, "]"},
                                     {14, ""}}));
  // The decimal points stand one above the other: "20" is 2 units
  // narrower than "19".
  EXPECT_NEAR(It(1).x - It(2).x, kW - kW0, 1e-6);
  EXPECT_DOUBLE_EQ(It(1).y - It(2).y, kH);
  // The brackets reach from the lowest to the highest piece between them.
  const double low = std::min({It(4).boxY, It(5).boxY, It(6).boxY});
  const double high = std::max({It(4).boxY + It(4).height, It(5).boxY + It(5).height, It(6).boxY + It(6).height});
  for (int i : {3, 7}) {
    EXPECT_DOUBLE_EQ(It(i).boxY, low) << i;
    EXPECT_DOUBLE_EQ(It(i).height, high - low) << i;
  }
}

TEST_F(TxtLayout, StackedFitsAreCentredOnTheLine) {
  Add(kDmItemValue, 0, "20");
  Add(kDmItemFit, 0, "[JkSTKH7/g6]");
  Add(kDmItemPlusMinus, 0, "[JkX]d0.1");
  Arrange();
  // Their boxes: the stack reaches below its base.
  for (int i : {1, 2}) EXPECT_FLOAT_EQ(It(i).boxY + It(i).height / 2, It(0).y + kH / 2) << i;
  EXPECT_FLOAT_EQ(It(1).boxY - It(1).y, -0.7f);
}

TEST_F(TxtLayout, HorizontalAlignmentSetsEachLineOnce) {
  for (int align : {1, 2, 3}) {
    dmTextBndlFree(&block);
    a.horAlign = align;
    Add(kDmItemPlain, 0, "abcd");
    Add(kDmItemPlain, kDmLineNew, "ab");
    Arrange();
    EXPECT_FLOAT_EQ(block.width, 3 * kStep + kW + kGap / 2) << align;
    const double m = kGap / 4;
    const double want = align == 1 ? m : align == 2 ? m + kStep : m + 2 * kStep;
    EXPECT_FLOAT_EQ(It(1).x, want) << align;
    EXPECT_DOUBLE_EQ(It(0).x, m) << align;  // the widest line fills the block
  }
}

TEST_F(TxtLayout, TheBaselineOffsetIsZeroInAFrameAndUnderOlderReplays) {
  Add(kDmItemValue, 0, "1");
  Arrange();
  EXPECT_DOUBLE_EQ(block.lowerMargin, kH / 2);
  // A value-marked piece sets its mark a quarter of its line gap lower.
  It(0).flags |= kDmItemValueMark;
  It(0).charHeight = 0;
  Arrange();
  EXPECT_DOUBLE_EQ(block.lowerMargin, kH / 2 - kH / 4);
  a.altFlag = 1;  // not in an alternate-unit dimension
  Arrange();
  EXPECT_DOUBLE_EQ(block.lowerMargin, kH / 2);
  block.frameType = 1;
  Arrange();
  EXPECT_DOUBLE_EQ(block.lowerMargin, 0.0);
  block.frameType = 0;
  JgMacQaIsRunning = 1;
  MacQaVersionSet(2299);
  Arrange();
  EXPECT_DOUBLE_EQ(block.lowerMargin, 0.0);
  MacQaVersionSet(2300);
  Arrange();
  EXPECT_DOUBLE_EQ(block.lowerMargin, kH / 2);
}

TEST_F(TxtLayout, TheIntegerPartOfAValue) {
  JsFnTextAttr font{};
  CdTxtAtInit(2.0f, 0.0f, 0.0f, &font);
  font.spacing = 0.5f;
  // "." + the part + "." less two "."s: the part's steps and one spacing
  // (a glyph 10 units of 21 at height 2, the spacing 1).
  const double step = 20.0 / 21 + 1;
  double box[4] = {};
  ASSERT_EQ(dmTxtIntWidth(&font, "12.50", 3, box), 0);
  EXPECT_FLOAT_EQ(box[1] - box[0], 2 * step + 1);
  ASSERT_EQ(dmTxtIntWidth(&font, "125", 3, box), 0);
  EXPECT_FLOAT_EQ(box[1] - box[0], 3 * step + 1);
  ASSERT_EQ(dmTxtIntWidth(&font, ".5", 3, box), 0);
  EXPECT_FLOAT_EQ(box[1] - box[0], 1);
  EXPECT_EQ(dmTxtIntWidth(&font, nullptr, 3, box), 1);
}

TEST_F(TxtLayout, AFailedMeasurementFails) {
  Add(kDmItemValue, 0, "12");
  JkMemTestFailAt(1);
  EXPECT_EQ(dmTxtPiecesArrange(&a, &block), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(dmTxtPiecesArrange(nullptr, &block), 1);
}

TEST_F(TxtLayout, TheBlockMovesAndTurnsToItsPosition) {
  Add(kDmItemRun, kDmLineCell, "[JkX]p");
  Add(kDmItemRun, kDmLineCellNew, "[JkX]pab");
  Add(kDmItemRun, 0, "x");
  Arrange();
  const double x0 = It(0).x, y0 = It(0).y, by0 = It(0).boxY;
  const double x1 = It(1).x, x2 = It(2).x, y2 = It(2).y;
  block.x = 10.0;
  block.y = 5.0;
  block.angle = std::acos(-1.0) / 2;
  ASSERT_EQ(dmTextBlockLayout(&a, &block), 0);
  // The first cells are centred on the wider: the first moves by half the difference.
  const double d = (It(1).width - It(0).width) / 2;
  EXPECT_NEAR(It(0).x, 10.0 - y0, 1e-12);
  EXPECT_NEAR(It(0).y, 5.0 + x0 + d, 1e-12);
  EXPECT_NEAR(It(0).boxX, 10.0 - by0, 1e-12);
  EXPECT_NEAR(It(1).y, 5.0 + x1, 1e-12);
  EXPECT_NEAR(It(2).x, 10.0 - y2, 1e-12);
  EXPECT_NEAR(It(2).y, 5.0 + x2, 1e-12);
  // An inspection frame: the width loses the height, the pieces move by half of it.
  dmTextBndlFree(&block);
  block = JsDimTextBndl{};
  Add(kDmItemValue, 0, "1");
  Arrange();
  const double w = block.width, h = block.height, x = It(0).x, y = It(0).y;
  block.frameType = 2;
  ASSERT_EQ(dmTextBlockLayout(&a, &block), 0);
  EXPECT_DOUBLE_EQ(block.width, w - h);
  EXPECT_DOUBLE_EQ(It(0).x, x + h / 2);
  EXPECT_DOUBLE_EQ(It(0).y, y);
}

}  // namespace
