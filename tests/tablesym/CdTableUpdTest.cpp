// The reference-driven updates of a column-typed table: a reference's new
// text into its row's cells and name, and the balloons of every
// referenced row given their row's text.
#include <cstring>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "access/CdAccessState.h"
#include "annot/JsCdDim.h"
#include "annotobj/CdDat.h"
#include "common/DbMsg.h"
#include "dimeval/JsDimInfo.h"
#include "tablesym/CdTableUpd.h"
#include "tablesym/CdTref.h"

namespace {

class TableUpdTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    CdClass150Setup();
    CdDatClassSetup();
    savedVersion = JgCadVersion;
    JgCadVersion = 2000;
  }
  void TearDown() override {
    JgCadVersion = savedVersion;
    CdTableFmtFree(&fmt);
    TableTest::TearDown();
  }
  // A balloon (type 65) with one datum of one point.
  int Balloon() {
    const int b = Dimension(65, false);
    int grp = -1;
    EXPECT_EQ(OmDocHeadCreate(doc, Bin(), 0, 0, &grp), 0);
    double pt[2] = {1.0, 2.0};
    JsPerDmAttr m{};
    m.points = JsDimVList{0, kDmVLPoint2, 1, 1, pt};
    EXPECT_EQ(CdDatCreate(b, grp, 0, 0, 0, &m), 0);
    Rec<JsCdDim>(b)->datGrp = grp;
    return b;
  }
  // The member section of a dimension's text string.
  std::string MemberText(int dim) {
    const std::string t = Text(Rec<JsCdDim>(dim)->text);
    const size_t a = t.find('\x14');
    const size_t b = a == std::string::npos ? a : t.find('\x14', a + 1);
    const size_t c = b == std::string::npos ? b : t.find('\x14', b + 1);
    return c == std::string::npos ? "<none>" : t.substr(b + 1, c - b - 1);
  }
  int Ref(const char* name) {
    JsCdTref t{};
    std::strcpy(t.name, name);
    t.balloons = -1;
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdTrefCreate(&t, &h), 0);
    return h.idx;
  }
  // A table of kind, 3 rows x cols, one heading row, column formats for
  // columns 1 .. cols - 1 (the first of attribute attr, named name, shown),
  // the cells of rows 1 and 2 on the references refs; text2 the reference
  // column's name (null none).
  JsObjHandle Table(int kind, int cols, uint32_t attr, const char* name, const char* text2, std::vector<int> refs) {
    std::vector<std::string> texts;
    JsCdTbl t = Bare(kind, 3, cols);
    t.headRows = 1;
    t.cells = Cells(3, cols, &texts);
    auto* c = static_cast<JsCdCell*>(t.cells->data);
    for (int i = 0; i < 3 * cols; ++i) {
      c[i].colFmt = 0;
      if (i / cols >= 1) c[i].tblRef = refs[static_cast<size_t>(i / cols - 1)];
    }
    std::vector<JsCdColfmt> fmts(static_cast<size_t>(cols - 1));
    fmts[0].attrId = attr;
    fmts[0].name = const_cast<char*>(name);
    fmts[0].shown = 1;
    JsCdTblFmt f{};
    f.colFmts = fmts.data();
    f.colFmtCount = cols - 1;
    f.text2 = const_cast<char*>(text2);
    f.stdGroup = f.purGroup = -1;
    return Make(t, f);
  }
  std::string CellText(JsObjHandle table, int row, int col) {
    JsObjHandle c{};
    if (CdTableCellGet(&table, row, col, &c) != 0) return "<no cell>";
    return Text(Rec<JsCdCellRec>(c.idx)->text);
  }
  JsCdCellRec* CellRecAt(JsObjHandle table, int row, int col) {
    JsObjHandle c{};
    return CdTableCellGet(&table, row, col, &c) == 0 ? Rec<JsCdCellRec>(c.idx) : nullptr;
  }
  int savedVersion = 0;
  JsCdTblFmt fmt{};
};

TEST_F(TableUpdTest, AMultiPartTextFillsTheReferenceCellAndTheOnesRight) {
  const int r1 = Ref("1"), r2 = Ref("2");
  JsObjHandle t = Table(kCdTableHole, 4, 31, "X-centre", "x-CENTRE", {r1, r2});
  CellRecAt(t, 2, 1)->flags = kCdCellOwnFormat;
  JsCdTblCellReq req{"A\nB\nC", r2};
  ASSERT_EQ(CdTableCellUpd(&t, &req), 0);
  EXPECT_EQ(req.ref, -1);
  EXPECT_EQ(CellText(t, 2, 1), "A");
  EXPECT_EQ(CellText(t, 2, 2), "B");
  EXPECT_EQ(CellText(t, 2, 3), "C");
  EXPECT_EQ(CellRecAt(t, 2, 1)->flags & kCdCellOwnFormat, 0);
  EXPECT_EQ(CellRecAt(t, 2, 1)->content, 1);
  EXPECT_EQ(CellText(t, 1, 1), "1,1");            // the other row stays
  EXPECT_STREQ(Rec<JsCdTrefRec>(r2)->name, "2");  // attribute 31 does not rename
  // At the row's end the parts stop: nothing wraps into the next row.
  JsObjHandle narrow = Table(kCdTableHole, 2, 31, "X", "X", {r1, r2});
  T(narrow)->dispState = 0;  // shown: erased and drawn again
  JsCdTblCellReq wrap{"P\nQ", r1};
  ASSERT_EQ(CdTableCellUpd(&narrow, &wrap), 0);
  EXPECT_EQ(CellText(narrow, 1, 1), "P");
  EXPECT_EQ(CellText(narrow, 2, 0), "2,0");
}

TEST_F(TableUpdTest, TheIndexColumnOfABillOfMaterialsRenamesItsReference) {
  const int r1 = Ref("1"), r2 = Ref("2");
  JsObjHandle t = Table(kCdTableBom, 3, 5, "Index", "index", {r1, r2});
  JsCdTblCellReq req{"12", r1};
  ASSERT_EQ(CdTableCellUpd(&t, &req), 0);
  EXPECT_EQ(CellText(t, 1, 1), "12");
  EXPECT_STREQ(Rec<JsCdTrefRec>(r1)->name, "12");
  EXPECT_EQ(Rec<JsCdTrefRec>(r1)->number, 12);
  // Without the reference column's name, the column of attribute 1.
  JsObjHandle byAttr = Table(kCdTableBom, 3, 1, "Item", nullptr, {r1, r2});
  JsCdTblCellReq req2{"7\nx", r2};  // one part only in this column
  ASSERT_EQ(CdTableCellUpd(&byAttr, &req2), 0);
  EXPECT_EQ(CellText(byAttr, 2, 1), "7\nx");
  EXPECT_STREQ(Rec<JsCdTrefRec>(r2)->name, "7\nx");
  // A hole table renames through its attribute-1 column.
  JsObjHandle hole = Table(kCdTableHole, 3, 1, "Tag", "tag", {r1, r2});
  JsCdTblCellReq req3{"H9", r1};
  ASSERT_EQ(CdTableCellUpd(&hole, &req3), 0);
  EXPECT_STREQ(Rec<JsCdTrefRec>(r1)->name, "H9");
}

TEST_F(TableUpdTest, AnOldTableFindsItsCellByTheOlderReference) {
  JgCadVersion = 1300;
  std::vector<std::string> texts;
  JsCdTbl t = Bare(kCdTableBom, 2, 2);
  t.cells = Cells(2, 2, &texts);
  const int r = Ref("4");
  static_cast<JsCdCell*>(t.cells->data)[3].objRef = r;
  JsObjHandle h = Make(t);
  JsCdTblCellReq req{"new", r};
  ASSERT_EQ(CdTableCellUpd(&h, &req), 0);
  EXPECT_EQ(CellText(h, 1, 1), "new");
  EXPECT_EQ(req.ref, -1);
}

TEST_F(TableUpdTest, NothingIsDoneWithoutATypedTableOrAReference) {
  const int r1 = Ref("1"), r2 = Ref("2");
  JsObjHandle t = Table(kCdTableBom, 3, 5, "Index", "Index", {r1, r2});
  JsCdTblCellReq none{"x", -1};
  EXPECT_EQ(CdTableCellUpd(&t, &none), 0);
  EXPECT_EQ(CellText(t, 1, 1), "1,1");
  JsCdTblCellReq other{"x", Ref("9")};  // no cell of this reference
  EXPECT_EQ(CdTableCellUpd(&t, &other), 0);
  EXPECT_NE(other.ref, -1);
  T(t)->kind = kCdTableUser;
  JsCdTblCellReq user{"x", r1};
  EXPECT_EQ(CdTableCellUpd(&t, &user), 0);
  EXPECT_EQ(CellText(t, 1, 1), "1,1");
  JsObjHandle cell{Dimension(65, false), nullptr, 0};
  EXPECT_EQ(CdTableCellUpd(&cell, &user), 0);
  EXPECT_EQ(CdTableCellUpd(&t, nullptr), 1);
}

TEST_F(TableUpdTest, TheBalloonsOfEachRowShowItsText) {
  const int r1 = Ref("1"), r2 = Ref("2");
  const int b1 = Balloon(), b2 = Balloon();
  Rec<JsCdTrefRec>(r1)->balloons = b1;
  Rec<JsCdTrefRec>(r2)->balloons = b2;
  JsObjHandle d{b1, nullptr, 0};
  ASSERT_EQ(Send(r2, kOmMethodAddTo, &d, nullptr), 0);  // row 2 has both balloons
  JsObjHandle t = Table(kCdTableHole, 4, 31, "X", "x", {r1, r2});
  ASSERT_EQ(CdTableGet(1, &t, &tbl), 0);
  ASSERT_EQ(CdTableFmtGet(&t, &fmt), 0);
  CdTableNoteUpd(&tbl, &fmt);
  // Each balloon's member text is the last row's that names it.
  const std::string end(1, 0x13);
  EXPECT_EQ(MemberText(b1), "2,1\n2,2" + end);
  EXPECT_EQ(MemberText(b2), "2,1\n2,2" + end);
  // A balloon named by the first row alone.
  const int b3 = Balloon();
  Rec<JsCdTrefRec>(r1)->balloons = b3;
  CdTableNoteUpd(&tbl, &fmt);
  EXPECT_EQ(MemberText(b3), "1,1\n1,2" + end);
}

}  // namespace
