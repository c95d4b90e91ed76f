#pragma once
// The drafting fixture with the table, table reference and break-data
// classes registered, stand-ins for the view reference (class 139) and 3D
// line (class 56) classes, and the pieces of a test table: a whole-table
// record with its lists, a format, column formats.
#include <cstring>
#include <string>
#include <vector>

#include "annotobj/DraftFixture.h"
#include "access/CdTarg.h"
#include "core/JkList.h"
#include "font/FontTestFonts.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmGrp.h"
#include "om/OmIdxList.h"
#include "annot/JsCdDim.h"
#include "common/DbClasses.h"
#include "om/OmClass.h"
#include "annotobj/CdBrkData.h"
#include "tablesym/CdTable.h"
#include "tablesym/CdTblList.h"

constexpr int kViewRefCls = 139;

// A dimension whose datum group holds the datum (none for -1).
inline int DimOf(int datum) {
  JsCdDim r{};
  for (int32_t* w : {&r.mat, &r.disp, &r.pnts, &r.datGrp, &r.text, &r.stack}) *w = -1;
  r.type = 1;
  if (datum >= 1) {
    EXPECT_EQ(OmDocHeadCreate(JgOm, JgOm->activeBin, 0, 0, &r.datGrp), 0);
    EXPECT_EQ(OmGrpAdd(r.datGrp, datum), 0);
  }
  JsOmAddHead head = TestAddHead(&r, sizeof r, OmClassWord(kCdClsDim, kCdDimRevision));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx), 0);
  return idx;
}

class TableTest : public DraftTest {
 protected:
  void SetUp() override {
    DraftTest::SetUp();
    CdClass144Setup();
    CdClass176Setup();
    for (int cls : {kViewRefCls, kCdClsLine3}) OmReviseSet(cls, nullptr, 0, 8);
  }
  void TearDown() override {
    if (JgTargObj == &targ) {
      JgTargObj = nullptr;
      doc->bins[kCdTargSlot] = nullptr;
    }
    CdTblFree(&tbl);
    for (JsListObj** l : {&cellList}) JkListDel(l);
    DraftTest::TearDown();
  }
  // A table of rows x cols (kind, heading rows 0) with no lists.
  static JsCdTbl Bare(int kind, int rows, int cols) {
    JsCdTbl t{};
    std::strcpy(t.name, "T1");
    t.kind = kind;
    t.rows = rows;
    t.cols = cols;
    t.at.caption = 3;
    t.at.origin = 4;
    t.at.styleId = 9;
    t.at.layer = -1;
    t.at.scale = 2.0;
    t.at.hMargin = 1.5;
    t.at.vMargin = 0.5;
    t.at.border = JsWireAt{1, 2, 3, 0};
    t.x = 10.0;
    t.y = 20.0;
    return t;
  }
  // The default cells of a grid, each given a text "r,c".
  JsListObj* Cells(int rows, int cols, std::vector<std::string>* texts) {
    JkListDel(&cellList);
    JkListMk(2, static_cast<int>(sizeof(JsCdCell)), rows * cols, 5, 0, &cellList);
    texts->clear();
    for (int i = 0; i < rows * cols; ++i) texts->push_back(std::to_string(i / cols) + "," + std::to_string(i % cols));
    for (int i = 0; i < rows * cols; ++i) {
      JsCdCell c = CdTblDefaultCell();
      c.text = const_cast<char*>((*texts)[static_cast<size_t>(i)].c_str());
      JkListSet(cellList, i, &c);
    }
    return cellList;
  }
  // Cells() whose texts measure: characters 2 high and 2 wide on lines 2
  // apart, margins 1 on each side (a row of one line needs 4, a column of
  // n characters 2 n + 2).
  JsListObj* MeasuredCells(int rows, int cols, std::vector<std::string>* texts) {
    Cells(rows, cols, texts);
    auto* c = static_cast<JsCdCell*>(cellList->data);
    for (int i = 0; i < rows * cols; ++i) Measured(&c[i]);
    return cellList;
  }
  static void Measured(JsCdCell* c) {
    c->textAt.charHeight = 2.0f;
    c->textAt.charAspect = 1.0f;
    c->textAt.lineSpace = 1.0f;
    JkStrCpy(c->textAt.fontName, FnTestFonts::kName, sizeof c->textAt.fontName);
    JkStrCpy(c->textAt.fontName2, FnTestFonts::kName, sizeof c->textAt.fontName2);
    c->hMargin = c->vMargin = 1.0;
  }
  JsObjHandle Make(const JsCdTbl& t, const JsCdTblFmt& f = JsCdTblFmt{}) {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdTableCreate(&t, &f, &h), 0);
    return h;
  }
  JsCdTableRec* T(JsObjHandle h) { return Rec<JsCdTableRec>(h.idx); }
  std::vector<int> Entries(int list) {
    std::vector<int> v;
    int n = 0;
    int* all = nullptr;
    if (list > 0 && OmIdxListGetAll(list, &n, &all) == 0) {
      v.assign(all, all + n);
      JkMemFree(&all);
    }
    return v;
  }
  std::vector<int> Members(int group) {
    std::vector<int> v;
    int n = 0;
    int* all = nullptr;
    if (group > 0 && OmDocGrpList(doc, Bin(), group, &n, &all) == 0) {
      for (int i = 0; i < n; ++i)
        if (OmBinObjClassIdx(Bin(), all[i]) != 15) v.push_back(all[i]);
      JkMemFree(&all);
    }
    return v;
  }

  int CountOfTables() { return CountOfClass(kCdClsTable); }
  // tbl: rows x cols of empty default cells, every row 10 high and every
  // column 20 wide, its top-left corner at (0, 0).
  void Grid(int kind, int rows, int cols, int caption) {
    CdTblFree(&tbl);
    tbl = Bare(kind, rows, cols);
    tbl.at.caption = caption;
    tbl.at.origin = 0;
    tbl.x = tbl.y = 0.0;
    ASSERT_EQ(CdTblListCrt(kCdTblCells, &tbl), 0);
    Sizes(&tbl.rowHgts, rows, 10.0);
    Sizes(&tbl.colWids, cols, 20.0);
  }
  static void Sizes(JsListObj** l, int n, double v) {
    JkListDel(l);
    JkListMk(2, 8, n, 5, 0, l);
    for (int i = 0; i < n; ++i) JkListSet(*l, i, &v);
  }
  JsCdCell& C(int r, int c) { return static_cast<JsCdCell*>(tbl.cells->data)[r * tbl.cols + c]; }
  // The bin made the target sheet's (slot 4, where tables are drawn and
  // their texts laid out), with a stand-in target object.
  void SheetTarget() {
    std::strcpy(Bin()->name, "sheet1");
    doc->bins[kCdTargSlot] = Bin();
    int32_t word = 0;
    targ.cls = 90;
    targ.handle = {AddRaw(kTargCls, &word, sizeof word), nullptr, 0};
    JgTargObj = &targ;
  }
  static constexpr int kTargCls = 476;  // the class of the target object's stand-in
  JsTargObj targ{};

  FnTestFonts fonts{21};  // the cell texts: a glyph as wide as it is high
  JsCdTbl tbl{};          // freed after each test
  JsListObj* cellList = nullptr;
};
