// The queries of an expanded table: merges, locks, hidden rows and
// columns, sizes and totals, the corner of its first row, sub-table
// heights.
#include <utility>
#include <vector>

#include "TableFixture.h"
#include "disp/DispPubVars.h"
#include "tablesym/CdTblQuery.h"

namespace {

// Checks what an expanded table answers about merged, locked and hidden cells, its sizes and its
// corner. Tests build the table with Grid and then change flags, spans or attributes in place
// before asking. Row-0 cells carry the flags of their columns and column-0 cells those of their
// rows. The total width and height are cached in the table, so a test sets them back to 0 when it
// wants a new sum. The display scale factors live in an object shared between tests.
class TblQueryTest : public TableTest {
 protected:
  void TearDown() override {
    // Scale factors left over from one test would change the sizes measured in the next.
    YeDispPubVars::get(nullptr)->reset();
    TableTest::TearDown();
  }
  // tbl: rows x cols of default cells with the given row heights and
  // column widths.
  void Grid(int rows, int cols, const std::vector<double>& hgts, const std::vector<double>& wids) {
    CdTblFree(&tbl);
    tbl = Bare(kCdTableUser, rows, cols);
    ASSERT_EQ(CdTblListCrt(kCdTblCells, &tbl), 0);
    for (auto [list, v] : {std::pair{&tbl.rowHgts, &hgts}, std::pair{&tbl.colWids, &wids}}) {
      // An empty vector leaves the list unmade, which is how a test gets a table whose sizes are
      // still to be computed.
      if (v->empty()) continue;
      JkListMk(2, 8, static_cast<int>(v->size()), 5, 0, list);
      for (size_t i = 0; i < v->size(); ++i) JkListSet(*list, static_cast<int>(i), &(*v)[i]);
    }
  }
  // Cells are stored row by row. The reference points into the list's data, so it must not be kept
  // across another Grid call.
  JsCdCell& C(int r, int c) { return static_cast<JsCdCell*>(tbl.cells->data)[r * tbl.cols + c]; }
};

TEST_F(TblQueryTest, AMergeAnswersItsSpanFromTheMasterAndFromACoveredCell) {
  Grid(4, 5, {}, {});
  C(1, 1).rowSpan = 2;
  C(1, 1).colSpan = 3;
  // Marks the other five cells of the 2 x 3 block as covered; the spans themselves stand only in
  // the master at (1, 1).
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 3; ++c)
      if (r != 1 || c != 1) C(r, c).covered = 2;
  int fr = -1, lr = -1, fc = -1, lc = -1;
  EXPECT_EQ(CdTblCellIsMerged(&tbl, 1, 1, &fr, &lr, &fc, &lc), 1);
  EXPECT_EQ(std::vector<int>({fr, lr, fc, lc}), std::vector<int>({1, 2, 1, 3}));
  EXPECT_EQ(CdTblCellIsMerged(&tbl, 2, 3, &fr, &lr, &fc, &lc), 2);  // the covered byte
  EXPECT_EQ(std::vector<int>({fr, lr, fc, lc}), std::vector<int>({1, 2, 1, 3}));
  // An unmerged cell answers its own row and column as both first and last.
  EXPECT_EQ(CdTblCellIsMerged(&tbl, 3, 4, &fr, &lr, &fc, &lc), 0);
  EXPECT_EQ(std::vector<int>({fr, lr, fc, lc}), std::vector<int>({3, 3, 4, 4}));
  EXPECT_EQ(CdTblCellIsMerged(&tbl, 4, 0, &fr, &lr, nullptr, nullptr), 0);  // outside
  EXPECT_EQ(fr, 4);
  EXPECT_EQ(CdTblCellIsMerged(nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr), 0);
  // A damaged span is cut at the table's edge.
  C(3, 3).colSpan = 50;
  // Column 3 with a span of 50 would end at column 52; the answer stops at 4, the last of five
  // columns.
  EXPECT_EQ(CdTblCellIsMerged(&tbl, 3, 3, &fr, &lr, &fc, &lc), 1);
  EXPECT_EQ(lc, 4);
}

TEST_F(TblQueryTest, LockedAndHiddenRowsAndColumns) {
  Grid(4, 3, {}, {});
  tbl.headRows = 1;
  for (int k = 0; k < 3; ++k) C(0, k).flags = kCdCellHidden | kCdCellColLocked;
  // Cell (0, 0) belongs to both loops, so the flags are added here to keep the column lock set
  // just before.
  for (int r = 0; r < 4; ++r) C(r, 0).flags |= kCdCellHidden | kCdCellRowLocked;
  EXPECT_EQ(CdTblRowIsHided(&tbl, 0), 0);  // the title row and the heading rows never
  EXPECT_EQ(CdTblRowIsHided(&tbl, 1), 0);
  EXPECT_EQ(CdTblRowIsHided(&tbl, 2), 1);
  EXPECT_EQ(CdTblRowIsHided(&tbl, 4), 0);
  EXPECT_EQ(CdTblColumnIsHided(&tbl, 0), 0);  // column 0 never
  EXPECT_EQ(CdTblColumnIsHided(&tbl, 2), 1);
  EXPECT_EQ(CdTblRowHgtIsLocked(&tbl, 3), 1);
  EXPECT_EQ(CdTblRowHgtIsLocked(&tbl, 4), 0);
  EXPECT_EQ(CdTblColWidIsLocked(&tbl, 1), 1);
  EXPECT_EQ(CdTblColWidIsLocked(&tbl, -1), 0);
  C(1, 2).flags = kCdCellHidden;  // not the row-0 cell: no effect
  C(0, 1).flags = 0;
  EXPECT_EQ(CdTblColumnIsHided(&tbl, 1), 0);
}

TEST_F(TblQueryTest, TheTotalsCountTheCaptionsRowAndColumn) {
  Grid(3, 3, {5, 10, 20}, {4, 8, 16});
  // Bit 0 of the caption adds column 0 to the width, and bit 1 adds row 0 to the height. Caption 1
  // gives 4 + 8 + 16 = 28 by 10 + 20 = 30; caption 2 gives 24 by 5 + 10 + 20 = 35.
  struct Case {
    int caption;
    double width, height;
  } cases[] = {{0, 24, 30}, {1, 28, 30}, {2, 24, 35}, {3, 28, 35}};
  for (const Case& c : cases) {
    tbl.at.caption = static_cast<uint32_t>(c.caption);
    tbl.width = tbl.height = 0.0;
    EXPECT_EQ(CdTblWidth(&tbl), c.width) << c.caption;
    EXPECT_EQ(CdTblHeight(&tbl), c.height) << c.caption;
  }
  EXPECT_EQ(CdTblWidth(&tbl), 28.0);  // cached
  C(0, 2).flags = kCdCellHidden;
  EXPECT_EQ(CdTblWidth(&tbl), 28.0);
  // Hiding a column does not clear the cached total. Only after this reset is the sum made again,
  // as 4 + 8 = 12.
  tbl.width = 0.0;
  EXPECT_EQ(CdTblWidth(&tbl), 12.0);
  EXPECT_EQ(CdTblColWidth(&tbl, 2), 0.0);
  EXPECT_EQ(CdTblColWidth(&tbl, 1), 8.0);
  // A negative row answers the height of row 0, while a row past the end answers 0.
  EXPECT_EQ(CdTblRowHeight(&tbl, -1), 5.0);
  EXPECT_EQ(CdTblRowHeight(&tbl, 3), 0.0);  // no such row
}

TEST_F(TblQueryTest, SizesInDisplayUnitsAreDividedOnce) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->tblScaleX = 2.0f;
  pv->tblScaleY = 4.0f;
  Grid(2, 2, {8, 8}, {10, 10});
  tbl.at.caption = 3;
  // State 1 marks sizes still in display units: the width is (10 + 10) / 2 = 10 and the height (8
  // + 8) / 4 = 4. The first query divides both lists and sets the state to 0; dividing again would
  // give a width of 5.
  tbl.sizeState = 1;
  EXPECT_EQ(CdTblWidth(&tbl), 10.0);
  EXPECT_EQ(tbl.sizeState, 0);
  tbl.width = 0.0;
  EXPECT_EQ(CdTblWidth(&tbl), 10.0);  // recomputed: not divided again
  EXPECT_EQ(CdTblHeight(&tbl), 4.0);  // both lists were divided
  pv->tblScaleX = 0.0f;               // no factor: nothing divided
  Grid(1, 1, {3}, {6});
  tbl.at.caption = 3;
  tbl.sizeState = 1;
  EXPECT_EQ(CdTblWidth(&tbl), 6.0);
}

TEST_F(TblQueryTest, SizesTheTableLacksAreComputedFirst) {
  Grid(2, 2, {}, {});
  JsListObj* cells = tbl.cells;
  tbl.cells = nullptr;  // nothing to measure
  EXPECT_EQ(CdTblRowHeight(&tbl, 0), 0.0);
  EXPECT_EQ(CdTblWidth(&tbl), 0.0);
  tbl.width = 3.0;  // a cached total is answered as it is
  EXPECT_EQ(CdTblWidth(&tbl), 3.0);
  tbl.width = 0.0;
  tbl.cells = cells;
  JkListDel(&tbl.rowHgts);
  JkListDel(&tbl.colWids);
  // A negative margin stands for the table's own. The cells have no text, so a row is 2 x 0.5 = 1
  // high and a column 2 x 1.5 = 3 wide.
  for (int i = 0; i < 4; ++i) C(i / 2, i % 2).vMargin = C(i / 2, i % 2).hMargin = -1.0;  // the table's 0.5, 1.5
  EXPECT_EQ(CdTblRowHeight(&tbl, 1), 1.0);
  EXPECT_EQ(CdTblColWidth(&tbl, 1), 3.0);
  tbl.at.caption = 3;
  tbl.width = 0.0;
  EXPECT_EQ(CdTblWidth(&tbl), 6.0);
}

TEST_F(TblQueryTest, TheCornerFollowsTheOriginAndTheOrientation) {
  Grid(2, 1, {20, 20}, {100});
  tbl.at.caption = 3;
  tbl.at.origin = 4;
  tbl.x = tbl.y = 0.0;
  double corner[2];
  CdTblTopLeftGet(&tbl, corner);
  EXPECT_EQ(corner[0], -50.0);
  EXPECT_EQ(corner[1], 20.0);
  tbl.at.orientation = 1;
  CdTblTopLeftGet(&tbl, corner);
  EXPECT_EQ(corner[0], -50.0);
  EXPECT_EQ(corner[1], -20.0);
  tbl.x = tbl.y = 99.0;
  // Works back from the corner (-50, -20) to the insertion point (0, 0), and adds the height of 40
  // to the caller's y, giving 20.
  CdTblInsertPntUpd(&tbl, corner);
  EXPECT_EQ(tbl.x, 0.0);
  EXPECT_EQ(tbl.y, 0.0);
  EXPECT_EQ(corner[1], 20.0);  // the caller's point moved by the height
  // The origins fit a 3 x 3 pattern: the remainder by 3 shifts x by none, half or all of the
  // width, and the quotient shifts y likewise by the height. Origin 8 gives (-100, 40); 9 is out
  // of range and shifts nothing.
  struct Case {
    int origin;
    double x, y;
  } cases[] = {{0, 0, 0}, {2, -100, 0}, {6, 0, 40}, {8, -100, 40}, {9, 0, 0}};
  tbl.at.orientation = 0;
  for (const Case& c : cases) {
    tbl.at.origin = static_cast<uint32_t>(c.origin);
    tbl.x = tbl.y = 0.0;
    CdTblTopLeftGet(&tbl, corner);
    EXPECT_EQ(corner[0], c.x) << c.origin;
    EXPECT_EQ(corner[1], c.y) << c.origin;
  }
}

TEST_F(TblQueryTest, ASubTableHasItsTitleHeadingAndVisibleRows) {
  std::vector<double> h;
  // Heights are powers of two, so a sum shows exactly which rows went into it.
  for (int r = 0; r < 12; ++r) h.push_back(1 << r);
  Grid(12, 1, h, {1});
  tbl.headRows = 2;
  tbl.at.caption = 2;  // the title row shown
  C(7, 0).flags = kCdCellHidden;
  // Title row 0 and heading rows 1 and 2 are added to the piece's rows 5 to 9, without the hidden
  // row 7 and its 128.
  EXPECT_EQ(CdTblSubHeight(&tbl, 5, 9), 1 + 2 + 4 + 32 + 64 + 256 + 512);
  tbl.at.caption = 0;
  // This piece starts inside the heading rows, which must be counted once only.
  EXPECT_EQ(CdTblSubHeight(&tbl, 1, 3), 2 + 4 + 8);
  EXPECT_EQ(CdTblSubHeight(&tbl, 0, 11), CdTblHeight(&tbl));
}

}  // namespace
