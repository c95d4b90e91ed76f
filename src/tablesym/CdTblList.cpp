// The working lists of an expanded drawing table and the copy and release
// of one cell record.
#include "tablesym/CdTblList.h"

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "annotobj/CdBrkData.h"

namespace {

// Makes, reads, counts and frees the lists of an expanded table, picked by a kind number, and
// copies and releases single cells. ListOf and ElemSize turn a kind into the table's list pointer
// and record size, and the public functions build on them. A list without elements counts as
// absent throughout: CdTblListCrt replaces it, CdTblListInq fails on it and CdTblListNum falls
// back to the count computed from the table. Cells own their texts, so these must be released
// before a cell list is deleted.
constexpr int kGrowBy = 5;

// Kind 5 gives null as well, because it means balloons when making and sub-tables when reading;
// callers handle it before they use the result.
JsListObj** ListOf(int kind, JsCdTbl* tbl) {
  switch (kind) {
    case kCdTblRowHgts: return &tbl->rowHgts;
    case kCdTblColWids: return &tbl->colWids;
    case kCdTblGrid: return &tbl->grid;
    case kCdTblCells: return &tbl->cells;
    default: return nullptr;
  }
}

int ElemSize(int kind) {
  switch (kind) {
    case kCdTblRowHgts:
    case kCdTblColWids: return static_cast<int>(sizeof(double));
    case kCdTblGrid: return static_cast<int>(sizeof(JsCdTblGrid));
    case kCdTblCells: return static_cast<int>(sizeof(JsCdCell));
    // Reached by CdTblListInq for the sub-tables; the balloon list passes its own element size
    // when it is made.
    default: return static_cast<int>(sizeof(JsCdBrkDesc));
  }
}

bool HasElems(const JsListObj* l) { return l && l->count > 0; }

void FreeText(char** t) {
  if (*t) JkMemFree(t);
}

}  // namespace

JsCdCell CdTblDefaultCell() {
  // The zeroed record has null text pointers, so CdTblCellFree can run on a default cell.
  JsCdCell c{};
  c.objRef = -1;
  c.colFmt = -1;
  c.tblRef = -1;
  c.colSpan = 1;
  c.rowSpan = 1;
  return c;
}

int CdTblCntGet(int kind, const JsCdTbl* tbl) {
  if (!tbl) return 0;
  switch (kind) {
    case kCdTblRowHgts:
    case kCdTblFifth: return tbl->rows;
    case kCdTblColWids: return tbl->cols;
    case kCdTblGrid: {
      if (tbl->rows < 1 || tbl->cols < 1) return 0;
      const int subs = tbl->subTbls ? tbl->subTbls->count : 0;
      // With 5 rows, 4 columns and no sub-tables this is 4 x 6 + 4 = 28; two sub-tables make it 4
      // x 6 + 12 = 36.
      return (tbl->rows - 1) * (2 * tbl->cols - 2) + 4 * (subs + 1);
    }
    case kCdTblCells: return tbl->rows < 1 || tbl->cols < 1 ? 0 : tbl->rows * tbl->cols;
    default: return 0;
  }
}

int CdTblListCrt(int kind, JsCdTbl* tbl) {
  constexpr const char* kOp = "CdTblListCrt";
  if (!tbl) return DbErrLog(kDbErrNullArg, kOp);
  if (kind == kCdTblFifth) {
    if (HasElems(tbl->balloons)) return 0;
    JsListObj* made = nullptr;
    const int cap = tbl->rows > 0 ? tbl->rows : 0;
    // The rows are passed as capacity only; the count stays 0 until balloons are added.
    if (JkListMk(2, static_cast<int>(sizeof(int32_t)), cap, kGrowBy, 0, &made) != 0) return 1;
    JkListDel(&tbl->balloons);
    tbl->balloons = made;
    return 0;
  }
  JsListObj** slot = ListOf(kind, tbl);
  if (!slot) return 0;
  if (HasElems(*slot)) return 0;
  const int count = CdTblCntGet(kind, tbl);
  JsListObj* made = nullptr;
  if (JkListMk(2, ElemSize(kind), count, kGrowBy, 0, &made) != 0) return 1;
  int st = 0;
  // A table without rows or columns gets an empty list, which a later call makes anew.
  if (count > 0) {
    if (kind == kCdTblCells) {
      const JsCdCell def = CdTblDefaultCell();
      st = JkListFill(made, &def, count);
    } else if (kind == kCdTblGrid) {
      st = JkListFill(made, nullptr, count);
    } else {
      const double zero = 0.0;
      st = JkListFill(made, &zero, count);
    }
  }
  if (st != 0) {
    JkListDel(&made);
    return 1;
  }
  // The old list goes only once the new one is filled, so a failure leaves the table unchanged. It
  // has no elements here, so no cell texts are lost with it.
  JkListDel(slot);
  *slot = made;
  return 0;
}

int CdTblListInq(int kind, int index, JsCdTbl* tbl, void** out) {
  constexpr const char* kOp = "CdTblListInq";
  if (!out) return DbErrLog(kDbErrNullArg, kOp);
  *out = nullptr;
  // This range check has to come before ListOf, whose null for an unknown kind would be
  // dereferenced below.
  if (kind < kCdTblRowHgts || kind > kCdTblFifth) return 0;
  if (!tbl) return DbErrLog(kDbErrNullArg, kOp);
  JsListObj* l = kind == kCdTblFifth ? tbl->subTbls : *ListOf(kind, tbl);
  if (!HasElems(l)) return 1;
  // The caller casts the address to the kind's record type, so a list of another record size is
  // refused.
  if (l->elemSize != ElemSize(kind)) return JkListSizeError();
  if (index < 0) return JkListGetArray(l, out) != 0 ? 1 : 0;
  return JkListGetPtr(l, index, out) != 0 ? 1 : 0;
}

int CdTblListNum(int kind, const JsCdTbl* tbl) {
  if (!tbl || kind < kCdTblRowHgts || kind > kCdTblCells) return 0;
  const JsListObj* l = *ListOf(kind, const_cast<JsCdTbl*>(tbl));
  // A cell list can hold more than rows x columns, since copies of heading cells are appended to
  // it.
  return HasElems(l) ? l->count : CdTblCntGet(kind, tbl);
}

void CdTblCellFree(JsCdCell* cell) {
  if (!cell) return;
  FreeText(&cell->text);
  FreeText(&cell->dispText);
  FreeText(&cell->link.text1);
  FreeText(&cell->link.text2);
}

void CdTblFree(JsCdTbl* tbl) {
  if (!tbl) return;
  for (JsListObj** l : {&tbl->colWids, &tbl->rowHgts, &tbl->grid, &tbl->balloons, &tbl->subTbls, &tbl->flagged})
    JkListDel(l);
  // The cells are released one by one before their list is deleted, and only if the records have
  // the expected size.
  if (tbl->cells && tbl->cells->elemSize == static_cast<int>(sizeof(JsCdCell)) && tbl->cells->data) {
    auto* cells = static_cast<JsCdCell*>(tbl->cells->data);
    for (int i = 0; i < tbl->cells->count; ++i) CdTblCellFree(&cells[i]);
  }
  JkListDel(&tbl->cells);
  // With zero counts the cell queries find every row and column out of range.
  tbl->rows = 0;
  tbl->cols = 0;
}

// The copy is built in a local record and handed over at the end, so a failure never leaves a
// half-filled target. target has to be a different record that owns no texts, because it is
// cleared without releasing them.
int CdTblCellCopy(const JsCdCell* source, JsCdCell* target) {
  constexpr const char* kOp = "CdTblCellCopy";
  if (!source || !target) return DbErrLog(kDbErrNullArg, kOp);
  JsCdCell t{};
  t.type = source->type;
  t.numFormat = source->numFormat;
  t.precision = source->precision;
  t.zeroSupp = source->zeroSupp;
  t.covered = source->covered;
  t.flags = source->flags;
  t.objRef = source->objRef;
  t.colFmt = source->colFmt;
  t.tblRef = source->tblRef;
  t.colSpan = source->colSpan;
  t.rowSpan = source->rowSpan;
  t.textWidth = source->textWidth;
  t.textHeight = source->textHeight;
  t.hMargin = source->hMargin;
  t.vMargin = source->vMargin;
  t.textX = source->textX;
  t.textY = source->textY;
  t.border = source->border;
  for (int k = 0; k < 4; ++k) t.sides[k] = source->sides[k];
  t.textAt = source->textAt;
  t.dimRef = -1;
  *target = JsCdCell{};
  // An empty text becomes null in the copy. Nothing is owned yet when this first duplication
  // fails, while the next one has to free the text made here.
  if (source->text && *source->text && !(t.text = JkStrDup(source->text))) return 1;
  if (source->dispText && *source->dispText && !(t.dispText = JkStrDup(source->dispText))) {
    CdTblCellFree(&t);
    return 1;
  }
  *target = t;
  return 0;
}
