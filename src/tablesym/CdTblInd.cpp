// The indicator frame of a table being edited: strips, separators, row
// numbers and column letters, the move arrow, the heading line and the
// outlines of the type-1 cells.
#include "tablesym/CdTblInd.h"

#include <cstdio>
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "style/CdStyGblAttr.h"
#include "tablesym/CdTblList.h"
#include "tablesym/CdTblQuery.h"
#include "tablesym/CdTblSize.h"

namespace {

// Builds the editing frame of an expanded table as line segments and label cells.
// CdTblIndicatorGet empties the result, has the sizes computed, settles the corner and row range
// of the whole table or of one piece, then appends strips, row numbers, column letters, arrow and
// outlines in that order. A Builder carries the result and the label style through these steps and
// adds each item at the end of its list. Labels own their texts, so a result goes through
// CdTblIndDataFree, after a failure too.
constexpr double kTiny = 1e-12;
constexpr int kLabelClass = 90;     // the default text attributes of the labels
constexpr int kCellOutlined = 1;    // the cell type that gets an outline
constexpr int kRowLabelBytes = 17;  // a row number's allocation
constexpr int kLetterBytes = 3;     // a column label's allocation
constexpr const char* kLabelFont = "Tarvo Simplex Roman";
// The move arrow's steps (times a quarter), its left half.
constexpr int kArrowDx[12] = {-4, 3, 0, -5, 0, -6, 6, 0, 5, 0, -3, 4};
// The x steps add up to 0 and the y steps to -24, so at a quarter each the half ends 6 units, one
// kCdTblIndStrip, straight below its start. A changed step has to keep both sums, or the arrow no
// longer spans the strip.
constexpr int kArrowDy[12] = {-6, 0, -5, 0, 3, -4, -4, 3, 0, -5, 0, -6};

// The caption is a two-bit value: 1 shows column 0, 2 shows row 0 and 3 shows both, so bit has to
// be 1 or 2.
bool Shown(int caption, int bit) { return caption == bit || caption == 3; }

// The label style: the library's text defaults of kind 90, centred both
// ways, in the indicator's font and colour.
JsCdTextAt LabelStyle() {
  JsCdTextAt at{};
  // The defaults are loaded first because the lines below replace only some of the fields.
  JkCdGblTxAt(kLabelClass, &at);
  JkStrCpy(at.fontName, kLabelFont, sizeof at.fontName);
  JkStrCpy(at.fontName2, kLabelFont, sizeof at.fontName2);
  at.charAspect = 0.6f;
  at.charSpace = 0.1f;
  at.color = 16;
  at.size = 1;
  at.hAlign = 2;
  at.vAlign = 3;
  return at;
}

// Both lists of out must exist before the first call. Each method returns 0 or 1, so calls can be
// chained with || and stop at the first failure.
struct Builder {
  JsCdTblInd* out;
  JsCdTextAt style;

  int Seg(double x1, double y1, double x2, double y2) {
    const JsCdTblIndSeg s{x1, y1, x2, y2};
    // An index equal to the count appends, and the list grows when its first room is used up.
    return JkListSet(out->segs, out->segs->count, &s) != 0 ? 1 : 0;
  }
  // A label cell owning a copy of text in an allocation of bytes.
  int Label(const char* text, size_t bytes, double x, double y) {
    JsCdCell c = CdTblDefaultCell();
    // The allocation has to hold the text and its terminator: 2 bytes for "A", 3 for "ZZ".
    if (JkMemAlloc(bytes, &c.text) != 0) return 1;
    std::memset(c.text, 0, bytes);
    JkStrCpy(c.text, text, bytes);
    c.textX = x;
    c.textY = y;
    c.textAt = style;
    if (JkListSet(out->labels, out->labels->count, &c) != 0) {
      // The list holds the text only after a successful append; until then it must be released
      // here or it would leak.
      JkMemFree(&c.text);
      return 1;
    }
    return 0;
  }
};

}  // namespace

int CdTblIndicatorGet(JsCdTbl* tbl, const JsCdBrkDesc* sub, JsCdTblInd* out) {
  constexpr const char* kOp = "CdTblIndicatorGet";
  if (!out) return DbErrLog(kDbErrNullArg, kOp);
  // Emptied before the table is checked, so the lists are null and CdTblIndDataFree can run after
  // an early return.
  std::memset(out, 0, sizeof *out);
  if (!tbl) return DbErrLog(kDbErrNullArg, kOp);
  try {
    out->orientation = static_cast<int8_t>(tbl->at.orientation);
    // State 1 marks sizes still in display units; Settle in CdTblQuery.cpp sets it to 0 when a
    // total is summed.
    if (tbl->sizeState != 0) return 0;
    if (CdTblRCSize(tbl) != 0) return 1;
    // Steps along the rows are multiplied by d: they lower y with 1 and raise it with -1, and the
    // column strip lies on the opposite side of the corner.
    const double d = tbl->at.orientation ? -1.0 : 1.0;
    double corner[2] = {};
    // The range starts at row 1 because row 0, the title row, is handled on its own by the
    // caption.
    int first = 1, last = tbl->rows - 1;
    if (sub && sub->index >= 1) {
      corner[0] = sub->x;
      corner[1] = sub->y;
      first = sub->firstRow > 1 ? sub->firstRow : 1;
      last = sub->lastRow;
    } else {
      CdTblTopLeftGet(tbl, corner);
    }
    if (last < first) return DbErrLog(kDbErrBadArg, "CdTblIndicatorGet: the piece ends before it starts");
    if (last >= tbl->rows) last = tbl->rows - 1;
    void* hp = nullptr;
    void* wp = nullptr;
    // These counts guard the plain indexing of rh and cw below, which stays under rows and cols.
    if (CdTblListInq(kCdTblRowHgts, -1, tbl, &hp) != 0 || CdTblListInq(kCdTblColWids, -1, tbl, &wp) != 0 ||
        tbl->rowHgts->count < tbl->rows || tbl->colWids->count < tbl->cols)
      return 1;
    const auto* rh = static_cast<const double*>(hp);
    const auto* cw = static_cast<const double*>(wp);
    const double x0 = corner[0], y0 = corner[1];
    const bool title = Shown(tbl->at.caption, 2), col0 = Shown(tbl->at.caption, 1);
    const int heads = tbl->headRows;
    // A piece that starts after the heading rows shows them again above its own. With 2 heading
    // rows and a piece from row 5, rows 1 and 2 are added here; for the whole table they already
    // lie in first..last.
    const bool headsApart = heads > 0 && heads < first;
    double h = title ? rh[0] : 0.0;
    for (int i = first; i <= last; ++i)
      if (!CdTblRowIsHided(tbl, i)) h += rh[i];
    if (headsApart)
      for (int k = 1; k <= heads && k < tbl->rows; ++k) h += rh[k];
    if (h < kTiny) return 0;
    const double w = tbl->width;
    // Both lists grow as they fill: the counts the frame needs are only a
    // first room.
    const int room = tbl->cols - first + last + 3;
    if (JkListMk(2, sizeof(JsCdTblIndSeg), room + kCdTblIndArrowSegs, room, 0, &out->segs) != 0 ||
        JkListMk(2, sizeof(JsCdCell), room, room, 0, &out->labels) != 0)
      return DbErrLog(kDbErrNoMemory, kOp);
    Builder b{out, LabelStyle()};
    const double s = kCdTblIndStrip;
    // The strip frames.
    if (b.Seg(x0 - s, y0 + s * d, x0 + w, y0 + s * d) || b.Seg(x0 - s, y0 + s * d, x0 - s, y0 - d * h) ||
        b.Seg(x0, y0 - d * h, x0 - s, y0 - d * h) || b.Seg(x0 + w, y0, x0 + w, y0 + s * d))
      return 1;
    // Row numbers: the title row is 1 when shown; hidden rows keep their numbers.
    double y = y0;
    // With the title shown each number is one higher than the row index: row 1 gets "2", and a
    // piece from row 5 starts with "6".
    int n = first;
    char text[kRowLabelBytes];
    if (title) {
      if (b.Seg(x0 - s, y0, x0, y0)) return 1;
      y = y0 - d * rh[0];
      // y is already at the far edge of the row, so half a height back gives its centre.
      if (first == 1 && b.Label("1", kRowLabelBytes, x0 - s / 2, y + 0.5 * d * rh[0])) return 1;
      n = first + 1;
    }
    // Repeated heading rows get separators but no numbers; they only move y on to the piece's
    // first row.
    if (headsApart)
      for (int k = 1; k <= heads && k < tbl->rows; ++k) {
        if (b.Seg(x0 - s, y, x0, y)) return 1;
        y -= d * rh[k];
      }
    // n advances in the loop header, so a hidden row uses up its number: with row 3 hidden and no
    // title the labels run 2, 4.
    for (int i = first; i <= last; ++i, ++n) {
      if (CdTblRowIsHided(tbl, i)) continue;
      if (b.Seg(x0 - s, y, x0, y)) return 1;
      y -= d * rh[i];
      std::snprintf(text, sizeof text, "%d", n);
      if (b.Label(text, kRowLabelBytes, x0 - s / 2, y + 0.5 * d * rh[i])) return 1;
    }
    // Column letters: "A" for column 0 when shown, then on to "ZZ".
    double x = x0;
    int k = 0;
    if (col0) {
      if (b.Seg(x0, y0, x0, y0 + s * d)) return 1;
      x = x0 + cw[0];
      if (b.Label("A", 2, x0 + 0.5 * cw[0], y0 + s / 2 * d)) return 1;
      k = 1;
    }
    for (int j = 1; j < tbl->cols; ++j, ++k) {
      // Tested before the hidden check, so a hidden column past the limit fails as well.
      if (k >= kCdTblIndMaxLetters) return DbErrLog(kDbErrBadArg, "CdTblIndicatorGet: columns past ZZ");
      if (CdTblColumnIsHided(tbl, j)) continue;
      if (b.Seg(x, y0, x, y0 + s * d)) return 1;
      const double left = x;
      x += cw[j];
      // k counts from 0, hidden columns included. 25 gives "Z"; 26 gives 64 + 1 and 'A' + 0, "AA";
      // 701 gives 64 + 26 and 'A' + 25, "ZZ".
      if (k < 26)
        std::snprintf(text, sizeof text, "%c", 'A' + k);
      else
        std::snprintf(text, sizeof text, "%c%c", 64 + k / 26, 'A' + k % 26);
      if (b.Label(text, kLetterBytes, left + 0.5 * cw[j], y0 + s / 2 * d)) return 1;
    }
    // The line under the heading rows.
    if (heads > 0) {
      double yh = title ? y0 - d * rh[0] : y0;
      // Heading rows need no hidden test, as CdTblRowIsHided reports them as shown.
      for (int r = 1; r <= heads && r < tbl->rows; ++r) yh -= d * rh[r];
      out->line[0] = x0;
      out->line[1] = yh;
      out->line[2] = x0 + w;
      out->line[3] = yh;
    }
    // The move arrow: the left half down, the right half back up.
    double px = x0 - s / 2, py = d > 0 ? y0 + s : y0;
    // The second pass negates the same steps, which leads back to the starting point and closes
    // the arrow.
    for (double f : {0.25, -0.25})
      for (int step = 0; step < 12; ++step) {
        const double nx = px + f * kArrowDx[step], ny = py + f * kArrowDy[step];
        if (b.Seg(px, py, nx, ny)) return 1;
        px = nx;
        py = ny;
      }
    // The outlines of the type-1 cells.
    const int kind = tbl->kind;
    if (kind != kCdTableBom && kind != kCdTableHole && kind != kCdTableEdm && kind != kCdTableWeldBom &&
        kind != kCdTableWeld)
      return 0;
    void* cp = nullptr;
    // Outlines are an extra: without a full cell list the frame built so far still counts as a
    // success.
    if (CdTblListInq(kCdTblCells, -1, tbl, &cp) != 0 || tbl->cells->count < tbl->rows * tbl->cols) return 0;
    const auto* cells = static_cast<const JsCdCell*>(cp);
    // Entries past the table's end or hidden count 0, so a span that reaches over the edge adds
    // nothing.
    auto rowH = [&](int r) { return r < tbl->rows && !CdTblRowIsHided(tbl, r) ? rh[r] : 0.0; };
    auto colW = [&](int c) { return c < tbl->cols && !CdTblColumnIsHided(tbl, c) ? cw[c] : 0.0; };
    double headH = 0.0;
    for (int r = 1; r <= heads && r < tbl->rows; ++r) headH += rh[r];
    // headH already sums the heading rows, so the row sums start after them: with one heading row
    // and a piece from row 1, from is 2.
    const int from = heads + 1 > first ? heads + 1 : first;
    for (int i = first; i <= last; ++i)
      for (int j = 1; j < tbl->cols; ++j) {
        const JsCdCell& c = cells[static_cast<long>(i) * tbl->cols + j];
        if (c.type != kCellOutlined || c.covered) continue;
        const int cs = c.colSpan > 1 ? c.colSpan : 1, rs = c.rowSpan > 1 ? c.rowSpan : 1;
        double ow = 0.0, oh = 0.0, ox = x0, oy = y0;
        for (int q = j; q < j + cs; ++q) ow += colW(q);
        for (int q = i; q < i + rs; ++q) oh += rowH(q);
        for (int q = 1; q < j; ++q) ox += colW(q);
        if (d > 0) {
          const int e = i + rs - 1;
          oy = y0 - headH;
          for (int q = from; q <= e; ++q) oy -= rowH(q);
        } else {
          if (heads > 0 && heads < i) oy += headH;
          for (int q = from; q <= i - 1; ++q) oy += rowH(q);
        }
        // Made at the first outlined cell, so the pointer stays null when there is none.
        if (!out->outlines && JkListMk(2, sizeof(JsCdTblIndSeg), 1, 2, 0, &out->outlines) != 0)
          return DbErrLog(kDbErrNoMemory, kOp);
        const JsCdTblIndSeg o{ox, oy, ow, oh};
        if (JkListSet(out->outlines, out->outlines->count, &o) != 0) return 1;
        // Skips the other columns of the merge; the loop's own step adds the last one.
        j += cs - 1;
      }
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

void CdTblIndDataFree(JsCdTblInd* ind) {
  if (!ind) return;
  JkListDel(&ind->segs);
  JkListDel(&ind->outlines);
  if (ind->labels) {
    auto* cells = static_cast<JsCdCell*>(ind->labels->data);
    // The texts go first, since their addresses are lost with the list. The element size is
    // checked because the data is read as cell records.
    if (ind->labels->elemSize == static_cast<int>(sizeof(JsCdCell)))
      for (int i = 0; i < ind->labels->count; ++i) CdTblCellFree(&cells[i]);
    JkListDel(&ind->labels);
  }
}
