// Cell references: formulas copied by row and column offsets (the text
// each becomes), ranges parsed to grid rectangles in tables of each
// reference base, column letters shifted, and the copy's memory failure.
#include <gtest/gtest.h>

#include <string>

#include "core/JkMem.h"
#include "core/JkStr.h"
#include "tablesym/CdTblFormula.h"
#include "tablesym/TblFormula.h"

namespace {

// The copy rewrites the text through the pointer and may put another block there, so it needs a
// heap string, and the pointer is freed only after the call.
std::string Copied(const char* formula, int rows, int cols) {
  char* text = JkStrDup(formula);
  EXPECT_EQ(CdTblFormulaCopy(rows, cols, &text), 0) << formula;
  std::string out = text;
  JkMemFree(&text);
  return out;
}

TEST(TblFormulaRef, CopiedFormulas) {
  // A dollar sign pins its row or column: in $A:E only E moves. If any corner leaves the sheet,
  // the whole range becomes one #REF!, as A1:A3 does one column to the left. The cases put the
  // last row at 999999 and the last column at ZZ. Letters keep their case, and text without an
  // equals sign stays as it is.
  const struct {
    const char* formula;
    int rows, cols;
    const char* result;
  } cases[] = {
      {"=A1+$B$2", 1, 1, "=B2+$B$2"},
      {"=$A1", 1, 1, "=$A2"},
      {"=A$1", 1, 1, "=B$1"},
      {"=SUM(A1:A3)", 2, 0, "=SUM(A3:A5)"},
      {"=SUM(A1:A3)", 0, -1, "=SUM(#REF!)"},
      {"=A1", -1, 0, "=#REF!"},
      {"=A999999", 1, 0, "=#REF!"},
      {"=SUM(3:5)", -2, 0, "=SUM(1:3)"},
      {"=SUM(3:5)", -3, 0, "=SUM(#REF!)"},
      {"=SUM(D:E)", 0, 1, "=SUM(E:F)"},
      {"=SUM($A:E)", 0, 1, "=SUM($A:F)"},
      {"=Z1", 0, 1, "=AA1"},
      {"=AA1", 0, -1, "=Z1"},
      {"=ZZ1", 0, 1, "=#REF!"},
      {"=zz1", 0, -1, "=zy1"},
      {"=A1", 0, 0, "=A1"},
      {"A1", 5, 5, "A1"},
      {"=", 1, 1, "="},
      // Each reference is rewritten where it stands: a longer or shorter
      // text moves the ones after it, a string that reads like a
      // reference is no reference.
      {"=A100+B200", -99, 0, "=A1+B101"},
      {"=A9+A9", 1, 0, "=A10+A10"},
      {"=\"A1\"&A1", 1, 0, "=\"A1\"&A2"},
      {"=___+A1", 1, 0, "=___+A2"},
      {"=SUM(A1:B2:D3)", 1, 0, "=SUM(A2:B3:D4)"},
      {"=A1:B2 C3", 0, 2, "=C1:D2 E3"},
      {"  =A1", 1, 0, "  =A1"},
      {"=A1  ", 1, 0, "=A2"},
      // Offsets far past the sheet fail at once (no stepping).
      {"=A1", 0, 2147483647, "=#REF!"},
      {"=A1", -2147483647 - 1, 0, "=#REF!"},
      {"=A1", 2147483647, 0, "=#REF!"},
      {"=B99999999999999999999", 1, 0, "=#REF!"},
  };
  for (const auto& c : cases) EXPECT_EQ(Copied(c.formula, c.rows, c.cols), c.result) << c.formula;
  EXPECT_EQ(TblEvalStackDepth(), 0);
}

// A null pointer and a null text both count as success, so a caller may pass a cell that has no
// text.
TEST(TblFormulaRef, NothingToCopy) {
  EXPECT_EQ(CdTblFormulaCopy(1, 1, nullptr), 0);
  char* none = nullptr;
  EXPECT_EQ(CdTblFormulaCopy(1, 1, &none), 0);
  EXPECT_EQ(none, nullptr);
}

TEST(TblFormulaRef, AFailedResizeKeepsTheText) {
  // Each reference grows from A9 to A10, so the text must get longer and the copy has to allocate.
  char* text = JkStrDup("=A9+B9");
  // Counts the text's own block too, so the total must be the same after a success, where a longer
  // text has taken its place.
  const long live = JkMemTestLiveBlocks();
  int fails = 0;
  for (long n = 1; n < 200; ++n) {
    JkMemTestFailAt(n);
    // Every round works on the same text. A failed copy must change nothing, since a
    // half-rewritten text would be shifted again in the next round.
    const int st = CdTblFormulaCopy(1, 0, &text);
    JkMemTestFailAt(0);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
    EXPECT_EQ(TblEvalStackDepth(), 0) << n;
    if (st == 0) {
      EXPECT_STREQ(text, "=A10+B10") << n;
      break;
    }
    ++fails;
    EXPECT_EQ(st, 1);
    EXPECT_STREQ(text, "=A9+B9") << n;
  }
  // Shows that at least one allocation was made to fail.
  EXPECT_GT(fails, 0);
  JkMemFree(&text);
}

struct RangeCase {
  const char* ref;
  int base;
  int err;
  // Given as first row, first column, last row, last column, both ends included: A1:B5 is {0, 0,
  // 4, 1}. Cases that expect an error leave it empty and it is not compared.
  TblRect rect;
};

TEST(TblFormulaRef, RangesAsGridRectangles) {
  const RangeCase cases[] = {
      {"A1", 3, 0, {0, 0, 0, 0}},    {"A1", 0, 0, {1, 1, 1, 1}},       {"A1:B5", 3, 0, {0, 0, 4, 1}},
      {"B5:A1", 3, 0, {0, 0, 4, 1}}, {"A1:B2:D3", 3, 0, {0, 0, 2, 3}}, {"$B$2", 3, 0, {1, 1, 1, 1}},
      {"A:B", 3, 0, {0, 0, 9, 1}},   {"2:3", 3, 0, {1, 0, 2, 5}},      {"2:3", 1, 0, {2, 0, 3, 5}},
      {"A:B:D", 3, kTblErrName, {}}, {"1:2:3", 3, kTblErrName, {}},    {"A1:B", 3, kTblErrName, {}},
      {"A:B1", 3, kTblErrName, {}},  {"___", 3, kTblErrName, {}},      {"Qty", 3, kTblErrRef, {}},
      {"Z1", 3, kTblErrRef, {}},     {"A11", 3, kTblErrRef, {}},       {"A10:A12", 3, 0, {9, 0, 9, 0}},
      {"1:x", 3, kTblErrName, {}},
  };
  JsCdTbl t{};
  // The size fills in what a reference leaves open: with 10 rows and 6 columns A:B covers rows 0
  // to 9, and 2:3 covers columns 0 to 5. A range that starts inside is cut at the edge, so A10:A12
  // keeps only row 9, while A11 alone is an error.
  t.rows = 10;
  t.cols = 6;
  for (const RangeCase& c : cases) {
    t.at.caption = c.base;
    // The error is kept in the object, so each case needs a new one.
    TblFormula f("=1", &t, 0, 0);
    TblRect r{};
    f.TblRangeParse(TblFormulaToken{JkString(c.ref), kTblOperand, kTblRange}, &r);
    EXPECT_EQ(f.Error(), c.err) << c.ref;
    if (c.err != 0) continue;
    EXPECT_EQ(r.r0, c.rect.r0) << c.ref;
    EXPECT_EQ(r.c0, c.rect.c0) << c.ref;
    EXPECT_EQ(r.r1, c.rect.r1) << c.ref;
    EXPECT_EQ(r.c1, c.rect.c1) << c.ref;
  }
  TblFormula f("=1", &t, 0, 0);
  TblRect r{};
  f.TblRangeParse(TblFormulaToken{JkString("A1"), kTblOperand, kTblNumber}, &r);
  EXPECT_EQ(f.Error(), 0);
  // A token that is not a range sets no error and leaves the starting bounds, with the first
  // corner past the last, so the rectangle holds no cell.
  EXPECT_EQ(r.r0, 999999);
  EXPECT_EQ(r.c0, 999999);
  EXPECT_EQ(r.r1, 0);
  EXPECT_EQ(r.c1, 0);
}

// Letters count as base 26 without a zero: A is 1, Z is 26, AA is 27 and ZZ is 26 * 26 + 26 = 702,
// so A moved by 701 is ZZ. A move that leaves A to ZZ, or a text that is no such column, returns
// false and keeps the text; QTY is refused even when moving left.
TEST(TblFormulaRef, ColumnLetters) {
  const struct {
    const char* in;
    long count;
    bool ok;
    const char* out;
  } cases[] = {{"A", 1, true, "B"},      {"Z", 1, true, "AA"},  {"AZ", 1, true, "BA"}, {"ZY", 1, true, "ZZ"},
               {"ZZ", 1, false, "ZZ"},   {"AA", -1, true, "Z"}, {"A", -1, false, "A"}, {"b", 2, true, "d"},
               {"A1", 1, false, "A1"},   {"", 1, false, ""},    {"C", -2, true, "A"},  {"A", 701, true, "ZZ"},
               {"QTY", -1, false, "QTY"}};
  for (const auto& c : cases) {
    JkString s(c.in);
    EXPECT_EQ(TblColumnShift(&s, c.count), c.ok) << c.in;
    EXPECT_STREQ(s.c_str(), c.out) << c.in;
  }
}

}  // namespace
