// The drawing table object (class 144): creation, reading and writing back
// a whole table, cleaning it, its cells and sizes, and the walks over its
// references and break data.
#include "tablesym/CdTable.h"

#include <cstring>
#include <vector>

#include "access/CdAccessState.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "display/CdDraw.h"
#include "display/CdObjDisp.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "annotobj/CdBrkData.h"
#include "pick/CdLayer.h"
#include "pick/CdLyrFind.h"
#include "tablesym/CdTableGrp.h"
#include "tablesym/CdTableInt.h"
#include "tablesym/CdTblList.h"

using namespace Halvern::Tarvo::Db::TableSym;

namespace {

using R = JsCdTableRec;
// Passed as the record size in the add head of CdTableCreate, so it follows any change to
// JsCdTableRec.
constexpr int kSize = static_cast<int>(sizeof(R));
// Row, column and heading counts are stored in 16-bit unsigned fields; 65536 would be stored as 0.
constexpr int kCountMax = 65535;
constexpr int kVarFlagged = 316;   // a table reference's flag
constexpr int kFlaggedReport = 2;  // format word 27 of a bill of materials that reports them

// Runs in CdTableCreate and CdTableSet before anything is made or changed, because the casts to
// uint16_t would hide a bad count: -1 would be stored as 65535.
bool CountsFit(const JsCdTbl& t) {
  for (int v : {t.rows, t.cols, t.headRows}) {
    if (v < 0 || v > kCountMax) return false;
  }
  return true;
}

// The layer of a new table: its attributes' when that names a layer of
// the target, else the active one.
uint8_t NewLayer(int layer) {
  // A negative layer skips the lookup and goes straight to the active layer. A layer of 0 or more
  // must both be found without error and have a positive object index, otherwise the active layer
  // is used too.
  if (layer >= 0) {
    JsObjHandle found{-1, nullptr, 0};
    if (CdLyrGetById(layer, &found) == 0 && found.idx > 0) return static_cast<uint8_t>(layer);
  }
  return static_cast<uint8_t>(CdLayerActiveGet());
}

// The table-level attributes of a JsCdTblAt into the record.
void AtToRec(const JsCdTblAt& at, R* r) {
  // Scale and margins are narrowed from double to float, so a later read can differ in the last
  // digits. The layer is not copied here, since CdTableCreate has to check it through NewLayer
  // first.
  r->caption = static_cast<uint8_t>(at.caption);
  r->origin = static_cast<uint8_t>(at.origin);
  r->orientation = at.orientation;
  r->styleId = at.styleId;
  r->scale = static_cast<float>(at.scale);
  r->hMargin = static_cast<float>(at.hMargin);
  r->vMargin = static_cast<float>(at.vMargin);
  r->border = at.border;
  r->hGrid = at.hGrid;
  r->vGrid = at.vGrid;
}

// Objects made for a table whose record is not added yet: deleted again
// when the creation fails before the record exists.
struct Made {
  // Object indices in order of creation.
  std::vector<int> objects;
  void Add(int index) {
    // Fields that got no object hold -1 or 0, so a caller can note a field without first checking
    // whether its creation worked.
    if (index > 0) objects.push_back(index);
  }
  void Drop() {
    // Deletes the newest first, so lists go before the texts and sizes made ahead of them. Results
    // are ignored, as the caller already reports a failure, and the cleared vector makes a second
    // call do nothing.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) OmDocNetDelIdx(JgOm, ActiveBin(), *it);
    objects.clear();
  }
};

// A null text is no error: the field stays -1 and the result is 0. The new string is noted in
// made, because no table record refers to it yet.
int MakeText(const char* text, int* field, Made* made) {
  *field = -1;
  if (!text) return 0;
  if (OmStringCreate(text, kCdClsTable, field) != 0) return 1;
  made->Add(*field);
  return 0;
}

// The cells of tbl as new cell objects appended to the list object; a
// cell whose column-format reference is 0 takes the format of its column
// (colFmts[k - 1] for column k) when there is one.
int MakeCells(const JsCdTbl& tbl, int list, const std::vector<int>& colFmts) {
  const JsListObj* l = tbl.cells;
  if (!l || l->count == 0) return 0;
  // The data is read as an array of JsCdCell below, so a list with another element size must be
  // refused before the cast.
  if (l->elemSize != static_cast<int>(sizeof(JsCdCell))) return JkListSizeError();
  const auto* cells = static_cast<const JsCdCell*>(l->data);
  // The cells of the grid only: the copies an evaluation appends past rows
  // x columns (the repeated heading cells of further sub-tables) are not
  // the table's.
  const long grid = static_cast<long>(tbl.rows) * tbl.cols;
  // With 3 rows and 2 columns the grid is 6, so a list of 8 cells gives 6 objects. A shorter list,
  // or a grid of 0, takes the whole list.
  const int n = grid > 0 && grid < l->count ? static_cast<int>(grid) : l->count;
  for (int i = 0; i < n; ++i) {
    // Works on a copy, as the column format may be filled in and the caller's table is const.
    JsCdCell c = cells[i];
    if (!colFmts.empty() && c.colFmt == 0 && tbl.cols > 0) {
      // Cells lie row by row, so the remainder is the column. With 3 columns, cell 4 is in column
      // 1 and takes colFmts[0]. Column 0 has no format of its own and keeps 0, and so does a
      // column beyond the last format.
      const int k = i % tbl.cols;
      if (k > 0 && static_cast<size_t>(k - 1) < colFmts.size()) c.colFmt = colFmts[static_cast<size_t>(k - 1)];
    }
    int cell = -1;
    if (CdCellCreate(&c, &cell) != 0) return 1;
    if (OmIdxListAdd(list, cell, 0) != 0) {
      // Until the list holds the cell, nothing refers to it, so it is deleted here. Cells added
      // earlier stay in the list.
      OmDocNetDelIdx(JgOm, ActiveBin(), cell);
      return 1;
    }
  }
  return 0;
}

// The sub-tables of tbl as new break-data objects of the table.
int MakeBreaks(const JsCdTbl& tbl, JsObjHandle* table, int list) {
  const JsListObj* l = tbl.subTbls;
  if (!l || l->count == 0) return 0;
  if (l->elemSize != static_cast<int>(sizeof(JsCdBrkDesc))) return JkListSizeError();
  const auto* subs = static_cast<const JsCdBrkDesc*>(l->data);
  for (int i = 0; i < l->count; ++i) {
    JsObjHandle brk{-1, nullptr, 0};
    if (CdBrkDataCreate(&subs[i], &brk) != 0) return 1;
    // A sub-table needs both its parent link and its list entry. If either fails, the object is
    // deleted so that it does not stay half attached; the ones before it remain.
    if (CdObjSetPar(&brk, table) != 0 || OmIdxListAdd(list, brk.idx, 0) != 0) {
      OmDocNetDelIdx(JgOm, ActiveBin(), brk.idx);
      return 1;
    }
  }
  return 0;
}

bool HasElems(const JsListObj* l) { return l && l->count > 0; }

// Appends the entries of an index list to an int list.
int AppendEntries(int list, JsListObj* out) {
  std::vector<int> e;
  if (ListEntries(list, &e) != 0) return 1;
  for (int v : e) {
    if (JkListSet(out, out->count, &v) != 0) return 1;
  }
  return 0;
}

// Needs the rows and columns of out to be set already, as CdTableGet does, because the expected
// cell count is taken from them.
int ReadCells(const R& r, JsCdTbl* out) {
  if (r.cells < 1) {
    // A missing cell list is an error only if the table has a grid. With no rows or no columns an
    // empty cell list is made and the read succeeds.
    if (out->rows > 0 && out->cols > 0) return DbErrLog(kCdTableErrNoCells, "");
    return CdTblListCrt(kCdTblCells, out);
  }
  std::vector<int> cells;
  if (ListEntries(r.cells, &cells) != 0) return 1;
  const int n = CdTblCntGet(kCdTblCells, out);
  // The cells are placed by position, so a list that is too short or too long would shift them or
  // leave gaps; it is refused before the output list is made.
  if (static_cast<int>(cells.size()) != n)
    return DbErrLog(kDbErrBadArg, "CdTableGet: the cell list does not hold rows x columns cells");
  if (CdTblListCrt(kCdTblCells, out) != 0) return 1;
  auto* dst = static_cast<JsCdCell*>(out->cells->data);
  for (int i = 0; i < n; ++i) {
    JsObjHandle ch{cells[static_cast<size_t>(i)], nullptr, 0};
    JsCdCell c{};
    // One unreadable cell does not fail the whole table: what was partly read is freed, and
    // CdCellAtGet fills the entry instead, its result unchecked.
    if (CdCellGet(&ch, &c) == 0) {
      dst[i] = c;
    } else {
      CdTblCellFree(&c);
      CdCellAtGet(&ch, &dst[i]);
    }
  }
  return 0;
}

int ReadMore(const R& r, JsCdTbl* out) {
  if (r.rowHgts > 0 && RealsRead(r.rowHgts, &out->rowHgts) != 0) return 1;
  if (r.colWids > 0 && RealsRead(r.colWids, &out->colWids) != 0) return 1;
  // Made even when the table has no balloon list, so a mode 2 read gives a list that may be empty.
  // The sub-table list, in contrast, stays null when there are no sub-tables.
  if (JkListMk(2, static_cast<int>(sizeof(int32_t)), out->rows > 0 ? out->rows : 1, 5, 0, &out->balloons) != 0)
    return 1;
  if (r.balloons > 0 && AppendEntries(r.balloons, out->balloons) != 0) return 1;
  std::vector<int> brks;
  if (ListEntries(r.brkData, &brks) != 0) return 1;
  if (!brks.empty()) {
    if (JkListMk(2, static_cast<int>(sizeof(JsCdBrkDesc)), static_cast<int>(brks.size()), 5, 0, &out->subTbls) != 0)
      return 1;
    for (int b : brks) {
      JsObjHandle bh{b, nullptr, 0};
      JsCdBrkDesc d{};
      if (CdBrkDataGet(&bh, &d) != 0 || JkListSet(out->subTbls, out->subTbls->count, &d) != 0) return 1;
    }
  }
  // Collects the indices of the references whose flag is set, not the flag values.
  if (r.kind == kCdTableBom && r.fmt27 == kFlaggedReport) {
    std::vector<int> refs;
    if (GroupMembers(r.refs, &refs) != 0) return 1;
    if (JkListMk(2, static_cast<int>(sizeof(int32_t)), 1, 5, 0, &out->flagged) != 0) return 1;
    for (int ref : refs) {
      uint8_t flag = 0;
      JsObjHandle rh{ref, nullptr, 0};
      // A reference whose variable cannot be read counts as not flagged. Only a failed store ends
      // the read with 1.
      if (CdObjVarGet(&rh, kVarFlagged, &flag) == 0 && flag != 0 &&
          JkListSet(out->flagged, out->flagged->count, &ref) != 0)
        return 1;
    }
  }
  return 0;
}

// The objects CdTableSet writes from tbl: sizes, cells and sub-tables as
// new objects into their fields.
int SetObjects(JsObjHandle* h, const JsCdTbl& tbl) {
  // After each creation the handle is refreshed and the record looked up again, so no index is
  // written through a pointer taken before the creation. The fields are overwritten without
  // deleting the objects they named; CdTableClean is the function that deletes those.
  int idx = -1;
  if (HasElems(tbl.rowHgts)) {
    if (RealsMake(tbl.rowHgts, &idx) != 0 || OmUpdHandle(h) != 0) return 1;
    TableRec(h)->rowHgts = idx;
  }
  if (HasElems(tbl.colWids)) {
    if (RealsMake(tbl.colWids, &idx) != 0 || OmUpdHandle(h) != 0) return 1;
    TableRec(h)->colWids = idx;
  }
  // Tests only the pointer, so an empty cell list still gives the table a new, empty list object,
  // whereas empty size and sub-table lists leave their fields alone.
  if (tbl.cells) {
    if (OmIdxListCreate(0, 0, &idx) != 0 || OmUpdHandle(h) != 0) return 1;
    TableRec(h)->cells = idx;
    // No column formats are passed, so a cell with format 0 keeps it; only CdTableCreate fills
    // formats in.
    if (MakeCells(tbl, idx, {}) != 0) return 1;
  }
  if (HasElems(tbl.subTbls)) {
    if (OmIdxListCreate(0, 0, &idx) != 0 || OmUpdHandle(h) != 0) return 1;
    TableRec(h)->brkData = idx;
    if (MakeBreaks(tbl, h, idx) != 0) return 1;
  }
  return 0;
}

// All members get the same message, so what one receiver writes into it is there for the next. The
// first non-zero status ends the walk and is returned; an empty set gives 0.
int SendEach(const std::vector<int>& members, JsObjMsg* msg) {
  for (int m : members) {
    if (const int st = OmDocObjMsgIdx(JgOm, ActiveBin(), m, msg); st != 0) return st;
  }
  return 0;
}

}  // namespace

// CdTableCreate hands its column formats down to the cells for these kinds only.
bool CdTableKindTyped(int kind) {
  return kind == kCdTableBom || kind == kCdTableHole || kind == kCdTableEdm || kind == kCdTableWeldBom ||
         kind == kCdTableWeld;
}

// Works in two phases. Until OmDocObjAdd succeeds, each new object is noted in made and deleted on
// failure, with out left at -1. After that, a failure returns 1 but leaves the table in place with
// out naming it, so the caller must look at out as well as the status.
int CdTableCreate(const JsCdTbl* tbl, const JsCdTblFmt* fmt, JsObjHandle* out) {
  constexpr const char* kOp = "CdTableCreate";
  if (!tbl || !fmt || !out) return DbErrLog(kDbErrNullArg, kOp);
  if (!CountsFit(*tbl)) return DbErrLog(kDbErrBadArg, "CdTableCreate: rows, columns or heading rows");
  *out = JsObjHandle{-1, nullptr, 0};
  Made made;
  try {
    R r{};
    std::memcpy(r.name, tbl->name, sizeof r.name);
    // The whole name field is copied, so a name without a terminator is cut at its last byte.
    r.name[sizeof r.name - 1] = '\0';
    r.kind = static_cast<uint8_t>(tbl->kind);
    r.sizeState = static_cast<uint8_t>(tbl->sizeState);
    AtToRec(tbl->at, &r);
    FmtToRec(*fmt, &r);
    // Below 0 means not displayed: CdTableClean erases the display only from 0 upwards.
    r.dispState = -1;
    r.inserted = 0;
    r.layer = NewLayer(tbl->at.layer);
    r.rows = static_cast<uint16_t>(tbl->rows);
    r.cols = static_cast<uint16_t>(tbl->cols);
    r.headRows = static_cast<uint16_t>(tbl->headRows);
    r.flagWord = tbl->flag ? 1 : 0;
    r.width = static_cast<float>(tbl->width);
    r.height = static_cast<float>(tbl->height);
    r.x = tbl->x;
    r.y = tbl->y;
    r.version = JgCadVersion;
    if (tbl->kind == kCdTableBom && fmt->showShell) r.flags |= kCdTableShowShell;
    // -1 marks a field without an object. The later tests look for values above 0, so a field
    // whose step is skipped reads as absent.
    for (int32_t* f :
         {&r.rowHgts, &r.colWids, &r.cells, &r.anchor, &r.oldAttr, &r.refs, &r.balloons, &r.colFmts, &r.text1, &r.text2,
          &r.var161, &r.hilite, &r.holeDims, &r.viewRefs, &r.bomRefs, &r.grpText, &r.text3})
      *f = -1;
    // Starts at 0 rather than -1; the test above 0 further down treats both as no sub-tables.
    r.brkData = 0;
    // Texts, sizes, lists, the grouping text and the anchors.
    if (MakeText(fmt->text1, &r.text1, &made) != 0 || MakeText(fmt->text2, &r.text2, &made) != 0 ||
        MakeText(fmt->text3, &r.text3, &made) != 0) {
      made.Drop();
      return 1;
    }
    bool ok = true;
    // Each step runs while the ones before it went through; what it made
    // is noted for the clean-up.
    auto step = [&](int st, const int32_t* field) {
      // The field comes as a pointer because C++ does not fix the order in which arguments are
      // evaluated: passed by value, it could be read before the creation call fills it. It is
      // noted before the status is judged, so an index left by a failed call is cleaned up too.
      made.Add(*field);
      ok = st == 0;
    };
    if (ok && HasElems(tbl->rowHgts)) step(RealsMake(tbl->rowHgts, &r.rowHgts), &r.rowHgts);
    if (ok && HasElems(tbl->colWids)) step(RealsMake(tbl->colWids, &r.colWids), &r.colWids);
    if (ok && tbl->cells) step(OmIdxListCreate(0, 0, &r.cells), &r.cells);
    if (ok && tbl->rows != 0) step(OmIdxListCreate(0, 0, &r.balloons), &r.balloons);
    if (ok && tbl->rows != 0 && tbl->kind == kCdTableHole) step(OmIdxListCreate(0, 0, &r.holeDims), &r.holeDims);
    if (ok && HasElems(tbl->subTbls)) step(OmIdxListCreate(0, 0, &r.brkData), &r.brkData);
    if (ok && tbl->kind == kCdTableBom) step(CdTableGrpTextWrite(fmt, &r.grpText), &r.grpText);
    if (ok) step(OmDocNullCreate(JgOm, ActiveBin(), 0, 0, &r.anchor), &r.anchor);
    if (ok) step(OmDocNullCreate(JgOm, ActiveBin(), 0, 0, &r.hilite), &r.hilite);
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kSize;
    head.classWord = OmClassWord(kCdClsTable, kCdTableRevision);
    JsObjHandle table{-1, nullptr, 0};
    // The test of ok comes first, so no record is added once a step has failed.
    if (!ok || OmDocObjAdd(JgOm, ActiveBin(), &head, &table) != 0) {
      made.Drop();
      return 1;
    }
    *out = table;
    // From here what is made belongs to the table.
    std::vector<int> formats;
    // When every row is a heading row, as with 2 heading rows of 2, nothing is remembered and the
    // cells keep format 0. The formats themselves are still created and grouped under the table.
    const bool remember = CdTableKindTyped(tbl->kind) && tbl->headRows < tbl->rows;
    for (int k = 0; fmt->colFmts && k < fmt->colFmtCount; ++k) {
      int idx = -1;
      if (CdColfmtCreate(&fmt->colFmts[k], &idx) != 0) return 1;
      JsObjHandle fh{idx, nullptr, 0};
      // The group call gets the address of a field inside the record, so the handle is refreshed
      // just before that address is taken.
      if (OmUpdHandle(&table) != 0 || OmDocGrpAddTo(JgOm, ActiveBin(), &table, &fh, &TableRec(&table)->colFmts) != 0)
        return 1;
      if (remember) formats.push_back(idx);
    }
    if (OmUpdHandle(&table) != 0) return 1;
    // A copy, because creating cells and sub-tables follows and the list indices are still needed
    // in between.
    const R now = *TableRec(&table);
    if (now.cells > 0 && MakeCells(*tbl, now.cells, formats) != 0) return 1;
    if (now.brkData > 0 && MakeBreaks(*tbl, &table, now.brkData) != 0) return 1;
    // The handle given out earlier predates the cells and sub-tables, so it is refreshed and
    // handed out again.
    if (OmUpdHandle(&table) != 0) return 1;
    *out = table;
    return 0;
  } catch (...) {
    // The index tells the phases apart: below 1 no table exists yet and the noted objects must go;
    // otherwise they belong to the table and must stay.
    if (out->idx < 1) made.Drop();
    return DbErrCaught(kOp);
  }
}

// Mode 0 reads the record's own values, any other mode adds the cells, and mode 2 also adds sizes,
// balloons, sub-tables and flagged references. On success the lists belong to the caller, who
// releases them with CdTblFree.
int CdTableGet(int mode, JsObjHandle* h, JsCdTbl* out) {
  constexpr const char* kOp = "CdTableGet";
  if (!h || !out) return DbErrLog(kDbErrNullArg, kOp);
  *out = JsCdTbl{};
  if (!IsTable(h, true)) return 1;
  try {
    const R r = *TableRec(h);
    std::memcpy(out->name, r.name, sizeof out->name);
    out->name[sizeof out->name - 1] = '\0';
    if (CdTableAtGet(h, &out->at) != 0) return 1;
    out->kind = r.kind;
    out->flag = r.flagWord == 1 ? 1 : 0;
    out->rows = r.rows;
    out->cols = r.cols;
    out->headRows = r.headRows;
    out->sizeState = r.sizeState;
    out->insert = r.inserted;
    out->width = r.width;
    out->height = r.height;
    out->x = r.x;
    out->y = r.y;
    out->layer = r.layer;
    int st = 0;
    if (mode != 0) st = ReadCells(r, out);
    if (st == 0 && mode == 2) st = ReadMore(r, out);
    if (st != 0) {
      // Lists read before the failure are freed and the struct is then reset, so the caller holds
      // no pointers to freed lists.
      CdTblFree(out);
      *out = JsCdTbl{};
    }
    return st;
  } catch (...) {
    CdTblFree(out);
    *out = JsCdTbl{};
    return DbErrCaught(kOp);
  }
}

// Writes attributes, counts, sizes, cells and sub-tables, but not the name or kind in tbl. The
// steps are not undone on failure, so a result of 1 can leave the table partly updated.
int CdTableSet(JsObjHandle* h, const JsCdTbl* tbl) {
  constexpr const char* kOp = "CdTableSet";
  if (!h || !tbl) return DbErrLog(kDbErrNullArg, kOp);
  if (!CountsFit(*tbl)) return DbErrLog(kDbErrBadArg, "CdTableSet: rows, columns or heading rows");
  try {
    if (!TouchTable(h)) return 1;
    if (CdTableAtSet(h, &tbl->at, 1) != 0 || OmUpdHandle(h) != 0) return 1;
    R* r = TableRec(h);
    r->rows = static_cast<uint16_t>(tbl->rows);
    r->cols = static_cast<uint16_t>(tbl->cols);
    r->headRows = static_cast<uint16_t>(tbl->headRows);
    r->flagWord = tbl->flag ? 1 : 0;
    r->sizeState = static_cast<uint8_t>(tbl->sizeState);
    // Width and height are replaced only where the record already has one: 80 becomes 120, but a
    // stored 0 stays 0 whatever tbl says.
    if (r->width > 1e-12f) r->width = static_cast<float>(tbl->width);
    if (r->height > 1e-12f) r->height = static_cast<float>(tbl->height);
    // Without insert the position and display state stay as they are; an inserted table is not
    // turned back into one that is not.
    if (tbl->insert) {
      r->dispState = 0;
      r->inserted = 1;
      r->x = tbl->x;
      r->y = tbl->y;
    }
    // Creates objects, so r must not be used after this call.
    if (SetObjects(h, *tbl) != 0) return 1;
    return CdObjZeroDisp(h);
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdTableClean(JsObjHandle* h, int balloonsToo) {
  constexpr const char* kOp = "CdTableClean";
  if (!h) return DbErrLog(kDbErrNullArg, kOp);
  try {
    if (!IsTable(h, true)) return 1;
    // The display is erased first, while the table still has its contents.
    if (TableRec(h)->dispState >= 0 && CdErase(h) != 0) return 1;
    if (!TouchTable(h)) return 1;
    // The deletions work on this copy, and the fields are written back afterwards.
    R r = *TableRec(h);
    int st = 0;
    for (int32_t* f : {&r.rowHgts, &r.colWids}) {
      if (st == 0) st = OmDocNetDelIdx(JgOm, ActiveBin(), f, 0);
    }
    if (st == 0) st = ListDelete(&r.cells);
    for (int32_t* f : {&r.text1, &r.text2}) {
      if (st == 0) st = OmDocNetDelIdx(JgOm, ActiveBin(), f, 0);
    }
    if (st == 0) st = ListDelete(&r.brkData);
    if (st == 0) st = OmDocNetDelIdx(JgOm, ActiveBin(), &r.text3, 0);
    // Runs even when a deletion failed, so that the record takes over the fields of what was
    // already deleted. The failure is returned only after that.
    if (OmUpdHandle(h) != 0) return 1;
    R* w = TableRec(h);
    w->rowHgts = r.rowHgts;
    w->colWids = r.colWids;
    w->cells = r.cells;
    w->text1 = r.text1;
    w->text2 = r.text2;
    w->brkData = r.brkData;
    w->text3 = r.text3;
    if (st != 0) return st;
    if (CdObjZeroDisp(h) != 0) return 1;
    // Empties the balloon list but keeps the list object, so the table's field stays valid.
    if (balloonsToo && r.balloons > 0) return OmIdxListRemAll(r.balloons);
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdTableCellGet(JsObjHandle* h, int row, int col, JsObjHandle* cell) {
  constexpr const char* kOp = "CdTableCellGet";
  if (!h || !cell) return DbErrLog(kDbErrNullArg, kOp);
  *cell = JsObjHandle{-1, nullptr, 0};
  if (!IsTable(h, true)) return 1;
  try {
    const R r = *TableRec(h);
    if (r.cells < 0) return DbErrLog(kCdTableErrNoCells, "");
    if (row < 0 || row >= r.rows || col < 0 || col >= r.cols) return DbErrLog(kDbErrBadArg, "CdTableCellGet: position");
    JsObjHandle list{r.cells, nullptr, 0};
    int count = 0;
    if (OmBinIdxListCount(ActiveBin(), &list, &count) != 0) return 1;
    // Row and column count from 0 and the list from 1. With 4 columns, row 2 and column 1 give 9,
    // which is fetched as entry 10.
    const int at = row * r.cols + col;
    if (at >= count) return DbErrLog(kDbErrBadArg, "CdTableCellGet: the cell list is short");
    int idx = -1;
    if (OmBinIdxListGet(ActiveBin(), &list, at + 1, &idx) != 0) return 1;
    // Only the index is filled in; the handle's pointer stays null.
    cell->idx = idx;
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdTableRCSizeSet(JsObjHandle* h, int which, JsListObj* sizes) {
  constexpr const char* kOp = "CdTableRCSizeSet";
  if (!h) return DbErrLog(kDbErrNullArg, kOp);
  // Any other value is accepted and does nothing, even with null sizes, because this test comes
  // before the one on sizes. 1 selects the row heights, 2 the column widths.
  if (which != 1 && which != 2) return 0;
  if (!sizes) return DbErrLog(kDbErrNullArg, kOp);
  try {
    if (!TouchTable(h)) return 1;
    int made = -1;
    // The new array is made before the old one is deleted, so a failure here leaves the table with
    // its former sizes.
    if (RealsMake(sizes, &made) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    // A local copy, so the deletion call does not change the record's field itself.
    int old = which == 1 ? TableRec(h)->rowHgts : TableRec(h)->colWids;
    if (old > 0 && OmDocNetDelIdx(JgOm, ActiveBin(), &old, 0) != 0) {
      // The old array stays in force; the new one goes again.
      OmDocNetDelIdx(JgOm, ActiveBin(), made);
      return 1;
    }
    if (OmUpdHandle(h) != 0) return 1;
    (which == 1 ? TableRec(h)->rowHgts : TableRec(h)->colWids) = made;
    return CdObjZeroDisp(h);
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdTableIsInsert(JsObjHandle* h) {
  if (!IsTable(h, false)) return 0;
  R* r = TableRec(h);
  // This query can change the table: display state 0 with no inserted mark means it has been
  // placed, and the mark is stored in the record, not just returned.
  if (r->dispState == 0 && r->inserted == 0) r->inserted = 1;
  return r->inserted;
}

int CdTableIsShowShell(JsObjHandle* h) {
  if (!IsTable(h, false)) return 0;
  // CdTableCreate sets this bit for a bill of materials only, so a new table of another kind gives
  // 0.
  return (TableRec(h)->flags & kCdTableShowShell) != 0 ? 1 : 0;
}

int CdTableTravPts(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !msg) return DbErrLog(kDbErrNullArg, "CdTableTravPts");
  if (!IsTable(h, true)) return 1;
  std::vector<int> m;
  // The members are collected before the first message goes out, so a receiver that changes the
  // group does not disturb the walk.
  if (GroupMembers(TableRec(h)->refs, &m) != 0) return 1;
  return SendEach(m, msg);
}

int CdTableTravBrkData(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !msg) return DbErrLog(kDbErrNullArg, "CdTableTravBrkData");
  if (!IsTable(h, true)) return 1;
  std::vector<int> m;
  // Sub-tables are kept in an index list, not a group, hence the different reader; they are
  // visited in list order.
  if (ListEntries(TableRec(h)->brkData, &m) != 0) return 1;
  return SendEach(m, msg);
}

int CdTableTravCompRef(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !msg) return DbErrLog(kDbErrNullArg, "CdTableTravCompRef");
  if (!IsTable(h, true)) return 1;
  std::vector<int> m;
  // Walks the bomRefs group, which is separate from the refs group that CdTableTravPts visits.
  if (GroupMembers(TableRec(h)->bomRefs, &m) != 0) return 1;
  return SendEach(m, msg);
}
