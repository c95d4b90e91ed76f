// The working lists of an expanded table and the copy and release of cell
// records.
#include <cstring>
#include <utility>

#include "TableFixture.h"
#include "core/JkMem.h"
#include "core/JkStr.h"

namespace {

// Exercises the lists that an expanded table carries for row heights, column widths, grid lines,
// cells and balloons, and the records held in the cell list. The expected number of entries comes
// from the table's rows, columns and sub-tables; making a list uses that number, and reading by
// index is checked against the list that was made. Texts hang from the cell records on the heap,
// so freeing a table has to reach them, and copying a cell has to duplicate them. Failure is
// provoked by making a chosen allocation fail.
class TblListTest : public TableTest {};

TEST_F(TblListTest, NewListsHaveTheCountsOfTheirKind) {
  JsCdTbl t = Bare(kCdTableUser, 3, 4);
  EXPECT_EQ(CdTblCntGet(kCdTblRowHgts, &t), 3);
  EXPECT_EQ(CdTblCntGet(kCdTblColWids, &t), 4);
  EXPECT_EQ(CdTblCntGet(kCdTblGrid, &t), 16);  // (3 - 1) x (2 x 4 - 2) + 4
  EXPECT_EQ(CdTblCntGet(kCdTblCells, &t), 12);
  EXPECT_EQ(CdTblCntGet(kCdTblFifth, &t), 3);
  EXPECT_EQ(CdTblCntGet(6, &t), 0);
  JkListMk(2, static_cast<int>(sizeof(JsCdBrkDesc)), 2, 5, 0, &t.subTbls);
  const JsCdBrkDesc d{};
  JkListSet(t.subTbls, 0, &d);
  JkListSet(t.subTbls, 1, &d);
  // The two sub-tables raise the count from 16 to 24, four more lines for each.
  EXPECT_EQ(CdTblCntGet(kCdTblGrid, &t), 24);  // 2 x 6 + 4 x 3
  JkListDel(&t.subTbls);
  // The plain formula would go negative here: 0 x 4 gives (0 - 1) x 6 + 4 = -2 grid lines, and -2
  // x 5 gives -10 cells. The count must be 0 instead.
  for (auto [rows, cols] : {std::pair{0, 4}, std::pair{3, 0}, std::pair{-2, 5}}) {
    JsCdTbl e = Bare(kCdTableUser, rows, cols);
    EXPECT_EQ(CdTblCntGet(kCdTblGrid, &e), 0) << rows << " " << cols;
    EXPECT_EQ(CdTblCntGet(kCdTblCells, &e), 0) << rows << " " << cols;
  }
}

TEST_F(TblListTest, MakingFillsAListOnceAndInquiringFindsItsElements) {
  tbl = Bare(kCdTableUser, 2, 3);
  ASSERT_EQ(CdTblListCrt(kCdTblCells, &tbl), 0);
  ASSERT_EQ(tbl.cells->count, 6);
  const auto* c = static_cast<const JsCdCell*>(tbl.cells->data);
  // Index 5 is the last of the 2 x 3 cells, so these checks also show that the default record
  // reaches the end of the list.
  EXPECT_EQ(c[5].objRef, -1);
  EXPECT_EQ(c[5].colFmt, -1);
  EXPECT_EQ(c[5].tblRef, -1);
  EXPECT_EQ(c[5].rowSpan, 1);
  EXPECT_EQ(c[5].dimRef, 0);
  JsListObj* before = tbl.cells;
  ASSERT_EQ(CdTblListCrt(kCdTblCells, &tbl), 0);  // filled: unchanged
  EXPECT_EQ(tbl.cells, before);
  ASSERT_EQ(CdTblListCrt(kCdTblRowHgts, &tbl), 0);
  EXPECT_EQ(static_cast<double*>(tbl.rowHgts->data)[1], 0.0);
  ASSERT_EQ(CdTblListCrt(kCdTblGrid, &tbl), 0);
  EXPECT_EQ(tbl.grid->count, CdTblCntGet(kCdTblGrid, &tbl));
  ASSERT_EQ(CdTblListCrt(kCdTblFifth, &tbl), 0);
  // This kind is made empty with reserved room, so a count of 0 does not mean that the list is
  // missing.
  EXPECT_EQ(tbl.balloons->count, 0);
  EXPECT_GE(tbl.balloons->capacity, 2);  // room for the rows
  // An existing empty list is made again.
  JkListReset(tbl.rowHgts);
  ASSERT_EQ(CdTblListCrt(kCdTblRowHgts, &tbl), 0);
  EXPECT_EQ(tbl.rowHgts->count, 2);

  void* p = reinterpret_cast<void*>(1);
  ASSERT_EQ(CdTblListInq(kCdTblCells, 4, &tbl, &p), 0);
  EXPECT_EQ(p, &static_cast<JsCdCell*>(tbl.cells->data)[4]);
  // Index -1 is accepted and answers the start of the list.
  ASSERT_EQ(CdTblListInq(kCdTblRowHgts, -1, &tbl, &p), 0);
  EXPECT_EQ(p, tbl.rowHgts->data);
  EXPECT_EQ(CdTblListInq(kCdTblFifth, 0, &tbl, &p), 1);  // no sub-tables
  // The pointer still held the row heights from the call before, so a failing inquiry has to clear
  // it.
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(CdTblListInq(kCdTblCells, 6, &tbl, &p), 1);  // past the end
  // An unknown kind returns 0 with a null pointer; a caller must test the pointer as well as the
  // status.
  EXPECT_EQ(CdTblListInq(9, 0, &tbl, &p), 0);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(CdTblListNum(kCdTblCells, &tbl), 6);
  EXPECT_EQ(CdTblListNum(kCdTblColWids, &tbl), 3);  // not made: the count it would have
  EXPECT_EQ(CdTblListNum(kCdTblFifth, &tbl), 0);
  // An element size that is not the kind's is refused.
  JkListDel(&tbl.rowHgts);
  // Elements of 4 bytes stand where the row heights need 8-byte doubles; reading one as a double
  // would run past the element.
  JkListMk(2, 4, 2, 5, 0, &tbl.rowHgts);
  const int32_t w = 1;
  JkListSet(tbl.rowHgts, 0, &w);
  EXPECT_EQ(CdTblListInq(kCdTblRowHgts, 0, &tbl, &p), 1);
}

TEST_F(TblListTest, FreeingReleasesEveryListAndItsTextsOnce) {
  tbl = Bare(kCdTableUser, 1, 2);
  ASSERT_EQ(CdTblListCrt(kCdTblCells, &tbl), 0);
  auto* c = static_cast<JsCdCell*>(tbl.cells->data);
  // The texts sit in three different members, over two cells, so a release that forgets one of
  // them leaks.
  c[0].text = JkStrDup("a");
  c[1].dispText = JkStrDup("b");
  c[1].link.text2 = JkStrDup("c");
  ASSERT_EQ(CdTblListCrt(kCdTblRowHgts, &tbl), 0);
  ASSERT_EQ(CdTblListCrt(kCdTblFifth, &tbl), 0);
  CdTblFree(&tbl);  // the sanitizer finds what is left
  EXPECT_EQ(tbl.cells, nullptr);
  EXPECT_EQ(tbl.rowHgts, nullptr);
  EXPECT_EQ(tbl.balloons, nullptr);
  EXPECT_EQ(tbl.rows, 0);
  CdTblFree(&tbl);  // nothing left to free
  // Lists of a table without rows are freed too.
  JsCdTbl empty = Bare(kCdTableUser, 0, 3);
  // The list has three widths although the table has no rows, so the release must not stop early
  // on a row count of 0.
  ASSERT_EQ(CdTblListCrt(kCdTblColWids, &empty), 0);
  CdTblFree(&empty);
  EXPECT_EQ(empty.colWids, nullptr);
}

TEST_F(TblListTest, ACopiedCellHasItsOwnTextsAndNoLink) {
  JsCdCell src = CdTblDefaultCell();
  src.text = JkStrDup("src");
  src.dispText = JkStrDup("");
  src.dimRef = 12;
  src.hasLink = 1;
  src.byte261 = 4;
  src.link.index = 9;
  src.link.text1 = JkStrDup("link");
  src.colFmt = 3;
  src.rowSpan = 2;
  src.sides[2] = 7;
  src.textAt.charHeight = 2.0f;
  src.textX = 1.5;
  JsCdCell dst{};
  ASSERT_EQ(CdTblCellCopy(&src, &dst), 0);
  ASSERT_NE(dst.text, nullptr);
  EXPECT_NE(dst.text, src.text);
  EXPECT_STREQ(dst.text, "src");
  EXPECT_EQ(dst.dispText, nullptr);  // an empty text is not copied
  EXPECT_EQ(dst.dimRef, -1);
  EXPECT_EQ(dst.hasLink, 0);
  EXPECT_EQ(dst.byte261, 0);
  EXPECT_EQ(dst.link.index, 0);
  EXPECT_EQ(dst.link.text1, nullptr);
  EXPECT_EQ(dst.colFmt, 3);
  EXPECT_EQ(dst.rowSpan, 2);
  EXPECT_EQ(dst.sides[2], 7);
  EXPECT_EQ(dst.textAt.charHeight, 2.0f);
  EXPECT_EQ(dst.textX, 1.5);
  CdTblCellFree(&dst);
  EXPECT_EQ(dst.text, nullptr);
  // A duplication that fails leaves the target empty.
  JkMemFree(&src.dispText);
  // With both texts filled, a failure can also come after the first was duplicated; that duplicate
  // must then be released and its pointer cleared.
  src.dispText = JkStrDup("disp");
  bool failed = false;
  // Each pass fails a later allocation, until the copy gets through and ends the loop.
  for (long n = 1; n < 5; ++n) {
    JkMemTestFailAt(n);
    const int st = CdTblCellCopy(&src, &dst);
    JkMemTestFailAt(0);
    if (st == 0) {
      CdTblCellFree(&dst);
      break;
    }
    failed = true;
    EXPECT_EQ(dst.text, nullptr) << n;
    EXPECT_EQ(dst.dispText, nullptr) << n;
  }
  // Without this check the loop would also pass if no allocation had ever failed.
  EXPECT_TRUE(failed);
  CdTblCellFree(&src);
}

}  // namespace
