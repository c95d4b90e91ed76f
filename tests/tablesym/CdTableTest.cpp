// The drawing table object (class 144): creation, reading, writing back,
// attributes, format, cleaning, members, cells, sizes and the stored form.
#include <cstring>
#include <string>
#include <vector>

#include <tuple>

#include "DbLogged.h"
#include "access/CdAccessState.h"
#include "TableFixture.h"
#include "common/DbMsg.h"
#include "om/OmMethods.h"
#include "tablesym/CdTableGrp.h"
#include "tablesym/CdTblSize.h"

namespace {

// Exercises the drawing table object against the fixture's document. A test fills a descriptor and
// a format, has Make create the table, then checks either the stored record, reached through T, or
// what CdTableGet and CdTableFmtGet hand back. The fixture's tbl receives most table reads, so its
// contents are those of the latest CdTableGet. Several tests write straight into the record to
// reach states that the calls they use do not produce, such as a grid larger than its cell list.
class CdTableTest : public TableTest {};

TEST_F(CdTableTest, ATableWithoutTextsSizesOrCellsHasNoneOfThem) {
  JsCdTblFmt f{};
  f.fmtCount = 0;
  const JsObjHandle h = Make(Bare(kCdTableUser, 0, 0), f);
  ASSERT_GT(h.idx, 0);
  const JsOmObj* head = Head(h.idx);
  EXPECT_EQ(head->classId, kCdClsTable);
  EXPECT_EQ(head->revision, 12);
  EXPECT_EQ(head->size, 272);
  const JsCdTableRec* r = T(h);
  for (int32_t field : {r->rowHgts, r->colWids, r->cells, r->text1, r->text2, r->text3}) EXPECT_EQ(field, -1);
  // Right after creation "no sub-tables" is 0 here, while the other unset references are -1.
  // Cleaning later leaves -1 in the same field, so code that tests for sub-tables has to take both
  // values as none.
  EXPECT_EQ(r->brkData, 0);
  EXPECT_EQ(r->dispState, -1);
  EXPECT_EQ(r->inserted, 0);
  EXPECT_STREQ(r->prefix, "A");
  // The format was given a count of 0 and the record holds 1; a count of 3 is kept as given in the
  // next test.
  EXPECT_EQ(r->fmtCount, 1);
  EXPECT_EQ(r->balloons, -1);  // no rows: no balloon list
  EXPECT_EQ(Head(r->anchor)->classId, kCdClsNullDisp);
  EXPECT_EQ(Head(r->hilite)->classId, kCdClsNullDisp);
  EXPECT_STREQ(r->name, "T1");
  EXPECT_EQ(r->caption, 3);
  EXPECT_EQ(r->origin, 4);
  EXPECT_EQ(r->styleId, 9);
  EXPECT_EQ(r->scale, 2.0f);
  EXPECT_EQ(r->x, 10.0);

  JsObjHandle g = h;
  // A grid of 0 by 0 needs 0 cells, so a missing cell list is no error here: the read succeeds,
  // hands out a list with count 0 and logs nothing. The same read of a 2 by 2 table without cells
  // fails.
  ASSERT_EQ(CdTableGet(2, &g, &tbl), 0);  // the header and an empty cell list
  ASSERT_NE(tbl.cells, nullptr);
  EXPECT_EQ(tbl.cells->count, 0);
  EXPECT_EQ(tbl.rowHgts, nullptr);
  EXPECT_EQ(tbl.x, 10.0);
  EXPECT_EQ(tbl.at.hMargin, 1.5);
  EXPECT_EQ(DbLoggedCount(kCdTableErrNoCells), 0);
}

TEST_F(CdTableTest, TheFormatWordsAndTextsAreStored) {
  JsCdTblFmt f{};
  f.fmtCount = 3;
  f.source = 0;  // stored as none
  f.fmtIdx14 = 17;
  f.set27 = 2;
  f.set22 = 700;
  f.real1 = 4.5;
  f.text1 = const_cast<char*>("one");
  f.text2 = const_cast<char*>("Index");
  std::strcpy(f.prefix, "P");
  // The version is a global that creation stamps into the record. It is put back straight after
  // Make, so the 2410 that CdTableFmtGet returns further down can only come from the record.
  const int savedVersion = JgCadVersion;
  JgCadVersion = 2410;
  JsObjHandle h = Make(Bare(kCdTableHole, 2, 2), f);
  JgCadVersion = savedVersion;
  const JsCdTableRec* r = T(h);
  EXPECT_EQ(r->fmtCount, 3);
  EXPECT_EQ(r->source, -1);
  EXPECT_EQ(r->fmtIdx14, 17);
  EXPECT_EQ(r->fmt27, 2);
  EXPECT_EQ(r->fmt22, 700);
  // The format holds a double and the record is compared as a float. The value 4.5 has an exact
  // binary form in both, so plain equality holds; a value such as 0.1 would not compare equal
  // after the narrowing.
  EXPECT_EQ(r->real1, 4.5f);
  EXPECT_EQ(r->version, 2410);
  EXPECT_STREQ(r->prefix, "P");
  EXPECT_EQ(Text(r->text1), "one");
  EXPECT_EQ(Text(r->text2), "Index");
  EXPECT_GT(r->balloons, 0);
  EXPECT_GT(r->holeDims, 0);  // a hole table with rows

  JsCdTblFmt got{};
  ASSERT_EQ(CdTableFmtGet(&h, &got), 0);
  EXPECT_EQ(got.fmtCount, 3);
  EXPECT_EQ(got.fmtIdx14, 17);
  EXPECT_EQ(got.set27, 2);
  EXPECT_EQ(got.set22, 700);
  EXPECT_EQ(got.version, 2410);
  ASSERT_NE(got.text2, nullptr);
  EXPECT_STREQ(got.text2, "Index");
  EXPECT_EQ(got.text3, nullptr);
  // Both group fields were 0 in the format passed in, and read back as -1, the value for none.
  EXPECT_EQ(got.stdGroup, -1);
  EXPECT_EQ(got.purGroup, -1);
  // The texts in got belong to the caller after the read, so they are released here and not by the
  // table.
  CdTableFmtFree(&got);
}

TEST_F(CdTableTest, CellsTakeTheFormatsOfTheirColumns) {
  std::vector<std::string> texts;
  JsCdTbl t = Bare(kCdTableBom, 2, 3);
  t.headRows = 1;
  t.cells = Cells(2, 3, &texts);
  auto* cells = static_cast<JsCdCell*>(t.cells->data);
  // A cell format of 0 asks for the format of the cell's column, and -1 declines one. The two must
  // stay distinct: after creation, cell 5 still holds -1 although its column has a format.
  for (int i = 0; i < 6; ++i) cells[i].colFmt = 0;
  cells[5].colFmt = -1;  // a cell that asks for none
  JsCdColfmt fmts[2]{};
  fmts[0].name = const_cast<char*>("Index");
  fmts[1].name = const_cast<char*>("Qty");
  JsCdTblFmt f{};
  f.colFmts = fmts;
  f.colFmtCount = 2;
  f.stdGroup = -1;
  f.purGroup = -1;
  const JsObjHandle h = Make(t, f);
  const std::vector<int> formats = Members(T(h)->colFmts);
  ASSERT_EQ(formats.size(), 2u);
  const std::vector<int> made = Entries(T(h)->cells);
  ASSERT_EQ(made.size(), 6u);
  EXPECT_EQ(Rec<JsCdCellRec>(made[3])->colFmt, 0);  // row 1, column 0: none
  // Cells lie row by row, so entry 4 of a 3-column table is row 1, column 1. Column 0 takes no
  // format, which shifts the match by one: column 1 gets formats[0] and column 2 gets formats[1].
  // Entries 1 and 2 show that the heading row gets them too.
  EXPECT_EQ(Rec<JsCdCellRec>(made[4])->colFmt, formats[0]);
  EXPECT_EQ(Rec<JsCdCellRec>(made[5])->colFmt, -1);
  EXPECT_EQ(Rec<JsCdCellRec>(made[1])->colFmt, formats[0]);
  EXPECT_EQ(Rec<JsCdCellRec>(made[2])->colFmt, formats[1]);
  EXPECT_EQ(Text(Rec<JsCdCellRec>(made[4])->text), "1,1");

  JsObjHandle g = h;
  ASSERT_EQ(CdTableGet(1, &g, &tbl), 0);
  ASSERT_EQ(tbl.cells->count, 6);
  const auto* back = static_cast<const JsCdCell*>(tbl.cells->data);
  EXPECT_STREQ(back[4].text, "1,1");
  // The cell read back names the format object by its index in the document, not by its position
  // among the column formats.
  EXPECT_EQ(back[4].colFmt, formats[0]);
}

TEST_F(CdTableTest, FormatsBeyondTheRememberedOnesAreSkipped) {
  std::vector<std::string> texts;
  JsCdTbl t = Bare(kCdTableBom, 2, 4);
  t.headRows = 1;
  t.cells = Cells(2, 4, &texts);
  for (int i = 0; i < 8; ++i) static_cast<JsCdCell*>(t.cells->data)[i].colFmt = 0;
  JsCdColfmt fmts[1]{};
  JsCdTblFmt f{};
  f.colFmts = fmts;
  f.colFmtCount = 1;
  f.stdGroup = f.purGroup = -1;
  const JsObjHandle h = Make(t, f);
  const std::vector<int> made = Entries(T(h)->cells);
  ASSERT_EQ(made.size(), 8u);
  // With 4 columns, entry 5 is row 1, column 1, the one column the single format serves. Entries 6
  // and 7 are columns 2 and 3, past the last format, and keep the 0 they came with.
  EXPECT_GT(Rec<JsCdCellRec>(made[5])->colFmt, 0);
  EXPECT_EQ(Rec<JsCdCellRec>(made[6])->colFmt, 0);  // column 2 has no format
  EXPECT_EQ(Rec<JsCdCellRec>(made[7])->colFmt, 0);

  // Formats of a table whose heading rows reach the last row are made but not
  // handed to the cells; so are those of a kind without column formats.
  t.headRows = 2;
  const JsObjHandle h2 = Make(t, f);
  EXPECT_EQ(Members(T(h2)->colFmts).size(), 1u);
  EXPECT_EQ(Rec<JsCdCellRec>(Entries(T(h2)->cells)[5])->colFmt, 0);
  // Cells without columns keep what they have.
  JsCdTbl noCols = Bare(kCdTableBom, 0, 0);
  noCols.cells = t.cells;
  f.colFmtCount = 1;
  const JsObjHandle h3 = Make(noCols, f);
  // The cell list is stored at its own length: 8 entries are made although 0 rows times 0 columns
  // gives 0.
  EXPECT_EQ(Entries(T(h3)->cells).size(), 8u);
}

TEST_F(CdTableTest, CountsThatDoNotFitTheRecordAreRefused) {
  // Each triple breaks one count: too many rows, negative columns, too many heading rows. 65536 is
  // the first value that 16 unsigned bits cannot hold. A refusal comes before anything is created,
  // so the handle stays -1 and each case logs one bad-argument error.
  for (auto [rows, cols, head] : {std::tuple{70000, 1, 0}, std::tuple{1, -1, 0}, std::tuple{1, 1, 65536}}) {
    JsCdTbl t = Bare(kCdTableUser, rows, cols);
    t.headRows = head;
    JsObjHandle h{-1, nullptr, 0};
    const JsCdTblFmt f{};
    EXPECT_EQ(CdTableCreate(&t, &f, &h), 1);
    EXPECT_EQ(h.idx, -1);
  }
  EXPECT_EQ(CountOfTables(), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 3);
}

TEST_F(CdTableTest, SetKeepsATotalThatWasNeverSized) {
  JsCdTbl t = Bare(kCdTableUser, 1, 1);
  t.width = 0.0;
  t.height = 12.5;
  JsObjHandle h = Make(t);
  JsCdTbl changed = Bare(kCdTableUser, 1, 1);
  changed.width = 30.0;
  changed.height = 40.0;
  ASSERT_EQ(CdTableSet(&h, &changed), 0);
  // A stored total of 0 marks a size that was never worked out, and setting leaves it alone: the
  // width stays 0 although 30 was passed, while the height goes from 12.5 to 40.
  EXPECT_EQ(T(h)->width, 0.0f);
  EXPECT_EQ(T(h)->height, 40.0f);
  EXPECT_EQ(T(h)->dispState, -1);

  changed.insert = 1;
  changed.x = 7.0;
  changed.y = -3.0;
  changed.rows = 4;
  ASSERT_EQ(CdTableSet(&h, &changed), 0);
  // Setting with insert on moves the display state from -1 to 0 and marks the table as placed. The
  // earlier call, without insert, left the state at -1.
  EXPECT_EQ(T(h)->dispState, 0);
  EXPECT_EQ(T(h)->inserted, 1);
  EXPECT_EQ(T(h)->x, 7.0);
  EXPECT_EQ(T(h)->rows, 4);
  changed.cols = 70000;
  // The count check also guards setting: 70000 columns are refused and the record keeps its 1.
  EXPECT_EQ(CdTableSet(&h, &changed), 1);
  EXPECT_EQ(T(h)->cols, 1);
}

TEST_F(CdTableTest, CellLookupChecksThePositionAndTheList) {
  std::vector<std::string> texts;
  JsCdTbl t = Bare(kCdTableUser, 2, 3);
  t.cells = Cells(2, 3, &texts);
  JsObjHandle h = Make(t);
  JsObjHandle cell{};
  ASSERT_EQ(CdTableCellGet(&h, 1, 2, &cell), 0);
  // Row 1, column 2 of a 3-column table is entry 1 * 3 + 2 = 5.
  EXPECT_EQ(cell.idx, Entries(T(h)->cells)[5]);
  // Row and column need checks of their own. Row 0, column 3 works out to entry 3, which exists
  // but is row 1, column 0, so a test of the entry number alone would return the wrong cell.
  for (auto [row, col] : {std::pair{2, 0}, std::pair{0, 3}, std::pair{-1, 0}}) {
    EXPECT_EQ(CdTableCellGet(&h, row, col, &cell), 1);
    // A failed lookup resets the handle to -1, so the hit of the call before cannot be mistaken
    // for a result.
    EXPECT_EQ(cell.idx, -1);
  }
  // A damaged table whose list is short.
  T(h)->rows = 5;
  // With 5 rows the position passes the grid check, but entry 4 * 3 + 0 = 12 lies beyond the 6
  // entries in the list. The full read wants 15 cells, fails too and leaves no cell list behind.
  EXPECT_EQ(CdTableCellGet(&h, 4, 0, &cell), 1);
  EXPECT_EQ(CdTableGet(1, &h, &tbl), 1);
  EXPECT_EQ(tbl.cells, nullptr);
  // Without a cell list: error 487 with an empty argument.
  JsObjHandle bare = Make(Bare(kCdTableUser, 2, 2));
  JkErrTestClear();
  EXPECT_EQ(CdTableCellGet(&bare, 0, 0, &cell), 1);
  EXPECT_EQ(CdTableGet(1, &bare, &tbl), 1);
  EXPECT_EQ(DbLoggedCount(kCdTableErrNoCells), 2);
  // The words of the message appear only when JkDbErrID gives a non-zero value; otherwise the text
  // is just the number, so the test accepts whichever applies.
  EXPECT_EQ(DbLoggedText(kCdTableErrNoCells), JkDbErrID() != 0 ? "The table has no cell list" : "Error 487");
  EXPECT_EQ(tbl.rows, 0);  // nothing handed out
  // Mode 0 reads the header without the cells, so the missing list does not matter.
  EXPECT_EQ(CdTableGet(0, &bare, &tbl), 0);
}

TEST_F(CdTableTest, ModeTwoReadsSizesBalloonsSubTablesAndFlaggedReferences) {
  JsCdTbl t = Bare(kCdTableUser, 2, 2);
  JkListMk(2, 8, 2, 5, 0, &t.rowHgts);
  JkListMk(2, 8, 2, 5, 0, &t.colWids);
  const double rh[2] = {5.0, 6.0}, cw[2] = {10.0, 20.0};
  for (int i = 0; i < 2; ++i) {
    JkListSet(t.rowHgts, i, &rh[i]);
    JkListSet(t.colWids, i, &cw[i]);
  }
  JkListMk(2, static_cast<int>(sizeof(JsCdBrkDesc)), 2, 5, 0, &t.subTbls);
  const JsCdBrkDesc subs[2] = {{0, 0, 0, 1.0, 2.0}, {0, 1, 1, 3.0, 4.0}};
  for (int i = 0; i < 2; ++i) JkListSet(t.subTbls, i, &subs[i]);
  JsObjHandle h = Make(t);
  // The lists stay the caller's and can go once the table exists. The sizes and positions checked
  // below are read from the objects that creation made.
  JkListDel(&t.rowHgts);
  JkListDel(&t.colWids);
  JkListDel(&t.subTbls);
  const std::vector<int> brks = Entries(T(h)->brkData);
  ASSERT_EQ(brks.size(), 2u);
  EXPECT_EQ(Rec<JsCdBrkData>(brks[0])->parent, h.idx);
  const int dim = Dimension(65, false);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodAddTo);
  JsObjHandle d{dim, nullptr, 0};
  // The message carries the address of the member's handle, so that handle must outlive the call.
  m.arg1 = reinterpret_cast<uintptr_t>(&d);
  ASSERT_EQ(CdTableAddTo(&h, &m), 0);
  ASSERT_EQ(CdTableGet(2, &h, &tbl), 1);  // no cell list
  T(h)->rows = 0;                         // a table without a grid reads
  ASSERT_EQ(CdTableGet(2, &h, &tbl), 0);
  ASSERT_NE(tbl.rowHgts, nullptr);
  EXPECT_EQ(static_cast<double*>(tbl.rowHgts->data)[1], 6.0);
  EXPECT_EQ(static_cast<double*>(tbl.colWids->data)[0], 10.0);
  ASSERT_EQ(tbl.balloons->count, 1);
  EXPECT_EQ(static_cast<int*>(tbl.balloons->data)[0], dim);
  ASSERT_EQ(tbl.subTbls->count, 2);
  EXPECT_EQ(static_cast<JsCdBrkDesc*>(tbl.subTbls->data)[1].x, 3.0);
  EXPECT_EQ(tbl.flagged, nullptr);  // not a bill of materials reporting them
}

TEST_F(CdTableTest, AddingMembersByClass) {
  JsObjHandle hole = Make(Bare(kCdTableHole, 2, 1));
  JsObjHandle bom = Make(Bare(kCdTableBom, 2, 1));
  const uint8_t raw[8] = {};
  JsObjHandle view{AddRaw(kViewRefCls, raw, 8), nullptr, 0};
  JsObjHandle line{AddRaw(kCdClsLine3, raw, 8), nullptr, 0};
  JsObjHandle call{HoleCallout(), nullptr, 0};
  JsObjHandle balloon{Dimension(65, false), nullptr, 0};
  auto addTo = [&](JsObjHandle t, JsObjHandle member) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodAddTo);
    m.arg1 = reinterpret_cast<uintptr_t>(&member);
    return CdTableAddTo(&t, &m);
  };
  EXPECT_EQ(addTo(hole, view), 1);  // a view reference only for a bill of materials
  EXPECT_EQ(T(hole)->viewRefs, -1);
  // The list of view references starts at -1 and is created by the first successful add; the
  // refused add to the hole table left it at -1.
  EXPECT_EQ(addTo(bom, view), 0);  // the list made on first use
  EXPECT_EQ(Entries(T(bom)->viewRefs), std::vector<int>{view.idx});
  EXPECT_EQ(addTo(hole, call), 0);
  EXPECT_EQ(addTo(hole, balloon), 0);
  EXPECT_EQ(Entries(T(hole)->holeDims), std::vector<int>{call.idx});
  EXPECT_EQ(Entries(T(hole)->balloons), std::vector<int>{balloon.idx});
  EXPECT_EQ(addTo(hole, line), 0);
  EXPECT_EQ(Members(T(hole)->refs), std::vector<int>{line.idx});
  JsObjHandle other{AddRaw(kCdClsFeature, raw, 8), nullptr, 0};
  EXPECT_EQ(addTo(hole, other), 1);
  // Removing: a hole callout leaves its list; another class is refused.
  EXPECT_EQ(CdTableDelFrom(&hole, &call), 0);
  EXPECT_TRUE(Entries(T(hole)->holeDims).empty());
  EXPECT_TRUE(Alive(call.idx));
  EXPECT_EQ(CdTableDelFrom(&hole, &line), 1);
  EXPECT_EQ(CdTableDelBlnIdx(&hole, balloon.idx), 0);
  EXPECT_TRUE(Entries(T(hole)->balloons).empty());
}

TEST_F(CdTableTest, SizesAreReplacedOnlyForRowsAndColumns) {
  JsObjHandle h = Make(Bare(kCdTableUser, 2, 2));
  JsListObj* sizes = nullptr;
  ASSERT_EQ(JkListMk(2, 8, 2, 5, 0, &sizes), 0);
  const double v[2] = {3.0, 4.0};
  for (int i = 0; i < 2; ++i) JkListSet(sizes, i, &v[i]);
  // The selector is 1 for row heights and 2 for column widths. Any other value tried here, 3,
  // succeeds without storing anything.
  EXPECT_EQ(CdTableRCSizeSet(&h, 3, sizes), 0);
  EXPECT_EQ(T(h)->rowHgts, -1);
  EXPECT_EQ(T(h)->colWids, -1);
  ASSERT_EQ(CdTableRCSizeSet(&h, 1, sizes), 0);
  const int first = T(h)->rowHgts;
  ASSERT_GT(first, 0);
  // A replacement that cannot be made keeps the old array.
  bool failed = false;
  // Round n makes the nth allocation fail, so successive rounds stop the call at successive steps
  // until one gets through. The bound of 40 only keeps the loop finite.
  for (long n = 1; n < 40; ++n) {
    const int before = T(h)->rowHgts;
    const int arrays = CountOfClass(kOmClassDouble);
    JkMemTestFailAt(n);
    const int st = CdTableRCSizeSet(&h, 1, sizes);
    // The failure is switched off before the checks, so that none of their own allocations can be
    // hit.
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(T(h)->rowHgts, before) << n;
    EXPECT_TRUE(Alive(before)) << n;
    EXPECT_EQ(CountOfClass(kOmClassDouble), arrays) << n;  // the new array did not stay
  }
  EXPECT_TRUE(failed);
  // The old array goes only in the round that succeeds, after its replacement exists.
  EXPECT_FALSE(Alive(first));
  ASSERT_EQ(CdTableRCSizeSet(&h, 2, sizes), 0);
  ASSERT_EQ(CdTableGet(2, &h, &tbl), 1);  // no cell list for its grid
  JkListDel(&sizes);
}

TEST_F(CdTableTest, InsertedAndShowShellFlags) {
  JsObjHandle h = Make(Bare(kCdTableBom, 1, 1));
  EXPECT_EQ(CdTableIsInsert(&h), 0);  // display state -1
  T(h)->dispState = 0;
  // This query also writes: a display state of 0 with the placed mark unset returns 1 and sets the
  // mark in the record. Callers must expect the table to change.
  EXPECT_EQ(CdTableIsInsert(&h), 1);  // shown the old way: counts as placed
  EXPECT_EQ(T(h)->inserted, 1);
  EXPECT_EQ(CdTableIsShowShell(&h), 0);
  JsCdTblFmt f{};
  f.showShell = 1;
  f.stdGroup = f.purGroup = -1;
  JsObjHandle shell = Make(Bare(kCdTableBom, 1, 1), f);
  EXPECT_EQ(CdTableIsShowShell(&shell), 1);
  JsObjHandle user = Make(Bare(kCdTableUser, 1, 1), f);
  EXPECT_EQ(CdTableIsShowShell(&user), 0);  // only a bill of materials
  // Another class: 0, nothing reported; the format read refuses it quietly.
  JsObjHandle cell{HoleCallout(), nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdTableIsInsert(&cell), 0);
  EXPECT_EQ(CdTableIsShowShell(&cell), 0);
  JsCdTblFmt got{};
  EXPECT_EQ(CdTableFmtGet(&cell, &got), 1);
  EXPECT_EQ(JkErrTestCount(), 0);
  JsCdTbl bad{};
  EXPECT_EQ(CdTableGet(0, &cell, &bad), 1);
  EXPECT_EQ(CdTableSet(&cell, &bad), 1);
  EXPECT_EQ(CdTableClean(&cell, 1), 1);
}

TEST_F(CdTableTest, TheRecordTravelsThroughTheFileByteForByte) {
  std::vector<std::string> texts;
  JsCdTbl t = Bare(kCdTableHole, 2, 2);
  t.cells = Cells(2, 2, &texts);
  JsCdTblFmt f{};
  f.text1 = const_cast<char*>("x");
  f.set5 = 3;
  JsObjHandle h = Make(t, f);
  // The bytes are copied before the reload so the comparison has its own snapshot. It covers the
  // full 272 bytes, so a field that is altered on the way out or in shows up even if no other test
  // reads it.
  std::vector<uint8_t> before(272);
  std::memcpy(before.data(), T(h), 272);
  JsObjBin* loaded = Reloaded("table.bin");
  ASSERT_NE(loaded, nullptr);
  JsObjHandle back{h.idx, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(loaded, h.idx, &back), 0);
  EXPECT_EQ(back.obj->revision, 12);
  ASSERT_EQ(back.obj->size, 272);
  EXPECT_EQ(std::memcmp(back.obj->record, before.data(), 272), 0);
  OmBinClose(&loaded);
}

TEST_F(CdTableTest, CleaningDeletesWhatTheTableOwns) {
  std::vector<std::string> texts;
  JsCdTbl t = Bare(kCdTableUser, 2, 1);
  t.cells = Cells(2, 1, &texts);
  JkListMk(2, static_cast<int>(sizeof(JsCdBrkDesc)), 1, 5, 0, &t.subTbls);
  const JsCdBrkDesc sub{0, 0, 1, 0.0, 0.0};
  JkListSet(t.subTbls, 0, &sub);
  JsCdTblFmt f{};
  f.text1 = const_cast<char*>("a");
  f.text2 = const_cast<char*>("b");
  JsObjHandle h = Make(t, f);
  JkListDel(&t.subTbls);
  // A copy by value, not a pointer: cleaning overwrites the fields with -1, and the old indices
  // are needed afterwards to check that their objects are gone.
  const JsCdTableRec r = *T(h);
  const std::vector<int> cells = Entries(r.cells);
  const std::vector<int> brks = Entries(r.brkData);
  JsObjHandle dim{Dimension(65, false), nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodAddTo);
  m.arg1 = reinterpret_cast<uintptr_t>(&dim);
  ASSERT_EQ(CdTableAddTo(&h, &m), 0);
  ASSERT_EQ(CdTableClean(&h, 1), 0);
  for (int gone : {r.cells, r.text1, r.text2, r.brkData, cells[0], cells[1], brks[0]})
    EXPECT_FALSE(Alive(gone)) << gone;
  EXPECT_EQ(T(h)->cells, -1);
  EXPECT_EQ(T(h)->text1, -1);
  EXPECT_EQ(T(h)->brkData, -1);
  // The balloon list itself survives and is only emptied, which is why the index copied earlier
  // can still be read.
  EXPECT_TRUE(Entries(r.balloons).empty());
  EXPECT_TRUE(Alive(dim.idx));  // the balloons stay
}

TEST_F(CdTableTest, TheAttributesComeFromTheTableAndItsFirstCell) {
  std::vector<std::string> texts;
  JsCdTbl t = Bare(kCdTableUser, 1, 2);
  t.cells = Cells(1, 2, &texts);
  auto* c = static_cast<JsCdCell*>(t.cells->data);
  c[0].precision = 4;
  c[0].border = 0x05060708;
  c[0].textAt.charHeight = 2.5f;
  c[1].flags = kCdCellOwnFormat;
  c[1].precision = 1;
  JsObjHandle h = Make(t);
  JsCdTblAt at{};
  ASSERT_EQ(CdTableAtGet(&h, &at), 0);
  EXPECT_EQ(at.precision, 4);
  EXPECT_EQ(at.text.charHeight, 2.5f);
  EXPECT_EQ(at.line4.color, 8);
  EXPECT_EQ(at.caption, 3u);
  EXPECT_EQ(at.hMargin, 1.5);

  at.precision = 6;
  at.hMargin = 9.0;
  at.text.charHeight = 7.0f;
  ASSERT_EQ(CdTableAtSet(&h, &at, 0), 0);  // the first cell and those without their own format
  const std::vector<int> cells = Entries(T(h)->cells);
  EXPECT_EQ(Rec<JsCdCellRec>(cells[0])->precision, 6);
  EXPECT_EQ(Rec<JsCdCellRec>(cells[0])->hMargin, 9.0);
  // Cell 1 carries the own-format flag and so keeps its precision of 1 while cell 0 moves to 6.
  EXPECT_EQ(Rec<JsCdCellRec>(cells[1])->precision, 1);
  EXPECT_EQ(T(h)->hMargin, 9.0f);
  ASSERT_EQ(CdTableAtSet(&h, &at, -1), 0);  // every cell
  EXPECT_EQ(Rec<JsCdCellRec>(cells[1])->precision, 6);
  // Writing to every cell also clears the own-format flag, so a later write with 0 would reach
  // this cell too.
  EXPECT_EQ(Rec<JsCdCellRec>(cells[1])->flags & kCdCellOwnFormat, 0);
}

}  // namespace

namespace {

class CdTableMadeTest : public TableTest {};

// A failure before the table is added leaves nothing; after it, the table
// stays, named by the handle, with fields that name live objects or none.
TEST_F(CdTableMadeTest, AFailedCreateLeavesNothingOrAWholeTable) {
  std::vector<std::string> texts;
  JsCdTbl t = Bare(kCdTableBom, 2, 2);
  t.headRows = 1;
  t.cells = Cells(2, 2, &texts);
  // The table is given row heights, cells, a column format and a text so that creation has many
  // separate steps at which an allocation can fail.
  JkListMk(2, 8, 2, 5, 0, &t.rowHgts);
  const double v[2] = {1.0, 2.0};
  for (int i = 0; i < 2; ++i) JkListSet(t.rowHgts, i, &v[i]);
  JsCdColfmt fmts[1]{};
  JsCdTblFmt f{};
  f.colFmts = fmts;
  f.colFmtCount = 1;
  f.text1 = const_cast<char*>("t");
  f.stdGroup = 2;
  f.purGroup = -1;
  bool failed = false, whole = false;
  for (long n = 1; n < 400 && !whole; ++n) {
    // The counts are taken anew each round, because a round that failed late leaves its table and
    // parts in the document.
    const int before = CountOfClass(kOmClassString) + CountOfClass(kOmClassDouble) + CountOfClass(kOmClassNull) +
                       CountOfClass(kOmClassIdxList) + CountOfClass(kCdClsCell) + CountOfClass(kCdClsColfmt);
    const int tables = CountOfTables();
    JkMemTestFailAt(n);
    JsObjHandle h{-1, nullptr, 0};
    const int st = CdTableCreate(&t, &f, &h);
    JkMemTestFailAt(0);
    if (st == 0) {
      whole = true;
      EXPECT_EQ(Entries(T(h)->cells).size(), 4u);
      break;
    }
    failed = true;
    EXPECT_EQ(st, 1) << n;
    // The handle tells the two outcomes apart. An index below 1 means the table was never added,
    // and every counted class must be back at its number from before the call.
    if (h.idx < 1) {
      const int after = CountOfClass(kOmClassString) + CountOfClass(kOmClassDouble) + CountOfClass(kOmClassNull) +
                        CountOfClass(kOmClassIdxList) + CountOfClass(kCdClsCell) + CountOfClass(kCdClsColfmt);
      EXPECT_EQ(after, before) << n;
      EXPECT_EQ(CountOfTables(), tables) << n;
    } else {
      const JsCdTableRec* r = T(h);
      ASSERT_NE(r, nullptr) << n;
      // A field the failed step left unset stays -1; every one set names a
      // live object.
      for (int32_t field : {r->rowHgts, r->cells, r->text1, r->balloons, r->grpText, r->anchor, r->hilite})
        if (field != -1) {
          EXPECT_TRUE(Alive(field)) << n << " " << field;
        }
    }
  }
  EXPECT_TRUE(failed);
  // Proves that the loop reached a creation with no failure inside its 400 rounds, so every
  // earlier failing allocation was tried.
  EXPECT_TRUE(whole);
  JkListDel(&t.rowHgts);
}

}  // namespace
