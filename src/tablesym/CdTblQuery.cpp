// The queries of an expanded drawing table: merges, locks, hidden rows and
// columns, sizes, totals, the corner of its first row, sub-table heights.
#include "tablesym/CdTblQuery.h"

#include <algorithm>
#include <utility>

#include "disp/DispPubVars.h"
#include "tablesym/CdTblList.h"
#include "tablesym/CdTblSize.h"

namespace {

// Answers questions about an expanded table from its cell flags, spans and size lists. Cells are
// read through CellAt, which gives null for whatever is out of range, so the flag queries need no
// checks of their own. Sizes are computed on first use, and the width and height totals are then
// kept in the table. The corner and sub-table heights rest on those totals and lists, so whoever
// changes a size or hides a row must also reset the totals, or the old values are returned.
constexpr double kNoCache = 1e-12;
// Caption bits.
constexpr int kCaptionCol0 = 0x1;  // column 0 shown
// Kept totals above 1e-12 are returned as they are, while the caption decides whether row 0
// counts, so a caption change also calls for a reset.
constexpr int kCaptionRow0 = 0x2;  // row 0 (the title row) shown
// Origins 0 to 8: the column of the box (left, centre, right) is the
// origin mod 3, its row (top, middle, bottom) the origin / 3.
constexpr int kOriginMax = 8;

const JsCdCell* CellAt(const JsCdTbl* t, int row, int col) {
  if (!t || row < 0 || col < 0 || row >= t->rows || col >= t->cols) return nullptr;
  const JsListObj* l = t->cells;
  if (!l || !l->data || l->elemSize != static_cast<int>(sizeof(JsCdCell))) return nullptr;
  const long at = static_cast<long>(row) * t->cols + col;
  // The list may be shorter than rows x columns, so the position is tested against its count too.
  if (at >= l->count) return nullptr;
  return static_cast<const JsCdCell*>(l->data) + at;
}

bool Flag(const JsCdCell* c, uint8_t bit) { return c && (c->flags & bit) != 0; }

// A span of 0 or less counts as a single cell.
int Span(int s) { return s > 1 ? s : 1; }

// The element of a size list, the sizes computed first when the table has
// none; false when it cannot be read.
bool SizeAt(JsCdTbl* t, JsListObj** list, int index, double* out) {
  if (!*list || (*list)->count == 0) {
    if (CdTblRCSize(t) != 0) return false;
  }
  JsListObj* l = *list;
  if (!l || l->count == 0 || l->elemSize != static_cast<int>(sizeof(double)) || !l->data) return false;
  // A negative index reads the first element; one past the end fails.
  if (index < 0) index = 0;
  if (index >= l->count) return false;
  *out = static_cast<const double*>(l->data)[index];
  return true;
}

// Sizes kept in display units become model sizes, once.
void Settle(JsCdTbl* t) {
  // State 0 afterwards keeps the division from being done twice. A factor that is not positive
  // leaves its list as it is, which avoids dividing by zero.
  if (t->sizeState != 1) return;
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const double fx = pv ? pv->tblScaleX : 0.0, fy = pv ? pv->tblScaleY : 0.0;
  for (auto [l, f] : {std::pair{t->colWids, fx}, std::pair{t->rowHgts, fy}}) {
    if (!l || !l->data || l->elemSize != static_cast<int>(sizeof(double)) || !(f > 0.0)) continue;
    auto* v = static_cast<double*>(l->data);
    for (int i = 0; i < l->count; ++i) v[i] /= f;
  }
  t->sizeState = 0;
}

// The total over a size list from start, hidden entries counting 0.
double Total(JsCdTbl* t, JsListObj** list, double* cache, int start, bool cols) {
  // A total of 0, for instance with everything hidden, is not taken as kept and is summed again on
  // each call.
  if (*cache > kNoCache) return *cache;
  if (!*list || (*list)->count == 0) {
    if (CdTblRCSize(t) != 0) return *cache;
  }
  Settle(t);
  const JsListObj* l = *list;
  if (!l || l->count == 0 || !l->data || l->elemSize != static_cast<int>(sizeof(double))) return *cache;
  const auto* v = static_cast<const double*>(l->data);
  double sum = 0.0;
  for (int i = start; i < l->count; ++i) {
    const bool hidden = cols ? CdTblColumnIsHided(t, i) : CdTblRowIsHided(t, i);
    if (!hidden) sum += v[i];
  }
  *cache = sum;
  return sum;
}

}  // namespace

// The four outputs start as the cell itself, so they are set even when the cell is missing or not
// merged. Each output pointer may be null.
int CdTblCellIsMerged(const JsCdTbl* tbl, int row, int col, int* firstRow, int* lastRow, int* firstCol, int* lastCol) {
  int fr = row, lr = row, fc = col, lc = col;
  auto out = [&](int result) {
    if (firstRow) *firstRow = fr;
    if (lastRow) *lastRow = lr;
    if (firstCol) *firstCol = fc;
    if (lastCol) *lastCol = lc;
    return result;
  };
  const JsCdCell* cell = CellAt(tbl, row, col);
  if (!cell) return out(0);
  if (cell->covered) {
    // Searches left and up for the uncovered cell whose spans reach this one. For (3, 2) under a
    // cell at (2, 1) with 2 rows and 3 columns, 2 + 2 > 3 and 1 + 3 > 2 hold, giving rows 2..3 and
    // columns 1..3.
    for (int r = row; r >= 0; --r) {
      for (int c = col; c >= 0; --c) {
        const JsCdCell* m = CellAt(tbl, r, c);
        if (!m || m->covered || c + Span(m->colSpan) <= col || r + Span(m->rowSpan) <= row) continue;
        fr = r;
        lr = std::min(r + Span(m->rowSpan) - 1, tbl->rows - 1);
        fc = c;
        lc = std::min(c + Span(m->colSpan) - 1, tbl->cols - 1);
        // Ends only the column scan; the rows above are still tried, so a single answer relies on
        // merges that do not overlap.
        break;
      }
    }
    return out(cell->covered);
  }
  const int rs = Span(cell->rowSpan), cs = Span(cell->colSpan);
  // Spans may run past the table, so the last row and column are cut to its edge.
  lr = std::min(row + rs - 1, tbl->rows - 1);
  lc = std::min(col + cs - 1, tbl->cols - 1);
  return out(rs > 1 || cs > 1 ? 1 : 0);
}

// Row flags are read from the cell in column 0, column flags from the cell in row 0.
int CdTblRowHgtIsLocked(const JsCdTbl* tbl, int row) { return Flag(CellAt(tbl, row, 0), kCdCellRowLocked) ? 1 : 0; }

int CdTblColWidIsLocked(const JsCdTbl* tbl, int col) { return Flag(CellAt(tbl, 0, col), kCdCellColLocked) ? 1 : 0; }

int CdTblRowIsHided(const JsCdTbl* tbl, int row) {
  // Row 0 and the heading rows count as shown whatever their flag says; the height sums rely on
  // this.
  if (!tbl || row <= tbl->headRows) return 0;
  return Flag(CellAt(tbl, row, 0), kCdCellHidden) ? 1 : 0;
}

int CdTblColumnIsHided(const JsCdTbl* tbl, int col) {
  if (col < 1) return 0;
  return Flag(CellAt(tbl, 0, col), kCdCellHidden) ? 1 : 0;
}

double CdTblRowHeight(JsCdTbl* tbl, int row) {
  // 0.0 stands for a hidden row as well as for a height that cannot be read.
  if (!tbl || CdTblRowIsHided(tbl, row)) return 0.0;
  double v = 0.0;
  return SizeAt(tbl, &tbl->rowHgts, row, &v) ? v : 0.0;
}

double CdTblColWidth(JsCdTbl* tbl, int col) {
  if (!tbl || CdTblColumnIsHided(tbl, col)) return 0.0;
  double v = 0.0;
  return SizeAt(tbl, &tbl->colWids, col, &v) ? v : 0.0;
}

double CdTblWidth(JsCdTbl* tbl) {
  if (!tbl) return 0.0;
  const int caption = tbl->at.caption;
  // Column 0 counts only when the caption shows it, so captions 0 and 2 start the sum at column 1.
  const int start = caption == 0 || caption == kCaptionRow0 ? 1 : 0;
  return Total(tbl, &tbl->colWids, &tbl->width, start, true);
}

double CdTblHeight(JsCdTbl* tbl) {
  if (!tbl) return 0.0;
  const int caption = tbl->at.caption;
  const int start = caption == 0 || caption == kCaptionCol0 ? 1 : 0;
  return Total(tbl, &tbl->rowHgts, &tbl->height, start, false);
}

void CdTblTopLeftGet(JsCdTbl* tbl, double point[2]) {
  if (!tbl || !point) return;
  // Called for their effect: they fill the width and height read next.
  CdTblWidth(tbl);
  CdTblHeight(tbl);
  const double w = tbl->width, h = tbl->height;
  double x = tbl->x, y = tbl->y;
  const int o = static_cast<int>(tbl->at.origin);
  if (o >= 0 && o <= kOriginMax) {
    // Origin 5 has column 2 and row 1: with width 100, height 40 and the table at (0, 0) the
    // corner is (-100, 20).
    x -= w * 0.5 * (o % 3);
    y += h * 0.5 * (o / 3);
  }
  // Rows growing upward start from the bottom edge, which turns the 20 of that example into -20.
  if (tbl->at.orientation) y -= h;
  point[0] = x;
  point[1] = y;
}

// The inverse of CdTblTopLeftGet: the corner (-100, -20) with origin 5 and rows growing upward
// gives (0, 0) again. It uses the kept width and height without computing them, so they have to be
// filled before. point[1] is changed in the caller's array when the rows grow upward.
void CdTblInsertPntUpd(JsCdTbl* tbl, double point[2]) {
  if (!tbl || !point) return;
  const double w = tbl->width, h = tbl->height;
  if (tbl->at.orientation) point[1] += h;
  const int o = static_cast<int>(tbl->at.origin);
  if (o < 0 || o > kOriginMax) return;
  tbl->x = point[0] + w * 0.5 * (o % 3);
  tbl->y = point[1] - h * 0.5 * (o / 3);
}

double CdTblSubHeight(JsCdTbl* tbl, int first, int last) {
  if (!tbl) return 0.0;
  if (first == 0 && last == tbl->rows - 1) return CdTblHeight(tbl);
  double v = 0.0;
  // Has the heights computed when absent and checks the list; the value itself is not used.
  if (!SizeAt(tbl, &tbl->rowHgts, 0, &v)) return 0.0;
  const JsListObj* l = tbl->rowHgts;
  const auto* h = static_cast<const double*>(l->data);
  auto at = [&](int r) { return r >= 0 && r < l->count ? h[r] : 0.0; };
  const int caption = tbl->at.caption;
  double sum = caption & kCaptionRow0 ? at(0) : 0.0;
  for (int r = 1; r <= tbl->headRows; ++r) sum += at(r);
  // Starting after the heading rows keeps them from being counted twice. With one heading row,
  // rows 5..7 give row 1 plus rows 5, 6 and 7, and the title row when shown.
  for (int r = std::max(tbl->headRows + 1, first); r <= std::min(last, tbl->rows - 1); ++r) {
    if (!CdTblRowIsHided(tbl, r)) sum += at(r);
  }
  return sum;
}
