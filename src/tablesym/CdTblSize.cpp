// Row heights and column widths of a drawing table: each cell measured,
// the largest need per row and column, spans, locks and hidden rows and
// columns; and the update of a stored table from them.
#include "annotobj/CdDatDisp.h"
#include "annotobj/CdDimVal.h"
#include "tablesym/CdTblSize.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "access/ActiveSlotScope.h"
#include "access/CdObjLink.h"
#include "access/CdVersion.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkFnDef.h"
#include "core/JkScope.h"
#include "core/JkStr.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "tablesym/CdTableInt.h"
#include "tablesym/CdTblCellText.h"
#include "tablesym/CdTblList.h"
#include "tablesym/CdTblQuery.h"
#include "text/CdTxt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::TableSym;

namespace {

// Measures the texts of an expanded table's cells and turns them into row heights and column
// widths, kept in the table's two size lists. CdTblRCSize makes the full pass: the rows first,
// then the cells that span rows, then the columns from the widths measured on the way, then the
// cells that span columns, and last the totals. CdTblRowHgtCalc and CdTblColWidCalc share Calc,
// which works out one row or column against the stored sizes of the others. CdTblRCSizeUpdate
// expands a stored table, runs the full pass and writes both lists back.
constexpr int kExtentRecord = 15;    // a dimension stream's extent record
constexpr uint8_t kLayoutFrame = 2;  // layout modes that measure nothing
constexpr uint8_t kLayoutSqueeze = 5;
constexpr uint8_t kLayoutWrap = 4;      // wraps to the available width
constexpr uint8_t kWrapUnmeasured = 2;  // a word wrap that measures nothing
constexpr int kWordWrapVersion = 2200;  // documents before it do not wrap
constexpr const char* kMathBox = "[JkMTHBOX]";

using SpanSet = std::set<std::pair<int, int>>;

// The cells of the table as an array of rows x columns; null when the list
// is absent, short or of another element.
JsCdCell* Cells(JsCdTbl* t) {
  const JsListObj* l = t->cells;
  if (!l || !l->data || l->elemSize != static_cast<int>(sizeof(JsCdCell))) return nullptr;
  // The list has to cover rows x cols, because callers index it by row * cols + column without a
  // further check.
  if (t->rows < 1 || t->cols < 1 || l->count < static_cast<long>(t->rows) * t->cols) return nullptr;
  return static_cast<JsCdCell*>(l->data);
}

// A size list of at least n f64 elements (appended 0.0 to a short one).
double* Sizes(JsListObj* l, int n) {
  if (!l || l->elemSize != static_cast<int>(sizeof(double))) return nullptr;
  const double zero = 0.0;
  // Setting the element at index count appends it: a list of 2 sizes asked for 5 gains three
  // entries of 0.0. The data pointer is taken once the growing is done.
  while (l->count < n)
    if (JkListSet(l, l->count, &zero) != 0) return nullptr;
  return static_cast<double*>(l->data);
}

// A negative margin means that the cell has none of its own and the table's applies, while 0 is a
// real margin. Both sides are counted, so a margin of 1.5 gives 3.0.
double VAllow(const JsCdTbl& t, const JsCdCell& c) { return 2.0 * (c.vMargin >= 0.0 ? c.vMargin : t.at.vMargin); }
double HAllow(const JsCdTbl& t, const JsCdCell& c) { return 2.0 * (c.hMargin >= 0.0 ? c.hMargin : t.at.hMargin); }

// Spans below 2 count as the cell alone: SpanEnd(3, 0, 5) is 3, while SpanEnd(3, 4, 5) is cut from
// 6 to 4.
int Span(int s) { return s > 1 ? s : 1; }

// The last row or column a span from first reaches, within the table.
int SpanEnd(int first, int span, int count) { return std::min(first + Span(span) - 1, count - 1); }

// A row's hidden flag is read from its column-0 cell and a column's from its row-0 cell, so cell
// (0, 0) answers for both row 0 and column 0.
bool RowHidden(const JsCdTbl& t, const JsCdCell* cells, int r) {
  return (cells[static_cast<long>(r) * t.cols].flags & kCdCellHidden) != 0;
}
bool ColHidden(const JsCdCell* cells, int c) { return (cells[c].flags & kCdCellHidden) != 0; }

// The further rows (columns) of a span from first, hidden ones counting 0.
double RowsAfter(const JsCdTbl& t, const JsCdCell* cells, const double* h, int first, int span) {
  // The first row is left out, as its size is what the callers work out. Heights 5, 8, 6, 7 with
  // first 0 and span 3 give 8 + 6 = 14, or 6 when row 1 is hidden.
  double sum = 0.0;
  for (int r = first + 1; r <= SpanEnd(first, span, t.rows); ++r)
    if (!RowHidden(t, cells, r)) sum += h[r];
  return sum;
}
double ColsAfter(const JsCdTbl& t, const JsCdCell* cells, const double* w, int first, int span) {
  double sum = 0.0;
  for (int c = first + 1; c <= SpanEnd(first, span, t.cols); ++c)
    if (!ColHidden(cells, c)) sum += w[c];
  return sum;
}

// The dimension's display extent, when the cell shows a dimension that has
// one: true with the extent written.
bool DimExtent(JsCdCell* cell, int* status) {
  *status = 0;
  JsObjHandle dh, cop;
  // A result below 0 sends the caller on to measure the cell's text; one above 0 returns true with
  // status 1, so the caller stops with a failure.
  const int found = CellDimDisp(*cell, &dh, &cop);
  if (found < 0) return false;
  if (found > 0) {
    *status = 1;
    return true;
  }
  if (!cop.obj || !cop.obj->record || cop.obj->size < static_cast<int>(4 * sizeof(float))) return false;
  const auto* v = static_cast<const float*>(cop.obj->record);
  // Written as a negated >=, the first test also turns away a NaN. The size check above covers the
  // four floats read here.
  if (!(v[0] >= 2.0f) || v[1] != static_cast<float>(kExtentRecord)) return false;
  cell->textWidth = v[2];
  cell->textHeight = v[3];
  return true;
}

// The need of the cell in its row (vertical) or column, less what the
// further rows or columns of its span give.
double RowNeed(const JsCdTbl& t, const JsCdCell* cells, const double* h, int r, const JsCdCell& c) {
  // A text 30 high with margins of 1, spanning rows of 10, 8 and 9, needs 30 + 2 - 17 = 15 from
  // its first row. The result is negative when the further rows suffice, so callers take a maximum
  // or compare it with the stored size.
  return c.textHeight + VAllow(t, c) - RowsAfter(t, cells, h, r, c.rowSpan);
}
double ColNeed(const JsCdTbl& t, const JsCdCell* cells, const double* w, int col, const JsCdCell& c) {
  return c.textWidth + HAllow(t, c) - ColsAfter(t, cells, w, col, c.colSpan);
}

int Measure(JsCdTbl* t, int index, JsCdCell* c, bool unwrapped) {
  if (!unwrapped || c->textAt.wordWrap != kWrapUnmeasured) return CdTblCellTextSize(t, index, c);
  // CdTblCellTextSize would give such a text 0 x 0, so the byte is cleared for the call and put
  // back before the status is returned, also after a failure.
  c->textAt.wordWrap = 0;
  const int st = CdTblCellTextSize(t, index, c);
  c->textAt.wordWrap = kWrapUnmeasured;
  return st;
}

void Totals(JsCdTbl* t) {
  // Zeroed first because a failing CdTblWidth or CdTblHeight leaves the cache alone, and totals of
  // the former sizes would otherwise survive.
  t->width = t->height = 0.0;
  CdTblWidth(t);
  CdTblHeight(t);
}

}  // namespace

int CdTblCellTextAtGet(const JsCdCell* cell, JsFnTextAttr* at) {
  if (!cell || !at) return DbErrLog(kDbErrNullArg, "CdTblCellTextAtGet");
  const JsCdTextAt& a = cell->textAt;
  std::memset(at, 0, sizeof *at);
  at->horMode = a.hAlignType;
  at->horAlign = static_cast<uint8_t>(a.hAlign);
  at->verMode = 1;
  at->verAlign = static_cast<uint8_t>(a.vAlign);
  at->arcQuality = a.precision;
  at->boxKind = a.placement;
  at->pitchMode = a.fontType;
  at->bold = a.bold;
  at->lineFlags = a.underline;
  at->italic = a.italic;
  // A cell without a font name takes the default font.
  JkStrCpy(at->font, a.fontName[0] ? a.fontName : JgFnDefName, sizeof at->font);
  JkStrCpy(at->font2, a.fontName2[0] ? a.fontName2 : JgFnDefName, sizeof at->font2);
  at->fitMode = MacQaVersionIsLessThan(kWordWrapVersion) ? 0 : a.wordWrap;
  at->angle = a.txtAngle;
  at->aspect = a.charAspect;
  at->spacing = a.charSpace;
  // A height of 0 or below is raised to 0.0001, so the font layer is not handed a text without
  // height; likewise an expansion below 1e-12 becomes 1.0 further down.
  at->height = std::max(a.charHeight, 0.0001f);
  at->lineSpacing = a.lineSpace;
  at->slant = a.slantAngle;
  at->taper = a.txtExpansion < 1e-12f ? 1.0f : a.txtExpansion;
  at->firstIndent = a.firstIndent;
  at->hangIndent = a.hangIndent;
  at->rightIndent = a.rightIndent;
  at->scale = 1.0f;
  return 0;
}

int CdTblCellTextSize(JsCdTbl* tbl, int index, JsCdCell* cell) {
  constexpr const char* kOp = "CdTblCellTextSize";
  if (!tbl || !cell) return DbErrLog(kDbErrNullArg, kOp);
  int st = 0;
  if (DimExtent(cell, &st)) return st;
  cell->textWidth = cell->textHeight = 0.0;
  // In a kCdTableBom table an empty stored text does not end the measuring; there the display text
  // is made and tested instead.
  if ((!cell->text || !cell->text[0]) && tbl->kind != kCdTableBom) return 0;
  if (!cell->dispText) {
    if (const int s = CdTblCellTextDisp(tbl, index, cell); s != 0) return s;
  }
  if (!cell->dispText || !cell->dispText[0]) return 0;
  JsFnTextAttr at;
  CdTblCellTextAtGet(cell, &at);
  const int cols = tbl->cols > 0 ? tbl->cols : 1;
  const int j = index % cols;
  const JsCdCell* cells = Cells(tbl);
  const JsListObj* wl = tbl->colWids;
  // The width of the cell's column must be present even for a text that does not wrap, so both
  // lists have to be made before a cell is measured, as CdTblRCSize does.
  if (!cells || !wl || !wl->data || wl->elemSize != static_cast<int>(sizeof(double)) || wl->count <= j)
    return DbErrLog(kDbErrBadArg, kOp);
  const auto* w = static_cast<const double*>(wl->data);
  double avail = w[j] - HAllow(*tbl, *cell);
  // A column of 40 with margins of 2 leaves 36; further columns of 30 and 20 in the span raise
  // that to 86.
  if (cell->colSpan > 1 && wl->count >= tbl->cols) avail += ColsAfter(*tbl, cells, w, j, cell->colSpan);
  const uint8_t layout = cell->textAt.placement;
  if (std::strncmp(cell->dispText, kMathBox, std::strlen(kMathBox)) == 0 || layout == kLayoutFrame ||
      layout == kLayoutSqueeze || cell->textAt.wordWrap == kWrapUnmeasured)
    return 0;
  // For the other layouts boxWidth stays at the 0 that CdTblCellTextAtGet put there.
  if (layout == kLayoutWrap) at.boxWidth = static_cast<float>(avail);
  double box[4] = {};
  if (const int s = CdTxtBboxGet(&at, cell->dispText, 3, box); s != 0) return s;
  cell->textWidth = std::fabs(static_cast<float>(box[1]) - static_cast<float>(box[0]));
  cell->textHeight = std::fabs(static_cast<float>(box[3]) - static_cast<float>(box[2]));
  return 0;
}

int CdTblRCSize(JsCdTbl* tbl) {
  constexpr const char* kOp = "CdTblRCSize";
  if (!tbl) return DbErrLog(kDbErrNullArg, kOp);
  if (tbl->rows < 1 || tbl->cols < 1) return DbErrLog(kDbErrBadArg, kOp);
  // The span set allocates, so exceptions are turned into a status here and do not leave the
  // exported function.
  try {
    const bool state0 = tbl->sizeState == 0;
    // Noted before CdTblListCrt runs, since afterwards a list just made could not be told from one
    // the table came with.
    const bool reuseRows = state0 && tbl->rowHgts && tbl->rowHgts->count > 0;
    const bool reuseCols = state0 && tbl->colWids && tbl->colWids->count > 0;
    if (CdTblListCrt(kCdTblRowHgts, tbl) != 0 || CdTblListCrt(kCdTblColWids, tbl) != 0) return 1;
    double* h = Sizes(tbl->rowHgts, tbl->rows);
    double* w = Sizes(tbl->colWids, tbl->cols);
    if (!h || !w) return DbErrLog(kDbErrBadArg, kOp);
    // The lists are in display units here and CdTblWidth converts them, so they must not be
    // compared with measured needs.
    if (tbl->sizeState == 1) {
      Totals(tbl);
      return 0;
    }
    JsCdCell* cells = Cells(tbl);
    if (!cells) return DbErrLog(kDbErrBadArg, kOp);
    const int rows = tbl->rows, cols = tbl->cols;
    auto at = [&](int r, int c) -> JsCdCell& { return cells[static_cast<long>(r) * cols + c]; };
    SpanSet spans;
    for (int i = 0; i < rows; ++i) {
      const bool locked = CdTblRowHgtIsLocked(tbl, i) != 0;
      double need = 0.0;
      for (int j = 0; j < cols; ++j) {
        JsCdCell& c = at(i, j);
        if (c.covered) continue;
        // A cell spanning rows has to wait until the heights of the rows below are known, as its
        // need is what they leave over.
        if (c.rowSpan >= 2) {
          spans.emplace(i, j);
          continue;
        }
        if (const int st = CdTblCellTextSize(tbl, i * cols + j, &c); st != 0) return st;
        need = std::max(need, c.textHeight + VAllow(*tbl, c));
      }
      // A reused height of 10 stays for a need of 8 and becomes 12 for a need of 12, unless the
      // row is locked. A list just made takes the need even for a locked row.
      if (!reuseRows || (!locked && h[i] < need)) h[i] = need;
    }
    for (const auto& [i, j] : spans) {
      JsCdCell& c = at(i, j);
      if (const int st = CdTblCellTextSize(tbl, i * cols + j, &c); st != 0) return st;
      // With rows of 5 and 5 and a spanning cell that needs 16, the first row is raised to 16 - 5
      // = 11.
      const double need = RowNeed(*tbl, cells, h, i, c);
      if (!CdTblRowHgtIsLocked(tbl, i) && h[i] < need) h[i] = need;
    }
    spans.clear();
    for (int j = 0; j < cols; ++j) {
      const bool locked = CdTblColWidIsLocked(tbl, j) != 0;
      double need = 0.0;
      for (int i = 0; i < rows; ++i) {
        // The row pass and the span loop after it have measured the uncovered cells, so textWidth
        // is current and nothing is measured again.
        const JsCdCell& c = at(i, j);
        if (c.covered) continue;
        // The pair is (column, row), the reverse of the row pass, so the spans are handled column
        // by column.
        if (c.colSpan >= 2)
          spans.emplace(j, i);
        else
          need = std::max(need, c.textWidth + HAllow(*tbl, c));
      }
      if (!reuseCols || (!locked && w[j] < need)) w[j] = need;
    }
    for (const auto& [j, i] : spans) {
      const double need = ColNeed(*tbl, cells, w, j, at(i, j));
      if (!CdTblColWidIsLocked(tbl, j) && w[j] < need) w[j] = need;
    }
    Totals(tbl);
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

namespace {

// The need of row (vertical) or column index, storing nothing.
int Calc(JsCdTbl* tbl, int index, int* keepUnwrapped, double* out, bool vertical, const char* op) {
  if (out) *out = 0.0;
  if (!tbl || !out) return DbErrLog(kDbErrNullArg, op);
  const int count = vertical ? tbl->rows : tbl->cols;
  if (index < 0 || index >= count) return DbErrLog(kDbErrBadArg, op);
  JsListObj* l = vertical ? tbl->rowHgts : tbl->colWids;
  // Without a list there are no other sizes to subtract, so the full pass runs, and in this case
  // sizes are stored in the table.
  if (!l || l->count == 0) {
    if (CdTblRCSize(tbl) != 0) return 1;
    *out = vertical ? CdTblRowHeight(tbl, index) : CdTblColWidth(tbl, index);
    return 0;
  }
  JsCdCell* cells = Cells(tbl);
  const double* sizes = Sizes(l, count);
  if (!cells || !sizes) return DbErrLog(kDbErrBadArg, op);
  const int other = vertical ? tbl->cols : tbl->rows;
  double best = 0.0;
  for (int k = 0; k < other; ++k) {
    const int r = vertical ? index : k, c = vertical ? k : index;
    const int at = r * tbl->cols + c;
    JsCdCell& cell = cells[at];
    if (cell.covered) continue;
    // It matters just whether keepUnwrapped is set; the integer it points to is not read.
    if (const int st = Measure(tbl, at, &cell, keepUnwrapped != nullptr); st != 0) return st;
    const double need = vertical ? RowNeed(*tbl, cells, sizes, r, cell) : ColNeed(*tbl, cells, sizes, c, cell);
    // Since best starts at 0.0, a row whose spanning cells find enough room in the other rows
    // answers 0.0 and not a negative need.
    best = std::max(best, need);
  }
  *out = best;
  return 0;
}

}  // namespace

int CdTblRowHgtCalc(JsCdTbl* tbl, int row, int* keepUnwrapped, double* out) {
  return Calc(tbl, row, keepUnwrapped, out, true, "CdTblRowHgtCalc");
}

int CdTblColWidCalc(JsCdTbl* tbl, int col, int* keepUnwrapped, double* out) {
  return Calc(tbl, col, keepUnwrapped, out, false, "CdTblColWidCalc");
}

int CdTblRCSizeUpdate(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdTblRCSizeUpdate");
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  if (OmBinObjClass(bin, h) != kCdClsTable || !h->obj || !h->obj->record ||
      h->obj->size < static_cast<int>(sizeof(JsCdTableRec)))
    return 0;
  const auto* r = static_cast<const JsCdTableRec*>(h->obj->record);
  if (r->rowHgts < 1 && r->colWids < 1) return 0;
  // Zeroed so that CdTblFree finds defined pointers even when CdTableGet fails early.
  JsCdTbl tbl{};
  int st = CdTableGet(2, h, &tbl);
  if (st == 0) st = CdTblRCSize(&tbl);
  if (st == 0) st = CdTableRCSizeSet(h, 1, tbl.rowHgts);
  if (st == 0) st = CdTableRCSizeSet(h, 2, tbl.colWids);
  CdTblFree(&tbl);
  return st;
}
