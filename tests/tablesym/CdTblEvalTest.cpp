// The evaluation of an expanded table: the grid of the whole table and of
// its sub-tables, hidden and flagged rows, the anchor points of the cells'
// texts, the heading cells repeated for further sub-tables, the echo
// display.
#include <string>
#include <tuple>
#include <vector>

#include "CopWords.h"
#include "OmTestAdd.h"
#include "TableFixture.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "core/JkStr.h"
#include "display/CdDispAttr.h"
#include "om/OmClass.h"
#include "tablesym/CdTblEval.h"

namespace {

using Seg = std::tuple<int, double, double, double, double>;  // colour, from, to

constexpr JsWireAt kBorder{1, 2, 3, 0}, kHGrid{4, 5, 6, 0}, kVGrid{7, 8, 9, 0};

class TblEvalTest : public TableTest {
 protected:
  void TearDown() override {
    for (int m : {31, 36}) OmMethodSet(kViewRefCls, m, static_cast<JfOmMethodFn>(nullptr));
    doc->bins[4] = nullptr;
    TableTest::TearDown();
  }
  // tbl: rows x cols of default cells, every row h high and every column w
  // wide, caption given, its corner at (0, 0).
  void Grid(int rows, int cols, int caption, double h = 10.0, double w = 20.0) {
    CdTblFree(&tbl);
    tbl = Bare(kCdTableBom, rows, cols);
    tbl.at.caption = caption;
    tbl.at.origin = 0;
    tbl.x = tbl.y = 0.0;
    tbl.at.border = kBorder;
    tbl.at.hGrid = kHGrid;
    tbl.at.vGrid = kVGrid;
    ASSERT_EQ(CdTblListCrt(kCdTblCells, &tbl), 0);
    List(&tbl.rowHgts, std::vector<double>(static_cast<size_t>(rows), h));
    List(&tbl.colWids, std::vector<double>(static_cast<size_t>(cols), w));
  }
  JsCdCell& C(int r, int c) { return static_cast<JsCdCell*>(tbl.cells->data)[r * tbl.cols + c]; }
  void Text(int r, int c, const char* text) {
    JkMemFree(&C(r, c).text);
    C(r, c).text = JkStrDup(text);
    JkStrCpy(C(r, c).textAt.fontName, FnTestFonts::kName, sizeof C(r, c).textAt.fontName);
    JkStrCpy(C(r, c).textAt.fontName2, FnTestFonts::kName, sizeof C(r, c).textAt.fontName2);
  }
  static void List(JsListObj** l, const std::vector<double>& v) {
    JkListDel(l);
    JkListMk(2, 8, static_cast<int>(v.size()), 5, 0, l);
    for (size_t i = 0; i < v.size(); ++i) JkListSet(*l, static_cast<int>(i), &v[i]);
  }
  void Subs(const std::vector<JsCdBrkDesc>& subs) {
    JkListDel(&tbl.subTbls);
    JkListMk(2, static_cast<int>(sizeof(JsCdBrkDesc)), 2, 5, 0, &tbl.subTbls);
    for (const JsCdBrkDesc& s : subs) JkListSet(tbl.subTbls, tbl.subTbls->count, &s);
  }
  std::vector<Seg> Lines() {
    std::vector<Seg> v;
    if (!tbl.grid) return v;
    const auto* g = static_cast<const JsCdTblGrid*>(tbl.grid->data);
    for (int i = 0; i < tbl.grid->count; ++i) {
      EXPECT_EQ(g[i].reserved, 0);
      v.emplace_back(g[i].color, g[i].x0, g[i].y0, g[i].x1, g[i].y1);
    }
    return v;
  }
  int CellCount() { return tbl.cells ? tbl.cells->count : 0; }
};

// The lines of a 3 x 3 table with the title row shown, rows 10, columns 20.
const std::vector<Seg> kBorderLines = {{1, 0, 0, 40, 0}, {1, 40, 0, 40, -30}, {1, 40, -30, 0, -30}, {1, 0, -30, 0, 0}};
const std::vector<Seg> kInner = {
    {1, 0, -10, 40, -10},                                                 // the title separator
    {1, 20, 0, 20, -10},                                                  // between the title cells
    {4, 0, -20, 20, -20},  {7, 20, -10, 20, -20}, {4, 20, -20, 40, -20},  // row 1
    {7, 20, -20, 20, -30},                                                // row 2, the last: no lower lines
};

std::vector<Seg> Join(std::vector<Seg> a, const std::vector<Seg>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(TblEvalTest, TheGridOfATableFollowsItsCaptionBorderAndHiddenRows) {
  Grid(3, 3, 2);
  ASSERT_EQ(CdTblGridBuild(&tbl), 0);
  EXPECT_EQ(Lines(), Join(kBorderLines, kInner));
  // The border off: the separators are still drawn in its style.
  tbl.at.border.last = 0x80;
  ASSERT_EQ(CdTblGridBuild(&tbl), 0);
  EXPECT_EQ(Lines(), kInner);
  // The grid off: only the frame.
  Grid(3, 3, 2);
  tbl.at.hGrid.last = tbl.at.vGrid.last = 0x80;
  ASSERT_EQ(CdTblGridBuild(&tbl), 0);
  EXPECT_EQ(Lines(), Join(kBorderLines, {{1, 0, -10, 40, -10}, {1, 20, 0, 20, -10}}));

  // A hidden data row gives no lines and no height, also under a cell
  // merged down over it.
  for (bool merged : {false, true}) {
    Grid(4, 3, 2);
    C(2, 0).flags = kCdCellHidden;
    if (merged) {
      C(1, 1).rowSpan = 2;
      C(2, 1).covered = 1;
    }
    ASSERT_EQ(CdTblGridBuild(&tbl), 0);
    EXPECT_EQ(Lines(), Join(kBorderLines, kInner)) << merged;
  }

  // Column 0 shown: its separators, and the title separators after it.
  Grid(3, 3, 3);
  ASSERT_EQ(CdTblGridBuild(&tbl), 0);
  EXPECT_EQ(Lines(), (std::vector<Seg>{{1, 0, 0, 60, 0},
                                       {1, 60, 0, 60, -30},
                                       {1, 60, -30, 0, -30},
                                       {1, 0, -30, 0, 0},
                                       {1, 0, -10, 60, -10},
                                       {1, 0, -20, 20, -20},
                                       {1, 0, -30, 20, -30},
                                       {1, 20, 0, 20, -30},
                                       {1, 40, 0, 40, -10},
                                       {4, 20, -20, 40, -20},
                                       {7, 40, -10, 40, -20},
                                       {4, 40, -20, 60, -20},
                                       {7, 40, -20, 40, -30}}));
  C(2, 0).covered = 1;  // covered from above: no separator over it
  ASSERT_EQ(CdTblGridBuild(&tbl), 0);
  EXPECT_EQ(Lines().size(), 12u);
  EXPECT_EQ(Lines()[5], (Seg{1, 0, -30, 20, -30}));

  // Rows stacked upward from the corner.
  Grid(2, 2, 0);
  tbl.at.orientation = 1;
  ASSERT_EQ(CdTblGridBuild(&tbl), 0);
  EXPECT_EQ(Lines(),
            (std::vector<Seg>{{1, 0, -10, 20, -10}, {1, 20, -10, 20, 0}, {1, 20, 0, 0, 0}, {1, 0, 0, 0, -10}}));
}

TEST_F(TblEvalTest, AFlaggedRowIsStruckThrough) {
  Grid(3, 3, 2);
  C(1, 1).tblRef = 42;
  JkListMk(2, 4, 1, 5, 0, &tbl.flagged);
  const int32_t ref = 42;
  JkListSet(tbl.flagged, 0, &ref);
  ASSERT_EQ(CdTblGridBuild(&tbl), 0);
  std::vector<Seg> want = Join(kBorderLines, kInner);
  want.insert(want.begin() + 9, Seg{4, -3, -15, 43, -15});  // 6 longer than the table, mid-row
  EXPECT_EQ(Lines(), want);
  // A heading row is not struck; one column has no reference column.
  tbl.headRows = 1;
  ASSERT_EQ(CdTblGridBuild(&tbl), 0);
  EXPECT_EQ(Lines().size(), 10u);
  Grid(3, 1, 2);
  C(1, 0).tblRef = 42;
  C(2, 0).tblRef = 42;
  JkListMk(2, 4, 1, 5, 0, &tbl.flagged);
  JkListSet(tbl.flagged, 0, &ref);
  ASSERT_EQ(CdTblGridBuild(&tbl), 0);
  for (const Seg& s : Lines()) EXPECT_NE(std::get<0>(s), 4);
}

TEST_F(TblEvalTest, TextsAreAnchoredByTheirAlignments) {
  struct Case {
    int row, col;
    int8_t hAlign, vAlign;
    double margin;
    bool up;
    double x, y;
  } cases[] = {
      {1, 1, 2, 3, 1.0, false, 10, -15},  // 20 x 10 at (0, -20)
      {2, 2, 1, 1, 1.0, false, 21, -21},      {2, 2, 3, 5, 1.0, false, 39, -29},
      {2, 2, 3, 5, -1.0, false, 38.5, -29.5},  // the table's margins
      {0, 1, 2, 3, 1.0, false, 10, -5},        // the title row
      {1, 1, 2, 3, 1.0, true, 10, 15},         // stacked upward from the corner
      {1, 1, 0, 2, 1.0, false, 99, 99},        // other alignments leave the anchor
  };
  for (const Case& c : cases) {
    Grid(3, 3, 2);
    tbl.at.orientation = c.up ? 1 : 0;
    Text(c.row, c.col, "T");
    JsCdCell& cell = C(c.row, c.col);
    cell.textAt.hAlign = c.hAlign;
    cell.textAt.vAlign = c.vAlign;
    cell.hMargin = cell.vMargin = c.margin;
    cell.textX = cell.textY = 99.0;
    const JsCdBrkDesc whole{0, 0, 2, 0.0, 0.0};
    ASSERT_EQ(CdTblTextPos(&tbl, &whole), 0);
    EXPECT_EQ(cell.textX, c.x) << c.row << c.col << int(c.hAlign);
    EXPECT_EQ(cell.textY, c.y) << c.row << c.col << int(c.vAlign);
  }
  // A cell without a text or dimension is not placed.
  Grid(3, 3, 2);
  C(1, 1).textAt.hAlign = 2;
  C(1, 1).textX = 5.0;
  ASSERT_EQ(CdTblTextPos(&tbl, nullptr), 0);
  EXPECT_EQ(C(1, 1).textX, 5.0);
  C(1, 1).dimRef = 3;
  ASSERT_EQ(CdTblTextPos(&tbl, nullptr), 0);
  EXPECT_EQ(C(1, 1).textX, 10.0);
}

class TblSubTest : public TblEvalTest {
 protected:
  // 5 x 3, one heading row, two pieces: rows 1 to 2 at (0, 0), rows 3 to
  // 4 at (100, 0); heading and title texts.
  void TwoPieces(int kind) {
    Grid(5, 3, 2);
    tbl.kind = kind;
    tbl.headRows = 1;
    Subs({{0, 1, 2, 0.0, 0.0}, {0, 3, 4, 100.0, 0.0}});
    for (int c = 0; c < 3; ++c) {
      Text(0, c, "T");
      Text(1, c, "H");
      C(1, c).textAt.hAlign = 2;
    }
    Text(3, 1, "D");
  }
};

TEST_F(TblSubTest, EachSubTableRepeatsItsHeadingRows) {
  TwoPieces(kCdTableBom);
  ASSERT_EQ(CdTblTextPosAll(&tbl), 0);
  ASSERT_EQ(CellCount(), 17);  // the heading cells of columns 1 and 2, once
  const auto* cells = static_cast<const JsCdCell*>(tbl.cells->data);
  EXPECT_EQ(cells[15].textX, 110.0);  // placed in the second piece
  EXPECT_EQ(cells[16].textX, 130.0);
  EXPECT_EQ(std::string(cells[15].text), "H");
  EXPECT_EQ(cells[15].dimRef, -1);
  EXPECT_EQ(C(1, 1).textX, 10.0);  // the first piece's
  // A user table repeats its title row too.
  TwoPieces(kCdTableUser);
  ASSERT_EQ(CdTblTextPosAll(&tbl), 0);
  EXPECT_EQ(CellCount(), 19);
  // A hidden column is not repeated.
  TwoPieces(kCdTableBom);
  C(0, 2).flags = kCdCellHidden;
  ASSERT_EQ(CdTblTextPosAll(&tbl), 0);
  EXPECT_EQ(CellCount(), 16);
}

TEST_F(TblSubTest, TheGridIsBuiltPieceByPiece) {
  TwoPieces(kCdTableBom);
  ASSERT_EQ(CdTblGridBuild(&tbl), 0);
  const std::vector<Seg> lines = Lines();
  ASSERT_EQ(lines.size(), 23u);  // 10 for the first piece, 13 for the second with its heading row
  EXPECT_EQ(lines[0], (Seg{1, 0, 0, 40, 0}));
  EXPECT_EQ(lines[1], (Seg{1, 40, 0, 40, -30}));
  EXPECT_EQ(lines[10], (Seg{1, 100, 0, 140, 0}));
  EXPECT_EQ(lines[11], (Seg{1, 140, 0, 140, -40}));
  EXPECT_EQ(lines[22], (Seg{7, 120, -30, 120, -40}));  // the second piece's last row
  // One sub-table evaluated: its grid from line 0.
  const JsCdBrkDesc second = static_cast<const JsCdBrkDesc*>(tbl.subTbls->data)[1];
  ASSERT_EQ(CdTblEvalSub(kCdTblEvalTexts, &tbl, &second), 0);
  ASSERT_EQ(Lines().size(), 13u);
  EXPECT_EQ(Lines(), std::vector<Seg>(lines.begin() + 10, lines.end()));
  EXPECT_EQ(CellCount(), 17);
}

TEST_F(TblSubTest, AnEvaluationAgainDoesNotRepeatTheHeadingsAgain) {
  TwoPieces(kCdTableBom);
  ASSERT_EQ(CdTblEval(kCdTblEvalTexts, &tbl), 0);
  EXPECT_EQ(CellCount(), 17);
  EXPECT_EQ(std::string(C(3, 1).dispText), "D");
  const std::vector<Seg> lines = Lines();
  ASSERT_EQ(CdTblEval(kCdTblEvalTexts, &tbl), 0);
  EXPECT_EQ(CellCount(), 17);
  EXPECT_EQ(Lines(), lines);
  ASSERT_EQ(CdTblEval(0, &tbl), 0);  // no texts placed: no copies
  EXPECT_EQ(CellCount(), 15);
}

TEST_F(TblSubTest, EveryFailingAllocationEndsTheEvaluation) {
  TwoPieces(kCdTableBom);
  const long before = JkMemTestAllocCount();
  ASSERT_EQ(CdTblEval(kCdTblEvalTexts, &tbl), 0);
  const long calls = JkMemTestAllocCount() - before;
  const std::vector<Seg> lines = Lines();
  ASSERT_GT(calls, 0);
  for (long k = 1; k <= calls; ++k) {
    TwoPieces(kCdTableBom);
    JkMemTestFailAt(k);
    const int st = CdTblEval(kCdTblEvalTexts, &tbl);
    JkMemTestFailAt(0);
    EXPECT_EQ(st == 0 ? Lines() : lines, lines) << k;  // a success is the whole evaluation
    EXPECT_LE(CellCount(), 17);
    EXPECT_GE(CellCount(), 15);
    const long held = JkMemTestLiveBlocks();
    CdTblFree(&tbl);
    EXPECT_LT(JkMemTestLiveBlocks(), held);
  }
}

TEST_F(TblEvalTest, AFailingListEndsTheStep) {
  Grid(3, 3, 2);
  JkListDel(&tbl.rowHgts);
  double corner[2] = {0, 0};
  int index = 0;
  JkListMk(2, static_cast<int>(sizeof(JsCdTblGrid)), 4, 5, 0, &tbl.grid);
  EXPECT_EQ(CdTblGridFrame(&tbl, corner, &index, 0, 2), 1);
  EXPECT_EQ(CdTblGridRow(&tbl, corner, &index, 1, 2), 1);
  EXPECT_EQ(CdTblTextPos(&tbl, nullptr), 1);
  EXPECT_EQ(CdTblHeadCopy(&tbl), 1);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(CdTblGridSubBuild(&tbl, nullptr, 5), 1);  // past the lines written
  CdTblFree(&tbl);
  tbl = Bare(kCdTableUser, 2, 2);
  EXPECT_EQ(CdTblEval(0, &tbl), 1);  // no cells
  EXPECT_EQ(CdTblEvalSub(0, &tbl, nullptr), 1);
  EXPECT_EQ(CdTblEval(0, nullptr), 1);
  EXPECT_EQ(CdTblGridBuild(nullptr), 1);
  // Outside the rows: nothing.
  Grid(3, 3, 2);
  ASSERT_EQ(CdTblGridBuild(&tbl), 0);
  index = 0;
  EXPECT_EQ(CdTblGridRow(&tbl, corner, &index, 0, 2), 0);
  EXPECT_EQ(CdTblGridRow(&tbl, corner, &index, 3, 2), 0);
  EXPECT_EQ(index, 0);
}

// The echo display: the first cell of the old dimension gets the new one,
// every line and the text take the echo colour, the object made is added
// to the target.
constexpr int kStandInCls = kViewRefCls;  // a stand-in class of the fixture
int gAdded = 0;
int Added(JsObjHandle*, JsObjMsg*) {
  ++gAdded;
  return 0;
}

TEST_F(TblEvalTest, TheEchoDisplayTakesTheNewDimensionAndTheEchoColour) {
  OmMethodSet(kStandInCls, 31, Added);
  CdCop2ClassSetup();
  OmMethodSet(kCdCop2Class, 36, Added);  // the parent handler start-up installs
  SheetTarget();
  std::vector<std::string> texts;
  JsCdTbl t = Bare(kCdTableUser, 2, 2);
  t.cells = MeasuredCells(2, 2, &texts);
  auto* c = static_cast<JsCdCell*>(t.cells->data);
  c[3].dimRef = 8;
  JsObjHandle h = Make(t);
  JsObjHandle target = TestAddPlain(doc, kStandInCls);
  const JsWireAt saved = JgCdEchoAt;
  JgCdEchoAt.color = 33;
  gAdded = 0;
  const int before = CountOfClass(kCdCop2Class);
  ASSERT_EQ(CdTblUpdAsocObjAndGetCop(&h, 8, 9, &target), 0);
  JgCdEchoAt = saved;
  EXPECT_EQ(gAdded, 2);  // to the target, and the member told
  EXPECT_EQ(doc->activeBin, doc->bins[0]);
  ASSERT_EQ(CountOfClass(kCdCop2Class), before + 1);
  // The display object's stream: every pen in the echo colour.
  const JsOmObj* cop = nullptr;
  for (int i = 1; i < 1000; ++i)
    if (Head(i) && Head(i)->classId == kCdCop2Class) cop = Head(i);
  ASSERT_NE(cop, nullptr);
  const CopRecs pens = CopOnly(CopRecords(static_cast<const float*>(cop->record), cop->size / 4), 12);
  ASSERT_FALSE(pens.empty());
  for (const auto& p : pens) EXPECT_EQ(p[1], 33.0f);
  JsCdTbl again{};
  ASSERT_EQ(CdTableGet(2, &h, &again), 0);  // the stored table keeps its dimension
  EXPECT_EQ(static_cast<JsCdCell*>(again.cells->data)[3].dimRef, 8);
  CdTblFree(&again);
  // A table without cells.
  JsObjHandle empty = Make(Bare(kCdTableUser, 0, 0));
  EXPECT_EQ(CdTblUpdAsocObjAndGetCop(&empty, 8, 9, &target), 1);
}

TEST_F(TblEvalTest, TheRepeatedHeadingCellsAreNotStored) {
  std::vector<std::string> texts;
  JsCdTbl t = Bare(kCdTableBom, 2, 2);
  t.cells = Cells(2, 2, &texts);
  JsCdCell copy = static_cast<JsCdCell*>(t.cells->data)[1];
  JkListSet(t.cells, 4, &copy);  // a copy an evaluation appended
  JsObjHandle h = Make(t);
  EXPECT_EQ(Entries(T(h)->cells).size(), 4u);
  ASSERT_EQ(CdTableSet(&h, &t), 0);
  EXPECT_EQ(Entries(T(h)->cells).size(), 4u);
}

}  // namespace
