// Dimension text items: the symbols before the value, the value, the
// plus-minus form, signed deviations with their zero forms, limits, the
// text after the value, and what a failed append leaves.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DmFailAt.h"
#include "DmTxtFragments.h"
#include "core/JkMem.h"
#include "dimcalc/DmTxtItem.h"
#include "dimeval/DimenInit.h"
#include "dimeval/JsDimAttr.h"

namespace {

std::vector<Piece> Single(int kind, const std::string& text) { return {Piece(kind, text)}; }

class TxtItem : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    ASSERT_EQ(dmAttrSet(6, &a), 0);
    a.precision = 2;
    a.tolPrecision = 2;
    a.diaPre = 0;
    a.radPre = 0;
  }
  void TearDown() override {
    dmTextBndlFree(&block);
    JkDimenExit();
  }
  int Add(int type, int kind, int compose, double value, const char* text, int skip = 0, int alt = 0) {
    return dmTxtItemAdd(type, 1, kind, 0, compose, skip, alt, value, text, &a, &block);
  }
  const JsDmTextLine& Item(int i) const { return ItemOf(block, i); }
  Pieces Got() const { return PiecesOf(block); }
  // The texts of a fresh block with one item added.
  std::vector<Piece> One(int type, int kind, int compose, double value, const char* text) {
    dmTextBndlFree(&block);
    block = JsDimTextBndl{};
    EXPECT_EQ(Add(type, kind, compose, value, text), 0);
    return Got();
  }
  JsDimAttr a{};
  JsDimTextBndl block{};
};

TEST_F(TxtItem, DeviationsAreASignAndANumber) {
  struct Case {
    int compose;
    const char* text;
    int zeroForm;
    const char* sign;
    const char* number;
  };
  const Case cases[] = {
      {10, "0.02", 1, "+", "0.02"},  {11, "0.01", 1, "-", "0.01"},
      {11, "+0.01", 1, "+", "0.01"}, {10, "-0.01", 1, "-", "0.01"},
      {10, "0", 2, "+", "0"},        {11, "0", 2, "-", "0"},
      {10, "0", 3, "", "0"},         {10, "0", 0, "", ""},
      {10, "", 1, "+", "0.00"},  // an empty text is a zero deviation
      {11, "+0", 1, "-", "0.00"},    {10, "H7", 1, " ", "H7"},
      {11, "\"-abc", 1, "-", "abc"}, {10, "\"+abc", 1, "+", "abc"},
      {11, "\"abc", 1, "-", "abc"},  {10, "1.2.3", 1, "+", "1.2.3"},  // looks like a number but is none: a literal
  };
  for (const Case& c : cases) {
    a.tolZero = c.zeroForm;
    const std::vector<Piece> p = One(1, kDmItemDeviation, c.compose, 20.0, c.text);
    ASSERT_EQ(p.size(), 2u) << c.text;
    EXPECT_EQ(p[0], Piece(kDmItemDeviation, c.sign)) << c.text << " form " << c.zeroForm;
    EXPECT_EQ(p[1], Piece(kDmItemDeviation, c.number)) << c.text << " form " << c.zeroForm;
  }
}

TEST_F(TxtItem, TheValueWithItsSymbolsAndThePlusMinusForm) {
  EXPECT_EQ(One(1, kDmItemValue, 0, 12.5, ""), Single(kDmItemValue, "12.50"));
  a.linearScale = 2.0;
  EXPECT_EQ(One(1, kDmItemValue, 9, 12.5, ""), Single(kDmItemValue, "25.00"));
  a.linearScale = 1.0;
  EXPECT_EQ(One(1, kDmItemValue, 1, 12.5, "0.05"), Single(kDmItemValue, "12.50[JkX]d0.05"));
  dmTextBndlFree(&block);
  block = JsDimTextBndl{};
  ASSERT_EQ(Add(1, kDmItemPlusMinus, 1, 12.5, "\"abc", 1), 0);  // the value skipped, a literal tolerance
  EXPECT_EQ(Got(), Single(kDmItemPlusMinus, "[JkX]dabc"));
  // An angle: its precision and mark, no linear scale.
  a.angPrecision = 1;
  a.linearScale = 3.0;
  EXPECT_EQ(One(48, kDmItemValue, 0, 30.5, ""), Single(kDmItemValue, "30.5[JkX]b"));
  a.linearScale = 1.0;
  a.radPre = 1;
  a.diaPre = 1;
  a.reference = 1;
  EXPECT_EQ(One(31, kDmItemPrefix, 2, 0, ""), Single(kDmItemPrefix, "(R"));
  EXPECT_EQ(One(1, kDmItemPrefix, 4, 0, ""), Single(kDmItemPrefix, "([JkX]c"));
  EXPECT_EQ(One(4, kDmItemPrefix, 8, 0, ""), Single(kDmItemPrefix, "("));  // an ordinate
  EXPECT_EQ(One(1, kDmItemSuffix, 3, 0, ""), Single(kDmItemSuffix, ")"));
  a.reference = 0;
  std::snprintf(a.prefix, sizeof a.prefix, "%s", "2x ");
  std::snprintf(a.suffix, sizeof a.suffix, "%s", " TYP");
  EXPECT_EQ(One(44, kDmItemPrefix, 2, 0, ""), Single(kDmItemPrefix, "2x [JkX]c"));
  EXPECT_EQ(One(44, kDmItemSuffix, 12, 0, ""), Single(kDmItemSuffix, " TYP"));
  a.prefix[0] = a.suffix[0] = '\0';
  // The arc-length symbol: before the value, or the arc over it.
  EXPECT_EQ(One(87, kDmItemPrefix, 2, 0, ""), Single(kDmItemPrefix, "[JkX]j"));
  EXPECT_EQ(Item(0).flags, 0);
  a.preArcFlag = 1;
  EXPECT_EQ(One(87, kDmItemPrefix, 2, 0, ""), Single(kDmItemPrefix, ""));
  One(87, kDmItemValue, 0, 5.0, "");
  EXPECT_EQ(Item(0).flags, kDmItemArcOver);
  // The value-mark flag of the attributes marks every item.
  a.tolType7 = 1;
  One(1, kDmItemValue, 0, 5.0, "");
  EXPECT_EQ(Item(0).flags, kDmItemValueMark);
}

TEST_F(TxtItem, ChamferNotations) {
  a.flagBits = 1;
  a.angPrecision = 0;
  a.txtFormat = 2;  // 45 degrees, x, the value
  EXPECT_EQ(One(30, kDmItemPrefix, 2, 0, ""), Single(kDmItemPrefix, "C45[JkX]bx"));
  a.txtFormat = 5;
  EXPECT_EQ(One(80, kDmItemPrefix, 2, 0, ""), Single(kDmItemPrefix, "C45[JkX]bX"));
  a.txtFormat = 1;  // the value, x, 45 degrees
  EXPECT_EQ(One(83, kDmItemSuffix, 3, 0, ""), Single(kDmItemSuffix, "x45[JkX]b"));
  a.txtFormat = 4;
  EXPECT_EQ(One(30, kDmItemSuffix, 3, 0, ""), Single(kDmItemSuffix, "X45[JkX]b"));
  a.txtFormat = 3;  // the value twice
  EXPECT_EQ(One(30, kDmItemValue, 0, 2.0, ""), Single(kDmItemValue, "2.00x2.00"));
  a.txtFormat = 6;
  EXPECT_EQ(One(30, kDmItemValue, 0, 2.0, ""), Single(kDmItemValue, "2.00X2.00"));
  a.flagBits = 0;  // no C prefix; a chamfer without notation
  a.txtFormat = 2;
  EXPECT_EQ(One(27, kDmItemPrefix, 2, 0, ""), Single(kDmItemPrefix, ""));
}

TEST_F(TxtItem, Limits) {
  EXPECT_EQ(One(1, kDmItemLimit, 5, 20.1, "0.1"), Single(kDmItemLimit, "20.10"));
  EXPECT_EQ(One(1, kDmItemLimit, 6, 19.95, "0.05"), Single(kDmItemLimit, "19.95"));
  EXPECT_EQ(One(1, kDmItemLimit, 5, 20.0, "H7"), Single(kDmItemLimit, "20.00+H7"));
  EXPECT_EQ(One(1, kDmItemLimit, 6, 20.0, "\"-x"), Single(kDmItemLimit, "20.00-x"));
  a.unitShow = 1;
  EXPECT_EQ(One(1, kDmItemLimit, 5, 20.1, "0.1"), Single(kDmItemLimit, "20.10mm"));
  a.unitShow = 2;  // the alternate label only on alternate limits
  EXPECT_EQ(One(1, kDmItemLimit, 5, 20.1, "0.1"), Single(kDmItemLimit, "20.10"));
  a.altUnit = 5;
  a.altPrecision = 3;
  dmTextBndlFree(&block);
  block = JsDimTextBndl{};
  ASSERT_EQ(Add(1, kDmItemLimit, 5, 25.4, "0.1", 0, 1), 0);
  EXPECT_EQ(Got(), Single(kDmItemLimit, "1.000in"));
}

TEST_F(TxtItem, AlternateValues) {
  a.altUnit = 5;
  a.altPrecision = 2;
  a.altTolPrecision = 3;
  dmTextBndlFree(&block);
  ASSERT_EQ(Add(1, kDmItemValue, 1, 50.8, "0.254", 0, 1), 0);
  EXPECT_EQ(Got(), Single(kDmItemValue, "2.00[JkX]d0.010"));
  dmTextBndlFree(&block);
  block = JsDimTextBndl{};
  ASSERT_EQ(Add(1, kDmItemValue, 1, 50.8, "abc", 0, 1), 0);  // no alternate plus-minus of a text
  EXPECT_EQ(Got(), Single(kDmItemValue, "2.00"));
}

TEST_F(TxtItem, LiteralsAreWholeAndComposedTextsAreCut) {
  const std::string longText(200, 'k');
  EXPECT_EQ(One(1, kDmItemValue, -1, 0, longText.c_str()), Single(kDmItemValue, longText));
  const std::vector<Piece> p = One(1, kDmItemDeviation, 10, 0, longText.c_str());
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1].second, std::string(127, 'k'));
  EXPECT_EQ(One(1, kDmItemValue, 13, 5.0, "x"), Single(kDmItemValue, ""));  // no such kind
  EXPECT_EQ(dmTxtItemAdd(1, 1, 11, 0, 0, 0, 0, 1.0, "", nullptr, &block), 1);
  EXPECT_EQ(dmTxtItemCompose(1, 99, 0, 0, 0, 1.0, "", &a, &block), 1);  // beyond the list
}

TEST_F(TxtItem, ALongLiteralThatCannotGrowLeavesNothing) {
  const std::string longText(200, 'k');
  ASSERT_EQ(Add(1, kDmItemValue, -1, 0, "v"), 0);
  const long live = JkMemTestLiveBlocks();
  JkMemTestFailAt(2);  // the text's room is made, its growth fails
  EXPECT_EQ(Add(1, kDmItemValue, -1, 0, longText.c_str()), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(Got(), Single(kDmItemValue, "v"));
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST_F(TxtItem, ADeviationFindsRoomForItsNumber) {
  // Nine items fill ten slots; a deviation asked to reserve one more still
  // gets two.
  for (int i = 0; i < 9; ++i) ASSERT_EQ(Add(1, kDmItemValue, -1, 0, "v"), 0);
  ASSERT_EQ(block.lines.capacity, 10);
  ASSERT_EQ(dmTxtItemAdd(1, 1, kDmItemDeviation, 0, 10, 0, 0, 0, "0.1", &a, &block), 0);
  ASSERT_EQ(block.lines.count, 11);
  EXPECT_EQ(Got()[9], Piece(kDmItemDeviation, "+"));
  EXPECT_EQ(Got()[10], Piece(kDmItemDeviation, "0.10"));
}

TEST_F(TxtItem, AFailedAllocationKeepsTheItemsWritten) {
  for (int fail = 1;; ++fail) {
    dmTextBndlFree(&block);
    block = JsDimTextBndl{};
    ASSERT_EQ(Add(1, kDmItemPrefix, -1, 0, "p"), 0);
    bool reached = false;
    const int st = DmFailAt(fail, &reached,
                            [&] { return dmTxtItemAdd(1, 2, kDmItemDeviation, 0, 11, 0, 0, 0, "0.01", &a, &block); });
    if (st == 0 || !reached) {
      ASSERT_EQ(st, 0) << "allocation " << fail << " was not reached";
      EXPECT_EQ(Got(), (std::vector<Piece>{{kDmItemPrefix, "p"}, {13, "-"}, {13, "0.01"}}));
      EXPECT_GT(fail, 1);
      break;
    }
    EXPECT_EQ(st, 1);
    // The first item stands; whatever was counted is terminated in its list.
    ASSERT_GE(block.lines.count, 1);
    EXPECT_EQ(Got()[0], Piece(kDmItemPrefix, "p"));
    for (int i = 0; i < block.lines.count; ++i) {
      const JsDimVList& c = Item(i).chars;
      if (c.data) {
        EXPECT_EQ(static_cast<const char*>(c.data)[c.count], '\0');
      }
    }
  }
}

}  // namespace
