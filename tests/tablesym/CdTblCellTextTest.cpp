// The display text of a table cell: the column's text of a bill of
// materials, line breaks, number formats, size triples and zero trimming.
#include <string>

#include "TableFixture.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "tablesym/CdTblCellText.h"
#include "tablesym/CdTblFormula.h"

namespace {

class CellTextTest : public TableTest {
 protected:
  // tbl: rows x cols default cells of the kind.
  void Grid(int kind, int rows, int cols) {
    CdTblFree(&tbl);
    tbl = Bare(kind, rows, cols);
    ASSERT_EQ(CdTblListCrt(kCdTblCells, &tbl), 0);
  }
  JsCdCell& C(int r, int c) { return static_cast<JsCdCell*>(tbl.cells->data)[r * tbl.cols + c]; }
  // The cell's texts (owned by the table from now on).
  void Texts(JsCdCell* c, const char* text, const char* shown = nullptr) {
    JkMemFree(&c->text);
    JkMemFree(&c->dispText);
    c->text = text ? JkStrDup(text) : nullptr;
    c->dispText = shown ? JkStrDup(shown) : nullptr;
  }
  // A column format of the bill-of-materials column id, with a formula.
  int ColFmt(uint32_t id, const char* formula = nullptr) {
    JsCdColfmt f{};
    f.attrId = id;
    f.formula = const_cast<char*>(formula);
    int idx = -1;
    EXPECT_EQ(CdColfmtCreate(&f, &idx), 0);
    return idx;
  }
  // Cell (1, 1) of a 2 x 2 bill of materials in the column of the format.
  JsCdCell& BomCell(int colFmt, uint8_t type, const char* text) {
    Grid(kCdTableBom, 2, 2);
    JsCdCell& c = C(1, 1);
    c.type = type;
    c.colFmt = colFmt;
    c.tblRef = 7;
    Texts(&c, text);
    return c;
  }
  static std::string S(const char* s) { return s ? s : "(null)"; }
};

TEST_F(CellTextTest, NumbersAreFormattedByTheCellsFormat) {
  struct Case {
    uint8_t format;
    int8_t decimals, zeroSupp;
    const char* text;
    const char* shown;
  } cases[] = {
      {1, 0, 0, "12.5", "13"},        // half away from zero, not to even
      {1, 3, 0, "-2.5", "-3"},        // whole numbers print no decimals
      {2, 2, 0, "0.125", "0.13"},     //
      {2, 3, 4, "0.500", ".5"},       // both zeros
      {2, 3, 4, "0.000", "0"},        // nothing left
      {2, 3, 2, "0.500", ".500"},     // leading only
      {2, 0, 3, "10", "10"},          // no decimals: nothing trimmed
      {4, 1, 0, "0.25", "25.0%"},     // a number becomes its percentage
      {4, 1, 3, "0.25", "25%"},       //
      {4, 2, 0, "25%", "25.00%"},     // a percentage keeps its value
      {4, 2, 0, "abc%", "abc%"},      // not a number
      {0, 2, 0, "12.5", "12.5"},      // another format: as evaluated
      {2, 2, 0, "=1+2", "3.00"},      // the computed value is formatted
      {2, 2, 0, "A\\nB", "A\nB"},     // line breaks
      {0, 0, 0, "\\n\\nx", "\n\nx"},  //
  };
  for (const Case& c : cases) {
    Grid(kCdTableUser, 1, 1);
    JsCdCell& cell = C(0, 0);
    cell.numFormat = c.format;
    cell.precision = c.decimals;
    cell.zeroSupp = c.zeroSupp;
    Texts(&cell, c.text, "old");
    ASSERT_EQ(CdTblCellTextDisp(&tbl, 0, &cell), 0) << c.text;
    EXPECT_EQ(S(cell.dispText), c.shown) << c.text;
    EXPECT_EQ(S(cell.text), c.text);  // its own text stays
  }
}

TEST_F(CellTextTest, ABlankTextLeavesTheDisplayTextAsItWas) {
  Grid(kCdTableUser, 1, 1);
  Texts(&C(0, 0), "  ", "old");
  EXPECT_EQ(CdTblCellTextDisp(&tbl, 0, &C(0, 0)), 0);
  EXPECT_EQ(S(C(0, 0).dispText), "old");
  EXPECT_EQ(CdTblCellTextDisp(nullptr, 0, &C(0, 0)), 1);
  EXPECT_EQ(CdTblCellTextDisp(&tbl, 0, nullptr), 1);
}

TEST_F(CellTextTest, ASizeColumnFormatsEachOfItsThreeFields) {
  const int size = ColFmt(23);
  struct Case {
    int8_t decimals, zeroSupp;
    const char* text;
    const char* shown;
  } cases[] = {
      {2, 3, "100*50.5*20", "100*50.5*20"}, {2, 0, "100*50.5*20", "100.00*50.50*20.00"},
      {2, 0, "100*50", "100*50"},          // two fields: as evaluated
      {2, 0, "1*2*3*4", "1*2*3*4"},        // four fields: as evaluated
      {1, 0, "a*2*3", "a*2.0*3.0"},        // a field that is no number stays
      {0, 0, "1e80*1.4*1.5", "1e80*1*2"},  // a field too long to print stays
  };
  for (const Case& c : cases) {
    JsCdCell& cell = BomCell(size, 0, c.text);
    cell.precision = c.decimals;
    cell.zeroSupp = c.zeroSupp;
    ASSERT_EQ(CdTblCellTextDisp(&tbl, 3, &cell), 0);
    EXPECT_EQ(S(cell.dispText), c.shown) << c.text;
  }
}

TEST_F(CellTextTest, ABillOfMaterialsColumnGivesItsCellsTheirText) {
  // The total mass without a column formula: the built-in formula, whose
  // value becomes the source text too.
  JsCdCell& mass = BomCell(ColFmt(19), 0, "x");
  ASSERT_EQ(CdTblCellTextDisp(&tbl, 3, &mass), 0);
  char* want = nullptr;
  ASSERT_EQ(CdTblCellFormulaEval(&tbl, 1, 1, "=<TC_Quantity>*<TC_Mass>", &want), 0);
  EXPECT_EQ(S(mass.dispText), S(want));
  EXPECT_EQ(S(mass.text), S(want));
  JkMemFree(&want);

  // A cell of another type keeps its own text.
  JsCdCell& own = BomCell(ColFmt(19), 1, "x");
  ASSERT_EQ(CdTblCellTextDisp(&tbl, 3, &own), 0);
  EXPECT_EQ(S(own.dispText), "x");
  EXPECT_EQ(S(own.text), "x");

  // The column's formula; used also when the cell's text is blank, and
  // not scanned for line breaks.
  JsCdCell& f = BomCell(ColFmt(5, "=2*3"), 0, "");
  f.numFormat = 2;
  f.precision = 1;
  ASSERT_EQ(CdTblCellTextDisp(&tbl, 3, &f), 0);
  EXPECT_EQ(S(f.dispText), "6.0");
  EXPECT_EQ(S(f.text), "6");
  JsCdCell& nf = BomCell(ColFmt(5, "a\\nb"), 0, "x");
  ASSERT_EQ(CdTblCellTextDisp(&tbl, 3, &nf), 0);
  EXPECT_EQ(S(nf.dispText), "a\\nb");
  EXPECT_EQ(S(nf.text), "a\\nb");  // no formula: its own value

  // Outside a bill of materials the column is not asked.
  Grid(kCdTableUser, 2, 2);
  C(1, 1).colFmt = ColFmt(19);
  C(1, 1).tblRef = 7;
  Texts(&C(1, 1), "x");
  ASSERT_EQ(CdTblCellTextDisp(&tbl, 3, &C(1, 1)), 0);
  EXPECT_EQ(S(C(1, 1).dispText), "x");
}

TEST_F(CellTextTest, AFailingCopyLeavesTheCellAsItWas) {
  // Every allocation of the call failed in turn: a failed evaluation shows
  // the formula as given, a failed copy leaves the cell as it was.
  const int mass = ColFmt(19);
  for (int colFmt : {-1, mass}) {
    JsCdCell& c0 = BomCell(colFmt, 0, "A\\nB");
    Texts(&c0, "A\\nB", "old");
    const long before = JkMemTestAllocCount();
    ASSERT_EQ(CdTblCellTextDisp(&tbl, 3, &c0), 0);
    const std::string shown = S(c0.dispText), source = S(c0.text);
    const long calls = JkMemTestAllocCount() - before;
    ASSERT_GT(calls, 0);
    for (long k = 1; k <= calls; ++k) {
      JsCdCell& c = BomCell(colFmt, 0, "A\\nB");
      Texts(&c, "A\\nB", "old");
      const long held = JkMemTestLiveBlocks();
      JkMemTestFailAt(k);
      const int st = CdTblCellTextDisp(&tbl, 3, &c);
      JkMemTestFailAt(0);
      EXPECT_EQ(JkMemTestLiveBlocks(), held);
      if (st == 0) {
        EXPECT_NE(S(c.dispText), "old") << k;
        continue;
      }
      EXPECT_EQ(st, 1);
      EXPECT_EQ(S(c.text), "A\\nB");
      EXPECT_EQ(S(c.dispText), "old");
    }
    EXPECT_EQ(shown, colFmt > 0 ? source : "A\nB");
  }
}

TEST_F(CellTextTest, ZerosAreTrimmedByMode) {
  struct Case {
    int mode;
    const char* text;
    const char* trimmed;
  } cases[] = {
      {2, "007.50", "7.50"}, {3, "007.50", "007.5"}, {4, "007.50", "7.5"}, {3, "12.", "12"}, {3, "100", "1"},
      {4, "000", "0"},       {3, ".", "0"},          {1, "0.50", "0.50"},  {4, "", "0"},
  };
  for (const Case& c : cases) {
    char buf[16];
    JkStrCpy(buf, c.text, sizeof buf);
    CdTblNumZeroTrim(c.mode, buf, sizeof buf);
    EXPECT_EQ(std::string(buf), c.trimmed) << c.mode << " " << c.text;
  }
}

}  // namespace
