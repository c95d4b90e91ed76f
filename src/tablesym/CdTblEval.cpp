// The evaluation of an expanded drawing table: display texts and sizes,
// the grid lines piece by piece, the anchor points of the cells' texts,
// the heading cells repeated for further sub-tables, the echo display.
#include "tablesym/CdTblEval.h"

#include <algorithm>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdObjLink.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "display/CdDispAttr.h"
#include "tablesym/CdTblCellText.h"
#include "tablesym/CdTblCop.h"
#include "tablesym/CdTblList.h"
#include "tablesym/CdTblQuery.h"
#include "tablesym/CdTblSize.h"

using namespace Halvern::Tarvo::Db;

namespace {

// Lengths at or under this count as nothing: a frame of no height is left out, and so are the grid
// lines of a cell whose columns are all hidden.
constexpr double kTiny = 1e-12;
constexpr int kCaptionCol0 = 0x1;    // column 0 shown
constexpr int kCaptionRow0 = 0x2;    // the title row shown
constexpr uint8_t kStyleOff = 0x80;  // a line style switched off
constexpr double kStrikeOver = 3.0;  // a strike line passes the table by this on each side
constexpr int kSheetSlot = 4;        // the bin of the sheet's objects
constexpr int kEchoSlot = 0;         // the bin of echo objects

// What the steps read of the table: its sizes and cells, checked.
struct View {
  JsCdTbl* t = nullptr;
  const double* h = nullptr;  // row heights, rows of them
  const double* w = nullptr;  // column widths, columns of them
  JsCdCell* cells = nullptr;  // rows x columns
  double d = 1.0;             // -1 when the rows stack upward
  bool title = false, col0 = false;

  // Sets the direction and the caption flags first, then checks the lists, so on false the three
  // pointers are not to be used. A caption other than 1, 2 or 3 shows neither title row nor column
  // 0.
  bool Read(JsCdTbl* tbl) {
    t = tbl;
    d = tbl->at.orientation ? -1.0 : 1.0;
    title = tbl->at.caption == kCaptionRow0 || tbl->at.caption == (kCaptionRow0 | kCaptionCol0);
    col0 = tbl->at.caption == kCaptionCol0 || tbl->at.caption == (kCaptionRow0 | kCaptionCol0);
    if (tbl->rows < 1 || tbl->cols < 1) return false;
    const long n = static_cast<long>(tbl->rows) * tbl->cols;
    if (!Ok(tbl->rowHgts, sizeof(double), tbl->rows) || !Ok(tbl->colWids, sizeof(double), tbl->cols) ||
        !Ok(tbl->cells, sizeof(JsCdCell), n))
      return false;
    h = static_cast<const double*>(tbl->rowHgts->data);
    w = static_cast<const double*>(tbl->colWids->data);
    cells = static_cast<JsCdCell*>(tbl->cells->data);
    return true;
  }
  // The element size is compared because the data is cast to that type afterwards. A longer list
  // is accepted: the cells may carry heading copies past rows x columns.
  static bool Ok(const JsListObj* l, size_t size, long n) {
    return l && l->data && l->elemSize == static_cast<int>(size) && l->count >= n;
  }
  // Row-major index. The pointer was taken in Read, so it must not be used after something is
  // appended to the cell list, which may move the data.
  JsCdCell& C(int r, int c) const { return cells[static_cast<long>(r) * t->cols + c]; }
  bool RowHidden(int r) const { return CdTblRowIsHided(t, r) != 0; }
  bool ColHidden(int c) const { return CdTblColumnIsHided(t, c) != 0; }
  double H(int r) const { return RowHidden(r) ? 0.0 : h[r]; }
  double W(int c) const { return ColHidden(c) ? 0.0 : w[c]; }
  // The last row of a span, cut at the table's end; a span of 0 counts as 1. Row 3 with span 4 in
  // a table of 5 rows gives min(6, 4) = 4.
  int LastRow(int r, int span) const { return std::min(r + std::max(span, 1) - 1, t->rows - 1); }
  int LastCol(int c, int span) const { return std::min(c + std::max(span, 1) - 1, t->cols - 1); }
};

bool On(const JsWireAt& s) { return (s.last & kStyleOff) == 0; }

// Writes a line at *index (over an earlier one, or appended).
bool Line(JsCdTbl* t, int* index, const JsWireAt& s, double x0, double y0, double x1, double y1) {
  // An index equal to the count appends and a larger one is refused, so the list gets no gaps. The
  // index advances only after a successful write, which lets callers chain calls with &&.
  JsListObj* l = t->grid;
  if (!l || l->elemSize != static_cast<int>(sizeof(JsCdTblGrid)) || *index < 0 || *index > l->count) return false;
  const JsCdTblGrid g{s.color, s.lineType, s.width, 0, x0, y0, x1, y1};
  if (JkListSet(l, *index, &g) != 0) return false;
  ++*index;
  return true;
}

// The grid list, made when absent with room for the lines a table of its
// rows, columns and pieces has: 4 K - 1 + (2 C - 3)(R - 1) + R, K the
// pieces; more are appended as they come.
bool GridList(JsCdTbl* t) {
  if (t->grid) return t->grid->elemSize == static_cast<int>(sizeof(JsCdTblGrid));
  const int k = (t->subTbls ? t->subTbls->count : 0) + 1;
  // For 5 rows, 4 columns and one piece this is 4 - 1 + 5 * 4 + 5 = 28 lines. It is computed in
  // long and clamped to 1..1048576 before it is narrowed to int.
  const long n = 4L * k - 1 + (2L * t->cols - 3) * (t->rows - 1) + t->rows;
  const int room = static_cast<int>(std::clamp(n, 1L, 1L << 20));
  return JkListMk(2, static_cast<int>(sizeof(JsCdTblGrid)), room, 5, 0, &t->grid) == 0 && t->grid;
}

// A piece's corner and rows; the whole table's without one.
void Piece(JsCdTbl* t, const JsCdBrkDesc* sub, double corner[2], int* first, int* last) {
  if (sub) {
    corner[0] = sub->x;
    corner[1] = sub->y;
    *first = std::max(sub->firstRow, 0);
    *last = std::min(sub->lastRow, t->rows - 1);
  } else {
    CdTblTopLeftGet(t, corner);
    *first = 0;
    *last = t->rows - 1;
  }
}

const JsCdBrkDesc* Subs(const JsCdTbl* t, int* n) {
  const JsListObj* l = t->subTbls;
  *n = 0;
  if (!l || !l->data || l->count < 1 || l->elemSize != static_cast<int>(sizeof(JsCdBrkDesc))) return nullptr;
  *n = l->count;
  return static_cast<const JsCdBrkDesc*>(l->data);
}

// The copies of cells an earlier evaluation appended past rows x columns.
void DropCopies(JsCdTbl* t) {
  JsListObj* l = t->cells;
  if (!l || !l->data || l->elemSize != static_cast<int>(sizeof(JsCdCell))) return;
  // Without this cut each further evaluation would add its heading copies behind those of the last
  // one. What the copies own is released first; then only the count is lowered.
  const long n = std::max(0L, static_cast<long>(t->rows) * t->cols);
  if (l->count <= n) return;
  auto* c = static_cast<JsCdCell*>(l->data);
  for (long i = n; i < l->count; ++i) CdTblCellFree(&c[i]);
  l->count = static_cast<int>(n);
}

// Display texts of every cell, then the sizes.
int TextsAndSizes(JsCdTbl* t) {
  // The copies go first, so that the loop below lays out the table's own cells only. The sizes
  // come last because they are taken from the finished display texts.
  DropCopies(t);
  JsListObj* l = t->cells;
  if (!l || !l->data || l->count < 1 || l->elemSize != static_cast<int>(sizeof(JsCdCell)))
    return DbErrLog(kDbErrBadArg, "CdTblEval: the cells");
  for (int i = 0; i < l->count; ++i) {
    if (CdTblCellTextDisp(t, i, static_cast<JsCdCell*>(l->data) + i) != 0) return 1;
  }
  return CdTblRCSize(t);
}

}  // namespace

// Draws the outline, the title row and column 0 of a piece, then moves the corner past the title
// and column 0 to where the body begins. CdTblGridRow continues from that corner, so the frame has
// to come first. An empty row range or a frame of no height returns 0 with the corner unmoved.
int CdTblGridFrame(JsCdTbl* tbl, double corner[2], int* index, int first, int last) {
  if (!tbl || !corner || !index) return DbErrLog(kDbErrNullArg, "CdTblGridFrame");
  // Row 0 is the title and is accounted for separately by its own height, so the rows of the frame
  // start at 1.
  const int f = std::max(first, 1);
  last = std::min(last, tbl->rows - 1);
  if (last < f) return 0;
  View v;
  if (!v.Read(tbl)) return 1;
  // The rows of the piece in order: the heading rows repeated before a
  // piece that starts after them, then its own.
  std::vector<int> rows;
  // With 2 heading rows, a piece of rows 5..8 gets the list 1, 2, 5, 6, 7, 8, and its height
  // includes the repeated headings.
  if (tbl->headRows > 0 && tbl->headRows < f)
    for (int r = 1; r <= std::min(tbl->headRows, tbl->rows - 1); ++r) rows.push_back(r);
  for (int r = f; r <= last; ++r) rows.push_back(r);
  const double h0 = v.h[0];
  double hgt = v.title ? h0 : 0.0;
  for (int r : rows) hgt += v.H(r);
  if (hgt < kTiny) return 0;
  const double wid = CdTblWidth(tbl);
  const double x0 = corner[0], y0 = corner[1], d = v.d;
  const JsWireAt& s = tbl->at.border;
  if (On(s) &&
      !(Line(tbl, index, s, x0, y0, x0 + wid, y0) && Line(tbl, index, s, x0 + wid, y0, x0 + wid, y0 - d * hgt) &&
        Line(tbl, index, s, x0 + wid, y0 - d * hgt, x0, y0 - d * hgt) && Line(tbl, index, s, x0, y0 - d * hgt, x0, y0)))
    return 1;
  if (v.title && !Line(tbl, index, s, x0, y0 - d * h0, x0 + wid, y0 - d * h0)) return 1;
  const double w0 = v.w[0];
  if (v.col0) {
    double a = v.title ? h0 : 0.0;
    for (int r : rows) {
      a += v.H(r);
      // A covered cell below means that a merged cell of column 0 runs on, so no line may cut it.
      // The height has already been added, which keeps the later lines in place.
      if (r + 1 < tbl->rows && v.C(r + 1, 0).covered) continue;
      if (!Line(tbl, index, s, x0, y0 - d * a, x0 + w0, y0 - d * a)) return 1;
    }
    if (!Line(tbl, index, s, x0 + w0, y0, x0 + w0, y0 - d * hgt)) return 1;
  }
  if (v.title) {
    double b = v.col0 ? w0 : 0.0;
    // Stops at cols - 2 because the right edge of the last column belongs to the outline. With 4
    // columns there are separators after columns 1 and 2 only.
    for (int j = 1; j <= tbl->cols - 2; ++j) {
      b += v.W(j);
      if (v.C(0, j + 1).covered) continue;
      if (!Line(tbl, index, s, x0 + b, y0, x0 + b, y0 - d * h0)) return 1;
    }
  }
  if (v.col0) corner[0] += w0;
  if (v.title) corner[1] -= d * h0;
  return 0;
}

// Draws the bottom and right edges of the cells that start in this row, leaving the piece's outer
// edges to the frame, and moves the cursor's y past the row; x stays for the next call. Rows must
// therefore be passed in display order.
int CdTblGridRow(JsCdTbl* tbl, double cursor[2], int* index, int row, int last) {
  if (!tbl || !cursor || !index) return DbErrLog(kDbErrNullArg, "CdTblGridRow");
  if (row < 1 || row >= tbl->rows) return 0;
  View v;
  if (!v.Read(tbl)) return 1;
  const bool hidden = (v.C(row, 0).flags & kCdCellHidden) != 0;
  const double d = v.d, y = cursor[1];
  double x = cursor[0];
  const JsWireAt &hs = tbl->at.hGrid, &vs = tbl->at.vGrid;
  for (int j = 1; j < tbl->cols;) {
    double rh = hidden ? 0.0 : v.h[row], cw = v.W(j);
    const JsCdCell& c = v.C(row, j);
    // The cell that spans this one draws the edges; here only the width is passed, so that the
    // next cell starts at the right x.
    if (c.covered) {
      x += cw;
      ++j;
      continue;
    }
    bool reachesLast = false;
    if (c.rowSpan > 1) {
      for (int r = row + 1; r <= v.LastRow(row, c.rowSpan); ++r) rh += v.H(r);
      // True when the span ends on the piece's last row or beyond, where the outline is the bottom
      // edge. With last 5, row 4 and span 2 give 6 > 5 and no line; row 3 and span 2 end at row 4
      // and get one.
      reachesLast = row + c.rowSpan > last;
    }
    const int lastCol = v.LastCol(j, c.colSpan);
    for (int k = j + 1; k <= lastCol; ++k) cw += v.W(k);
    // A hidden row still draws for a cell that spans downward from it, since the rows below may be
    // visible; its own height counts as 0.
    if (!(hidden && c.rowSpan <= 1)) {
      if (On(hs) && row != last && !reachesLast && cw > kTiny &&
          !Line(tbl, index, hs, x, y - d * rh, x + cw, y - d * rh))
        return 1;
      if (On(vs) && lastCol != tbl->cols - 1 && cw > kTiny && !Line(tbl, index, vs, x + cw, y, x + cw, y - d * rh))
        return 1;
    }
    x += cw;
    j = lastCol + 1;
  }
  if (hidden) return 0;
  const JsListObj* fl = tbl->flagged;
  // A body row whose cell in column 1 refers to an entry of the flagged list is struck through at
  // half its height. Heading rows are exempt.
  if (row > tbl->headRows && tbl->cols >= 2 && fl && fl->data && fl->count > 0 &&
      fl->elemSize == static_cast<int>(sizeof(int32_t))) {
    const auto* refs = static_cast<const int32_t*>(fl->data);
    const int32_t ref = v.C(row, 1).tblRef;
    if (std::find(refs, refs + fl->count, ref) != refs + fl->count) {
      const double ym = y - d * 0.5 * v.h[row], xs = cursor[0] - kStrikeOver;
      if (!Line(tbl, index, hs, xs, ym, xs + tbl->width + 2 * kStrikeOver, ym)) return 1;
    }
  }
  cursor[1] -= d * v.h[row];
  return 0;
}

// Writes the piece's lines from index first on, over earlier ones, then cuts the list behind the
// last line written, so that leftovers of a longer earlier grid vanish. The heading rows are drawn
// before the piece's own.
int CdTblGridSubBuild(JsCdTbl* tbl, const JsCdBrkDesc* sub, int first) {
  if (!tbl) return DbErrLog(kDbErrNullArg, "CdTblGridSubBuild");
  if (!tbl->grid || first < 0 || first > tbl->grid->count) return DbErrLog(kDbErrBadArg, "CdTblGridSubBuild");
  double corner[2];
  int from = 0, last = 0, index = first;
  Piece(tbl, sub, corner, &from, &last);
  if (CdTblGridFrame(tbl, corner, &index, from, last) != 0) return 1;
  for (int r = 1; r <= tbl->headRows; ++r)
    if (CdTblGridRow(tbl, corner, &index, r, last) != 0) return 1;
  // Starts after the heading rows, which the loop above has drawn: a piece from row 1 with 2
  // heading rows goes on at row 3.
  for (int r = std::max(from, tbl->headRows + 1); r <= last; ++r)
    if (CdTblGridRow(tbl, corner, &index, r, last) != 0) return 1;
  tbl->grid->count = index;
  return 0;
}

int CdTblGridBuild(JsCdTbl* tbl) {
  if (!tbl) return DbErrLog(kDbErrNullArg, "CdTblGridBuild");
  if (!GridList(tbl)) return 1;
  int n = 0;
  const JsCdBrkDesc* subs = Subs(tbl, &n);
  if (!subs) return CdTblGridSubBuild(tbl, nullptr, 0);
  // Emptied once here, since each piece starts at the current count and so appends behind the one
  // before.
  tbl->grid->count = 0;
  for (int i = 0; i < n; ++i) {
    // The pieces are read by value: the list stays, the grid grows.
    const JsCdBrkDesc piece = subs[i];
    if (CdTblGridSubBuild(tbl, &piece, tbl->grid->count) != 0) return 1;
  }
  return 0;
}

// Appends copies of the heading cells, and for some kinds of table of the title cells, with the
// anchors they have at this moment. It must run after the piece's anchors are set. Cells without
// text or in hidden columns are left out.
int CdTblHeadCopy(JsCdTbl* tbl) {
  if (!tbl) return DbErrLog(kDbErrNullArg, "CdTblHeadCopy");
  View v;
  if (!v.Read(tbl)) return 1;
  std::vector<long> from;
  for (int r = 1; r <= std::min(tbl->headRows, tbl->rows - 1); ++r)
    for (int j = 1; j < tbl->cols; ++j) from.push_back(static_cast<long>(r) * tbl->cols + j);
  const int kind = tbl->kind;
  const bool dataKind = kind == 1 || kind == 2 || kind == 3 || kind == 6 || kind == 7;
  if (!dataKind && v.title && tbl->cols >= 2)
    for (int j = 1; j < tbl->cols; ++j) from.push_back(j);
  for (long at : from) {
    // The source is looked up again by index in every round, because the append below may move the
    // list's data.
    const auto* src = static_cast<const JsCdCell*>(tbl->cells->data) + at;
    if (CdTblColumnIsHided(tbl, static_cast<int>(at % tbl->cols)) || !src->text || !src->text[0]) continue;
    JsCdCell copy{};
    if (CdTblCellCopy(src, &copy) != 0) return 1;
    // Once stored, the copy's contents belong to the list; when storing fails they are still owned
    // here and must be freed.
    if (JkListSet(tbl->cells, tbl->cells->count, &copy) != 0) {
      CdTblCellFree(&copy);
      return 1;
    }
  }
  return 0;
}

int CdTblTextPos(JsCdTbl* tbl, const JsCdBrkDesc* sub) {
  if (!tbl) return DbErrLog(kDbErrNullArg, "CdTblTextPos");
  View v;
  if (!v.Read(tbl)) return 1;
  double corner[2];
  int first = 0, last = 0;
  Piece(tbl, sub, corner, &first, &last);
  const int s0 = std::max(first, tbl->headRows + 1), heads = std::min(tbl->headRows, tbl->rows - 1);
  const double x0 = corner[0], y0 = corner[1], h0 = v.h[0];
  const bool up = v.d < 0;
  const int startCol = tbl->at.caption == 0 || tbl->at.caption == 2 ? 1 : 0;
  // Running sums, so that each cell's edges cost nothing more: lead[r] the
  // heading rows 1..min(r, heading rows) and the visible rows s0..r, left[c]
  // the visible columns from the start column up to c.
  std::vector<double> lead(static_cast<size_t>(tbl->rows), 0.0), left(static_cast<size_t>(tbl->cols) + 1, 0.0);
  // With one heading row of height 10 and a piece from row 4 with rows of height 5, lead[1] to
  // lead[3] are 10, lead[4] is 15 and lead[5] is 20.
  for (int r = 1; r < tbl->rows; ++r) lead[r] = lead[r - 1] + (r <= heads ? v.h[r] : 0.0) + (r >= s0 ? v.H(r) : 0.0);
  for (int c = 0; c < tbl->cols; ++c) left[c + 1] = left[c] + (c >= startCol ? v.W(c) : 0.0);
  for (int r = 0; r <= last; ++r) {
    // Rows between the headings and the piece's first row are skipped, so their anchors stay as
    // they were. Row 0 passes, as it is not above heads.
    if (r > heads && r < s0) continue;
    for (int c = 0; c < tbl->cols; ++c) {
      JsCdCell& cell = v.C(r, c);
      if ((!cell.text || !cell.text[0]) && cell.dimRef < 1) continue;
      double wid = v.W(c), hgt = v.H(r);
      for (int k = c + 1; k <= v.LastCol(c, cell.colSpan); ++k) wid += v.W(k);
      for (int k = r + 1; k <= v.LastRow(r, cell.rowSpan); ++k) hgt += v.H(k);
      // The row at the cell's lower edge: the last of the span when rows run downward, its own
      // when they stack upward. Downward with y0 100, title height 8 and lead[e] 15, the lower
      // edge is at 100 - 8 - 15 = 77.
      const int e = up ? r : v.LastRow(r, cell.rowSpan);
      const double xl = x0 + left[c];
      double yb = y0;
      if (!up)
        yb -= (v.title ? h0 : 0.0) + lead[e];
      else
        yb += (v.title && e > 0 ? h0 : 0.0) + (e > 0 ? lead[e - 1] : 0.0);
      // A negative margin in the cell means that the table's margin applies; 0 is a real margin.
      const double hm = cell.hMargin < 0.0 ? tbl->at.hMargin : cell.hMargin;
      const double vm = cell.vMargin < 0.0 ? tbl->at.vMargin : cell.vMargin;
      // For a left edge of 20, a width of 30 and a margin of 2 the anchor is at 22, 35 or 48.
      // Another alignment value leaves the cell's textX as it is.
      switch (cell.textAt.hAlign) {
        case 1: cell.textX = xl + hm; break;
        case 2: cell.textX = xl + wid * 0.5; break;
        case 3: cell.textX = xl + wid - hm; break;
        default: break;
      }
      switch (cell.textAt.vAlign) {
        case 1: cell.textY = yb + hgt - vm; break;
        case 3: cell.textY = yb + hgt * 0.5; break;
        case 5: cell.textY = yb + vm; break;
        default: break;
      }
    }
  }
  // A piece that starts at row 2 or later repeats the headings, so their cells, anchored for this
  // piece by now, are saved as copies before another piece overwrites the anchors.
  return first >= 2 ? CdTblHeadCopy(tbl) : 0;
}

int CdTblTextPosAll(JsCdTbl* tbl) {
  if (!tbl) return DbErrLog(kDbErrNullArg, "CdTblTextPosAll");
  int n = 0;
  const JsCdBrkDesc* subs = Subs(tbl, &n);
  if (!subs) return CdTblTextPos(tbl, nullptr);
  // Goes from the last piece to the first because all pieces set the anchors of the same heading
  // cells. The table's own cells thus end up with the first piece's anchors, and the appended
  // copies keep those of the later pieces.
  for (int i = n - 1; i >= 0; --i) {
    const JsCdBrkDesc piece = subs[i];
    if (CdTblTextPos(tbl, &piece) != 0) return 1;
  }
  return 0;
}

int CdTblEval(int mode, JsCdTbl* tbl) {
  if (!tbl) return DbErrLog(kDbErrNullArg, "CdTblEval");
  try {
    // The order matters: the grid and the anchors are computed from the sizes, which come from the
    // texts. Modes other than kCdTblEvalTexts stop after the grid.
    if (TextsAndSizes(tbl) != 0 || CdTblGridBuild(tbl) != 0) return 1;
    return mode == kCdTblEvalTexts ? CdTblTextPosAll(tbl) : 0;
  } catch (...) {
    return DbErrCaught("CdTblEval");
  }
}

int CdTblEvalSub(int mode, JsCdTbl* tbl, const JsCdBrkDesc* sub) {
  if (!tbl) return DbErrLog(kDbErrNullArg, "CdTblEvalSub");
  try {
    if (TextsAndSizes(tbl) != 0 || !GridList(tbl)) return 1;
    // Starting at index 0 leaves only this piece's lines in the grid; a null sub stands for the
    // whole table.
    if (CdTblGridSubBuild(tbl, sub, 0) != 0) return 1;
    return mode == kCdTblEvalTexts ? CdTblTextPos(tbl, sub) : 0;
  } catch (...) {
    return DbErrCaught("CdTblEvalSub");
  }
}

int CdTblUpdAsocObjAndGetCop(JsObjHandle* table, int oldDim, int newDim, JsObjHandle* target) {
  constexpr const char* kOp = "CdTblUpdAsocObjAndGetCop";
  if (!table || !target) return DbErrLog(kDbErrNullArg, kOp);
  try {
    JsCdTbl tbl{};
    // Stays 1 when the table cannot be read or has no usable cells, so those cases report failure
    // without a further branch.
    int st = 1;
    {
      ActiveSlotScope sheet(kSheetSlot);
      if (CdTableGet(2, table, &tbl) == 0 && tbl.cells && tbl.cells->count > 0 &&
          tbl.cells->elemSize == static_cast<int>(sizeof(JsCdCell))) {
        auto* cells = static_cast<JsCdCell*>(tbl.cells->data);
        const long n = std::min<long>(tbl.cells->count, static_cast<long>(tbl.rows) * tbl.cols);
        bool found = false;
        for (int r = 1; r < tbl.rows && !found; ++r) {
          for (int c = 1; c < tbl.cols && !found; ++c) {
            const long at = static_cast<long>(r) * tbl.cols + c;
            // The list may be shorter than rows x columns, hence the bound. Only the first match
            // in row order is changed, and row 0 and column 0 are not searched; without a match
            // the display is still made.
            if (at < n && cells[at].dimRef == oldDim) {
              cells[at].dimRef = newDim;
              found = true;
            }
          }
        }
        ActiveSlotScope echo(kEchoSlot);
        const uint8_t color = JgCdEchoAt.color;
        for (JsWireAt* s : {&tbl.at.border, &tbl.at.hGrid, &tbl.at.vGrid, &tbl.at.line4}) s->color = color;
        // The stored display is built monochrome, which draws texts and dimensions in the table's
        // text colour, so this one assignment gives them the echo colour too.
        tbl.at.text.color = color;
        JsObjHandle cop{-1, nullptr, 0};
        st = CdTblCopCrt(&tbl, &cop.idx);
        if (st == 0) st = CdObjAddTo(&cop, target) != 0 ? 1 : 0;
      }
    }
    CdTblFree(&tbl);
    return st;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}
