// Row heights and column widths of an expanded table: margins, spans,
// reused and locked sizes, hidden rows and columns, unmeasured texts, the
// needs of one row or column, the font record of a cell.
#include <string>
#include <vector>

#include "TableFixture.h"
#include "access/CdVersion.h"
#include "annot/JsCdDim.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "tablesym/CdTblSize.h"

namespace {
class TblSizeTest : public TableTest {
 protected:
  void TearDown() override {
    OmMethodSet(kCdClsLine3, kOmMethodCop, static_cast<JfOmMethodFn>(nullptr));
    doc->bins[4] = nullptr;
    TableTest::TearDown();
  }
  // tbl: rows x cols of measured cells without texts (margins 0).
  void Grid(int rows, int cols) {
    CdTblFree(&tbl);
    tbl = Bare(kCdTableUser, rows, cols);
    ASSERT_EQ(CdTblListCrt(kCdTblCells, &tbl), 0);
    for (int i = 0; i < rows * cols; ++i) {
      JsCdCell& c = static_cast<JsCdCell*>(tbl.cells->data)[i];
      Measured(&c);
      c.hMargin = c.vMargin = 0.0;
    }
  }
  JsCdCell& C(int r, int c) { return static_cast<JsCdCell*>(tbl.cells->data)[r * tbl.cols + c]; }
  // A text of n characters each h high (2 wide).
  void Text(int r, int c, const char* text, float h = 2.0f) {
    JsCdCell& cell = C(r, c);
    JkMemFree(&cell.text);
    JkMemFree(&cell.dispText);
    cell.text = JkStrDup(text);
    cell.textAt.charHeight = h;
    cell.textAt.charAspect = 2.0f / h;
  }
  void List(JsListObj** l, const std::vector<double>& v) {
    JkListDel(l);
    JkListMk(2, 8, static_cast<int>(v.size()), 5, 0, l);
    for (size_t i = 0; i < v.size(); ++i) JkListSet(*l, static_cast<int>(i), &v[i]);
  }
  // A text's height is measured in single precision: heights compared as
  // floats.
  static void ExpectHeights(const JsListObj* l, const std::vector<double>& want) {
    const std::vector<double> got = Values(l);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << i;
  }
  static std::vector<double> Values(const JsListObj* l) {
    if (!l) return {};
    const auto* d = static_cast<const double*>(l->data);
    return std::vector<double>(d, d + l->count);
  }
};

TEST_F(TblSizeTest, AnEmptyCellGetsItsMargins) {
  struct Case {
    double hMargin, vMargin, height, width;
  } cases[] = {{-1.0, -1.0, 1.0, 3.0},  // the table's 0.5 and 1.5 on each side
               {0.0, 0.0, 0.0, 0.0},    // none
               {2.0, 0.25, 0.5, 4.0}};
  for (const Case& c : cases) {
    Grid(1, 1);
    C(0, 0).hMargin = c.hMargin;
    C(0, 0).vMargin = c.vMargin;
    ASSERT_EQ(CdTblRCSize(&tbl), 0);
    EXPECT_EQ(Values(tbl.rowHgts), std::vector<double>{c.height});
    EXPECT_EQ(Values(tbl.colWids), std::vector<double>{c.width});
    EXPECT_EQ(tbl.height, c.height);  // caption 3: the title row, the only row, counts
    EXPECT_EQ(tbl.width, c.width);
  }
}

TEST_F(TblSizeTest, ASpanningCellAddsWhatTheFurtherRowsAndColumnsLack) {
  // Rows of 10 and 12; the merged cell of column 0 needs 30.
  Grid(2, 2);
  C(0, 0).rowSpan = 2;
  C(1, 0).covered = 1;
  Text(0, 0, "A", 30.0f);
  Text(0, 1, "A", 10.0f);
  Text(1, 1, "A", 12.0f);
  ASSERT_EQ(CdTblRCSize(&tbl), 0);
  ExpectHeights(tbl.rowHgts, {18.0, 12.0});
  C(1, 0).flags = kCdCellHidden;  // the second row hidden: the first takes it all
  JkListDel(&tbl.rowHgts);
  ASSERT_EQ(CdTblRCSize(&tbl), 0);
  ExpectHeights(tbl.rowHgts, {30.0, 12.0});

  // A cell over two columns of 2: 8 wide, the first column gets 6.
  Grid(2, 2);
  C(0, 0).colSpan = 2;
  C(0, 1).covered = 1;
  Text(0, 0, "AAAA");
  Text(1, 0, "A");
  Text(1, 1, "A");
  ASSERT_EQ(CdTblRCSize(&tbl), 0);
  EXPECT_EQ(Values(tbl.colWids), (std::vector<double>{6.0, 2.0}));
  // Spans past the table's edge reach its last row and column.
  Grid(1, 1);
  C(0, 0).rowSpan = C(0, 0).colSpan = 9;
  Text(0, 0, "AB", 3.0f);
  ASSERT_EQ(CdTblRCSize(&tbl), 0);
  ExpectHeights(tbl.rowHgts, {3.0});
  EXPECT_EQ(Values(tbl.colWids), std::vector<double>{4.0});
}

TEST_F(TblSizeTest, AReusedListOnlyGrowsAndKeepsItsLockedRows) {
  struct Case {
    bool reused, locked;
    float need;
    double height;
  } cases[] = {{true, false, 20.0f, 25.0},
               {true, false, 30.0f, 30.0},
               {true, true, 30.0f, 25.0},
               {false, true, 20.0f, 20.0},  // a new list takes every need
               {false, false, 20.0f, 20.0}};
  for (const Case& c : cases) {
    Grid(1, 1);
    Text(0, 0, "A", c.need);
    if (c.reused) List(&tbl.rowHgts, {25.0});
    if (c.locked) C(0, 0).flags = kCdCellRowLocked;
    ASSERT_EQ(CdTblRCSize(&tbl), 0);
    EXPECT_EQ(Values(tbl.rowHgts), std::vector<double>{c.height}) << c.reused << c.locked << c.need;
  }
  // In another size state the stored sizes are not reused.
  Grid(1, 1);
  Text(0, 0, "A", 20.0f);
  List(&tbl.rowHgts, {25.0});
  tbl.sizeState = 2;
  ASSERT_EQ(CdTblRCSize(&tbl), 0);
  EXPECT_EQ(Values(tbl.rowHgts), std::vector<double>{20.0});
  // A reused list shorter than the table is filled up.
  Grid(2, 1);
  Text(1, 0, "A", 5.0f);
  List(&tbl.rowHgts, {25.0});
  ASSERT_EQ(CdTblRCSize(&tbl), 0);
  EXPECT_EQ(Values(tbl.rowHgts), (std::vector<double>{25.0, 5.0}));
}

TEST_F(TblSizeTest, InDisplayUnitsNothingIsMeasured) {
  Grid(1, 2);
  Text(0, 0, "AB");
  C(0, 0).textWidth = 7.0;
  tbl.sizeState = 1;
  ASSERT_EQ(CdTblRCSize(&tbl), 0);
  EXPECT_EQ(Values(tbl.rowHgts), std::vector<double>{0.0});
  EXPECT_EQ(Values(tbl.colWids), (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(C(0, 0).textWidth, 7.0);
  EXPECT_EQ(C(0, 0).dispText, nullptr);
}

TEST_F(TblSizeTest, TextsThatAreNotMeasuredGiveTheirMarginsOnly) {
  struct Case {
    const char* text;
    uint8_t layout, wrap;
    double width;
  } cases[] = {{"[JkMTHBOX]abc", 0, 0, 2.0},
               {"abc", 2, 0, 2.0},
               {"abc", 5, 0, 2.0},
               {"abc", 0, 2, 2.0},
               {"abc", 4, 0, 8.0},  // wrapped to the column: measured
               {"abc", 0, 1, 8.0}};
  for (const Case& c : cases) {
    Grid(1, 1);
    Text(0, 0, c.text);
    C(0, 0).hMargin = C(0, 0).vMargin = 1.0;
    C(0, 0).textAt.placement = c.layout;
    C(0, 0).textAt.wordWrap = c.wrap;
    ASSERT_EQ(CdTblRCSize(&tbl), 0);
    EXPECT_EQ(Values(tbl.colWids), std::vector<double>{c.width}) << c.text << int(c.layout) << int(c.wrap);
  }
  // A cell showing a dimension without datums: measured by its text.
  doc->bins[4] = doc->bins[0];  // the sheet's objects
  Grid(1, 1);
  Text(0, 0, "abc");
  C(0, 0).dimRef = DimOf(-1);
  ASSERT_EQ(CdTblRCSize(&tbl), 0);
  EXPECT_EQ(Values(tbl.colWids), std::vector<double>{6.0});
}

// A dimension's datum (a stand-in of the fixture's line class) whose
// display object is gCop.
int gCop = -1;
int DatumCop(JsObjHandle*, JsObjMsg* msg) {
  *reinterpret_cast<JsObjHandle*>(msg->arg2) = JsObjHandle{gCop, nullptr, 0};
  return 0;
}
int gDatum = -1;

TEST_F(TblSizeTest, ACellShowingADimensionTakesItsDisplayExtent) {
  doc->bins[4] = doc->bins[0];  // the sheet's objects
  OmMethodSet(kCdClsLine3, kOmMethodCop, DatumCop);
  gDatum = TestAddPlain(doc, kCdClsLine3).idx;
  const int dim = DimOf(gDatum);
  struct Case {
    std::vector<float> stream;
    double width, height;
  } cases[] = {
      {{2, 15, 7.5f, 3.25f}, 7.5, 3.25},  // the extent record first
      {{1, 15, 7.5f, 3.25f}, 6.0, 2.0},   // one record only: the text's box
      {{2, 14, 7.5f, 3.25f}, 6.0, 2.0},   // another record first
      {{2, 15, 7.5f}, 6.0, 2.0},          // a stream too short
  };
  for (const Case& c : cases) {
    std::vector<float> rec = c.stream;
    JsOmAddHead head = TestAddHead(rec.data(), rec.size() * sizeof(float), OmClassWord(kViewRefCls, 0));
    JsObjHandle cop{-1, nullptr, 0};
    ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &cop), 0);
    gCop = cop.idx;
    Grid(1, 1);
    Text(0, 0, "abc");
    C(0, 0).dimRef = dim;
    List(&tbl.colWids, {20.0});
    ASSERT_EQ(CdTblCellTextSize(&tbl, 0, &C(0, 0)), 0);
    EXPECT_EQ(C(0, 0).textWidth, c.width);
    EXPECT_EQ(C(0, 0).textHeight, c.height);
  }
  // Display data not built yet (a placeholder) are brought up to date by
  // the datum first; a stand-in that is no datum leaves them as they are,
  // and the placeholder's extent is taken.
  OmReviseSet(kCdClsNullDisp, nullptr, 0, 8);
  std::vector<float> rec = {2, 15, 7.5f, 3.25f};
  JsOmAddHead head = TestAddHead(rec.data(), rec.size() * sizeof(float), OmClassWord(kCdClsNullDisp, 0));
  JsObjHandle cop{-1, nullptr, 0};
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &cop), 0);
  gCop = cop.idx;
  Grid(1, 1);
  Text(0, 0, "abc");
  C(0, 0).dimRef = dim;
  List(&tbl.colWids, {20.0});
  EXPECT_EQ(CdTblCellTextSize(&tbl, 0, &C(0, 0)), 0);
  EXPECT_EQ(C(0, 0).textWidth, 7.5);
  OmReviseSet(kCdClsNullDisp, nullptr, 0, 0);
}

TEST_F(TblSizeTest, ARowOrColumnNeedIsAnsweredWithoutStoringIt) {
  Grid(2, 2);
  Text(0, 0, "A\nB");  // two lines: 6 (the second its height and the line spacing lower)
  Text(0, 1, "ABC");   // 6 wide
  C(0, 1).textAt.wordWrap = 2;
  // Without sizes: computed and stored first.
  double out = -1.0;
  ASSERT_EQ(CdTblRowHgtCalc(&tbl, 0, nullptr, &out), 0);
  EXPECT_EQ(out, 6.0);
  EXPECT_EQ(Values(tbl.rowHgts), (std::vector<double>{6.0, 0.0}));
  // With sizes: nothing stored.
  List(&tbl.rowHgts, {1.0, 1.0});
  List(&tbl.colWids, {1.0, 1.0});
  ASSERT_EQ(CdTblColWidCalc(&tbl, 1, nullptr, &out), 0);
  EXPECT_EQ(out, 0.0);  // its wrapped text measures nothing
  int keep = 1;
  ASSERT_EQ(CdTblColWidCalc(&tbl, 1, &keep, &out), 0);
  EXPECT_EQ(out, 6.0);  // measured unwrapped
  EXPECT_EQ(C(0, 1).textAt.wordWrap, 2);
  ASSERT_EQ(CdTblRowHgtCalc(&tbl, 0, &keep, &out), 0);
  EXPECT_EQ(out, 6.0);
  EXPECT_EQ(Values(tbl.rowHgts), (std::vector<double>{1.0, 1.0}));
  EXPECT_EQ(Values(tbl.colWids), (std::vector<double>{1.0, 1.0}));
  // A merged cell's need less its further rows.
  C(0, 0).rowSpan = 2;
  C(1, 0).covered = 1;
  ASSERT_EQ(CdTblRowHgtCalc(&tbl, 0, nullptr, &out), 0);
  EXPECT_EQ(out, 5.0);
  // A failing measure puts the word wrap back.
  C(0, 0).rowSpan = 1;
  C(1, 0).covered = 0;
  for (long k = 1; k < 4; ++k) {
    JkMemTestFailAt(k);
    const int st = CdTblColWidCalc(&tbl, 1, &keep, &out);
    JkMemTestFailAt(0);
    EXPECT_EQ(C(0, 1).textAt.wordWrap, 2);
    if (st == 0) break;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(out, 0.0);
  }
  for (int bad : {-1, 2}) {
    EXPECT_EQ(CdTblRowHgtCalc(&tbl, bad, nullptr, &out), 1);
    EXPECT_EQ(out, 0.0);
    EXPECT_EQ(CdTblColWidCalc(&tbl, bad, nullptr, &out), 1);
  }
  EXPECT_EQ(CdTblRowHgtCalc(nullptr, 0, nullptr, &out), 1);
  EXPECT_EQ(CdTblRowHgtCalc(&tbl, 0, nullptr, nullptr), 1);
}

TEST_F(TblSizeTest, ATableWithoutReadableCellsFails) {
  Grid(2, 2);
  JsListObj* cells = tbl.cells;
  tbl.cells = nullptr;
  EXPECT_EQ(CdTblRCSize(&tbl), 1);
  tbl.cells = cells;
  cells->count = 3;  // fewer than rows x columns
  EXPECT_EQ(CdTblRCSize(&tbl), 1);
  cells->count = 4;
  EXPECT_EQ(CdTblRCSize(nullptr), 1);
  JsCdTbl none = Bare(kCdTableUser, 0, 2);
  EXPECT_EQ(CdTblRCSize(&none), 1);
  CdTblFree(&none);
  EXPECT_EQ(CdTblRCSize(&tbl), 0);
}

TEST_F(TblSizeTest, EveryFailingAllocationEndsTheComputation) {
  const long before = JkMemTestAllocCount();
  Grid(2, 2);
  Text(0, 0, "A\\nB");
  Text(1, 1, "C");
  ASSERT_EQ(CdTblRCSize(&tbl), 0);
  const long calls = JkMemTestAllocCount() - before;
  const std::vector<double> rows = Values(tbl.rowHgts), cols = Values(tbl.colWids);
  for (long k = 1; k <= calls; ++k) {
    Grid(2, 2);
    Text(0, 0, "A\\nB");
    Text(1, 1, "C");
    JkMemTestFailAt(k);
    const int st = CdTblRCSize(&tbl);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(Values(tbl.rowHgts), rows);
      EXPECT_EQ(Values(tbl.colWids), cols);
    } else {
      EXPECT_EQ(st, 1);
    }
  }
  const long held = JkMemTestLiveBlocks();
  CdTblFree(&tbl);
  EXPECT_LT(JkMemTestLiveBlocks(), held);
}

TEST_F(TblSizeTest, TheFontRecordFollowsTheCellsAttributes) {
  JsCdCell c = CdTblDefaultCell();
  JsCdTextAt& a = c.textAt;
  a.hAlignType = 1;
  a.hAlign = 3;
  a.vAlign = 5;
  a.precision = 2;
  a.placement = 4;
  a.fontType = 1;
  a.bold = 1;
  a.underline = 1;
  a.italic = 1;
  JkStrCpy(a.fontName, "simplex", sizeof a.fontName);
  JkStrCpy(a.fontName2, "kanji", sizeof a.fontName2);
  a.wordWrap = 1;
  a.txtAngle = 30.0f;
  a.charAspect = 0.8f;
  a.charSpace = 0.25f;
  a.lineSpace = 1.5f;
  a.slantAngle = 10.0f;
  a.firstIndent = 1.0f;
  a.hangIndent = 2.0f;
  a.rightIndent = 3.0f;
  JsFnTextAttr at;
  ASSERT_EQ(CdTblCellTextAtGet(&c, &at), 0);
  EXPECT_EQ(at.horMode, 1);
  EXPECT_EQ(at.horAlign, 3);
  EXPECT_EQ(at.verMode, 1);
  EXPECT_EQ(at.verAlign, 5);
  EXPECT_EQ(at.arcQuality, 2);
  EXPECT_EQ(at.boxKind, 4);
  EXPECT_EQ(at.pitchMode, 1);
  EXPECT_EQ(at.bold, 1);
  EXPECT_EQ(at.lineFlags, 1);
  EXPECT_EQ(at.italic, 1);
  EXPECT_EQ(std::string(at.font), "simplex");
  EXPECT_EQ(std::string(at.font2), "kanji");
  EXPECT_EQ(at.fitMode, 1);
  EXPECT_EQ(at.angle, 30.0f);
  EXPECT_EQ(at.aspect, 0.8f);
  EXPECT_EQ(at.spacing, 0.25f);
  EXPECT_EQ(at.height, 0.0001f);  // raised from 0
  EXPECT_EQ(at.charAngle, 0.0f);
  EXPECT_EQ(at.lineSpacing, 1.5f);
  EXPECT_EQ(at.slant, 10.0f);
  EXPECT_EQ(at.taper, 1.0f);  // no expansion: 1
  EXPECT_EQ(at.firstIndent, 1.0f);
  EXPECT_EQ(at.hangIndent, 2.0f);
  EXPECT_EQ(at.rightIndent, 3.0f);
  EXPECT_EQ(at.scale, 1.0f);
  EXPECT_EQ(at.boxWidth, 0.0f);
  // A macro recorded before version 2200 does not wrap.
  JgMacQaIsRunning = 1;
  MacQaVersionSet(2100);
  ASSERT_EQ(CdTblCellTextAtGet(&c, &at), 0);
  JgMacQaIsRunning = 0;
  MacQaVersionSet(0);
  EXPECT_EQ(at.fitMode, 0);
  EXPECT_EQ(CdTblCellTextAtGet(nullptr, &at), 1);
}

}  // namespace
