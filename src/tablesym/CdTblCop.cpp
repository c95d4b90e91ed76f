// The display data of a drawing table: the stream of an evaluated table
// with its cell texts and the dimensions shown in cells, the stored
// display object, the indicator frame's stream and the length of a stream.
#include "tablesym/CdTblCop.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "access/ActiveSlotScope.h"
#include "access/CdObjLink.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkScope.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "dimeval/JsDimInfo.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDatDisp.h"
#include "annotobj/CdDimVal.h"
#include "font/FontTextBuf.h"
#include "om/OmHandle.h"
#include "om/OmGlobals.h"
#include "tablesym/CdTableInt.h"
#include "tablesym/CdTblEval.h"
#include "tablesym/CdTblList.h"
#include "tablesym/CdTblQuery.h"
#include "tablesym/CdTblSize.h"
#include "text/CdTxt.h"

using namespace Halvern::Tarvo::Db;
using TableSym::CellDimDisp;

namespace {

// Turns an evaluated table into a flat stream of floats in which word 0 is the number of records
// and each record is an opcode followed by its operands. CdTblCopBuild writes the layer, the grid
// lines and then the cells, where a cell's dimension, copied in by CdTblCellDimCop, takes the
// place of its text; CdTblIndicatorCopious builds the indicator frame in the same format. Both
// write into a Stream, which frees its block on an early exit and hands it to the caller on
// success. CdTblCopCrt evaluates the table before it builds and stores the result as a display
// object. CdTblCopLen and the dimension copy share one walk that checks a stream's records against
// its size.
constexpr double kTiny = 1e-12;
constexpr int kSheetSlot = 4;
constexpr int kOpRgb = 8;
constexpr const char* kImage = "[JkIMG";
constexpr const char* kMathBox = "[JkMTHBOX]";
constexpr int kTextWrap = 4;     // a text laid out wrapped in its box
constexpr int kTextMathBox = 5;  // a math box
constexpr double kTwoPi = 6.283185307179586;

// Appends one command, opcode first. Room for the whole record is asked for before the first word
// goes in, so a failure adds no partial record, and the record count rises by one per call. The
// values are narrowed to float.
int Record(JsCdSymCop* buf, std::initializer_list<double> words) {
  if (CdSymCopReserve(buf, static_cast<int>(words.size())) != 0) return 1;
  for (double v : words) buf->data[buf->used++] = static_cast<float>(v);
  ++buf->records;
  return 0;
}

// A stream owned until it is handed out.
struct Stream {
  JsCdSymCop b{};
  ~Stream() { JkMemFree(&b.data); }
  // Leaves word 0 open for the record count, which is known only at the end and is written by
  // Release.
  int Start() {
    if (CdSymCopReserve(&b, 1) != 0) return 1;
    b.used = 1;
    return 0;
  }
  void Release(int* words, float** stream) {
    b.data[0] = static_cast<float>(b.records);
    *words = b.used;
    *stream = b.data;
    // Clearing the buffer gives up ownership; without it the destructor would free the block the
    // caller has just received.
    b = JsCdSymCop{};
  }
};

struct TextStream {
  float* data = nullptr;
  ~TextStream() { JkMemFree(&data); }
};

// Lays a text out and appends its records after their word 0.
int AppendText(JsCdSymCop* buf, const JsFnTextAttr& at, const char* text) {
  TextStream ts;
  if (CdTxtCreateCopData(&at, text, 0, &ts.data) != 0 || !ts.data) return 1;
  int words = 0;
  // The length includes the text stream's own word 0.
  if (fnTextBufWords(ts.data, &words) != 0) return 1;
  const int recs = static_cast<int>(ts.data[0]);
  // A text that lays out to nothing is a success and adds nothing.
  if (recs <= 0 || words <= 1) return 0;
  if (CdSymCopReserve(buf, words - 1) != 0) return 1;
  // Word 0 of the text stream is left behind and its count is added to the buffer's instead: a
  // text stream of 41 words with 6 records adds 40 words and 6 records.
  std::memcpy(buf->data + buf->used, ts.data + 1, static_cast<size_t>(words - 1) * sizeof(float));
  buf->used += words - 1;
  buf->records += recs;
  return 0;
}

// A display text that exists but is empty still wins over the source text, so such a cell counts
// as having no text.
const char* TextOf(const JsCdCell& c) { return c.dispText ? c.dispText : c.text; }
bool HasText(const JsCdCell& c) { return TextOf(c) && TextOf(c)[0]; }

// The opcode a word names: 0 for a word that is no opcode.
int OpOf(float v) {
  // The finite and range tests come before the cast, which is undefined for a NaN or a value
  // outside int. A word such as 2.5 gives 0.
  return std::isfinite(v) && v == std::floor(v) && v >= 0.0f && v <= kCop2KindMax ? static_cast<int>(v) : 0;
}

// The operands of the command at stream[pos] within size words: -1 when
// they run past.
long long Operands(const float* stream, long long pos, long long size) {
  const int op = OpOf(stream[pos]);
  // The three words lie at pos + 1 to pos + 3: with pos 10 a size of 14 is enough and 13 is not.
  if (op == kCdSymOpPen) return pos + 3 < size ? 3 : -1;  // the pen always has its three words
  const long long left = size - pos - 1;
  // The number of words left is capped at 2^30 because the callee takes an int.
  const int k = CdCop2CmdLen(op, stream + pos + 1, static_cast<int>(left > (1 << 30) ? (1 << 30) : left));
  return k < 0 || k > left ? -1 : k;
}

// The walk of a stream of size words: its length, or -1.
long long Walk(const float* stream, long long size) {
  if (size < 1) return -1;
  // The count is checked as a float first: it has to be finite, whole, not negative and within the
  // limit before it may drive the loop.
  const float c = stream[0];
  if (!std::isfinite(c) || c < 0.0f || c != std::floor(c) || c > static_cast<float>(kCdTblCopMaxRecs)) return -1;
  const long long recs = static_cast<long long>(c);
  long long pos = 1;
  for (long long r = 0; r < recs; ++r) {
    if (pos >= size) return -1;
    const long long k = Operands(stream, pos, size);
    if (k < 0) return -1;
    pos += 1 + k;
  }
  // The length ends with the last counted record and may be less than size. One pen record gives 1
  // + 1 + 3 = 5 words.
  return pos;
}

double Span(const double* sizes, int from, int n, int count, int (*hidden)(const JsCdTbl*, int), const JsCdTbl* t) {
  double s = 0.0;
  // A span below 1 counts as 1, and one that reaches past the table stops at its edge. Hidden rows
  // or columns add nothing: widths 20, 30, 10 with the second hidden give 30 for a span of 3.
  for (int q = from; q < from + (n > 1 ? n : 1) && q < count; ++q)
    if (q >= 0 && !hidden(t, q)) s += sizes[q];
  return s;
}

// The text record of a cell and its box about the anchor.
void CellText(const JsCdTbl& t, const JsCdCell& c, int row, int col, const double* rh, const double* cw,
              JsFnTextAttr* at) {
  CdTblCellTextAtGet(&c, at);
  // A negative margin in the cell means that the table's margin applies; 0 is a real margin.
  const double hm = c.hMargin < 0 ? t.at.hMargin : c.hMargin, vm = c.vMargin < 0 ? t.at.vMargin : c.vMargin;
  const double w = Span(cw, col, c.colSpan, t.cols, CdTblColumnIsHided, &t) - 2 * hm;
  const double h = Span(rh, row, c.rowSpan, t.rows, CdTblRowIsHided, &t) - 2 * vm;
  // The box starts out with the anchor at its top left, and the alignments below shift it. With
  // textX 50 and w 20, hAlign 2 gives 40 to 60 and hAlign 3 gives 30 to 50; with textY 100 and h
  // 10, vAlign 3 gives 95 to 105.
  double x0 = c.textX, y0 = c.textY - h;
  if (c.textAt.hAlign == 2) x0 = c.textX - w / 2;
  if (c.textAt.hAlign == 3) x0 = c.textX - w;
  if (c.textAt.vAlign == 3) y0 = c.textY - h / 2;
  if (c.textAt.vAlign == 5) y0 = c.textY;
  at->frame[0] = static_cast<float>(x0);
  at->frame[1] = static_cast<float>(y0);
  at->frame[2] = static_cast<float>(x0 + w);
  at->frame[3] = static_cast<float>(y0 + h);
  at->point1[0] = static_cast<float>(c.textX);
  at->point1[1] = static_cast<float>(c.textY);
  if (c.textAt.placement == kTextWrap) at->boxWidth = static_cast<float>(w);
  const char* text = TextOf(c);
  if (text && std::strncmp(text, kMathBox, std::strlen(kMathBox)) == 0) at->boxKind = kTextMathBox;
}

// Whether a cell of the grid is left out: its place, the heading mode,
// hidden columns and rows with all they span.
bool Skipped(const JsCdTbl& t, const JsCdCell& c, int row, int col) {
  // Bit 2 of the mode lets row 0 through and bit 1 column 0; the corner they share is left out in
  // any mode.
  const int mode = t.at.caption;
  if (row == 0 && col == 0) return true;
  if (row == 0 && !(mode & 2)) return true;
  if (col == 0 && !(mode & 1)) return true;
  // A merged cell is dropped only when the whole of its span is hidden; with one visible column
  // and one visible row left it is still drawn, in the smaller box that Span gives.
  auto allHidden = [&](int from, int n, int count, int (*hidden)(const JsCdTbl*, int)) {
    for (int q = from; q < from + (n > 1 ? n : 1) && q < count; ++q)
      if (!hidden(&t, q)) return false;
    return true;
  };
  return allHidden(col, c.colSpan, t.cols, CdTblColumnIsHided) || allHidden(row, c.rowSpan, t.rows, CdTblRowIsHided);
}

int Build(int mono, int withCells, JsCdTbl* t, int first, int last, int flags, Stream* s, JsListObj** atList) {
  JsCdSymCop* b = &s->b;
  if (s->Start() != 0 || Record(b, {kCdSymOpLayer, double(t->layer)}) != 0) return 1;
  if (t->grid && t->grid->count > 0) {
    // The element size is compared before the data is cast, since a list of another record type
    // would be read at wrong offsets.
    if (t->grid->elemSize != static_cast<int>(sizeof(JsCdTblGrid))) return JkListSizeError();
    const auto* g = static_cast<const JsCdTblGrid*>(t->grid->data);
    for (int i = 0; i < t->grid->count; ++i) {
      // Lines without length are dropped together with their pen record.
      if (std::hypot(g[i].x1 - g[i].x0, g[i].y1 - g[i].y0) < kTiny) continue;
      if (Record(b, {kCdSymOpPen, double(g[i].color), double(g[i].lineType), double(g[i].size)}) != 0 ||
          Record(b, {kCdSymOpLine, g[i].x0, g[i].y0, g[i].x1, g[i].y1}) != 0)
        return 1;
    }
  }
  if (!withCells) return 0;
  void *hp = nullptr, *wp = nullptr, *cp = nullptr;
  // The height and width lists must cover the rows and columns of the table, because Span indexes
  // them up to those counts.
  if (CdTblListInq(kCdTblRowHgts, -1, t, &hp) != 0 || CdTblListInq(kCdTblColWids, -1, t, &wp) != 0 ||
      CdTblListInq(kCdTblCells, -1, t, &cp) != 0 || t->rowHgts->count < t->rows || t->colWids->count < t->cols)
    return 1;
  const auto* rh = static_cast<const double*>(hp);
  const auto* cw = static_cast<const double*>(wp);
  auto* cells = static_cast<JsCdCell*>(cp);
  // n counts the entries of the cell list and grid those that belong to the grid; entries from
  // index grid on are handled apart below.
  const int n = t->cells->count, grid = CdTblCntGet(kCdTblCells, t), cols = t->cols > 0 ? t->cols : 1;
  if (atList) {
    if (JkListMk(2, sizeof(JsFnTextAttr), n > 0 ? n : 1, 10, 0, atList) != 0) return 1;
    // One zeroed entry per cell keeps the list parallel to the cells, so index i means the same
    // cell in both even where a cell is skipped.
    const JsFnTextAttr zero{};
    for (int i = 0; i < n; ++i)
      if (JkListSet(*atList, i, &zero) != 0) return 1;
  }
  const int tableColor = t->at.text.color;
  for (int i = 0; i < n; ++i) {
    const JsCdCell& c = cells[i];
    const bool inGrid = i < grid;
    // The row range limits grid cells only. With 4 columns, first 2 and last 3, the indexes 8 to
    // 15 pass.
    if (inGrid && (i < first * cols || i >= (last + 1) * cols)) continue;
    if (!HasText(c) && c.dimRef < 1) continue;
    if (c.covered) continue;
    // Entries past the grid count their rows from 1: with 3 columns and a grid of 12, index 16
    // gives row 4 / 3 + 1 = 2 and column 1.
    const int row = inGrid ? i / cols : (i - grid) / cols + 1, col = i % cols;
    if (inGrid && Skipped(*t, c, row, col)) continue;
    if (!(flags & kCdTblCopNoDims) && c.dimRef > 0) {
      // A colour of -1 lets the dimension keep its own pens. The result is 1 when the dimension
      // was copied, which replaces the text, 0 when there is none to show and the text is used,
      // and negative on failure.
      const int st = CdTblCellDimCop(mono ? tableColor : -1, &c, b);
      if (st < 0) return 1;
      if (st == 1) continue;
    }
    if (!HasText(c)) continue;
    // With the images flag a text without the image mark is not drawn, but its attributes still go
    // into atList.
    const bool drawn = !(flags & kCdTblCopImages) || std::strstr(TextOf(c), kImage);
    if (drawn && Record(b, {kCdSymOpPen, double(mono ? tableColor : c.textAt.color), 0.0, c.textAt.bold ? 2.0 : 1.0}))
      return 1;
    JsFnTextAttr at{};
    // An entry past the grid may have a row number beyond the table, so the row is held to the
    // last one before it indexes the heights.
    CellText(*t, c, row < t->rows ? row : t->rows - 1, col, rh, cw, &at);
    if (atList && JkListSet(*atList, i, &at) != 0) return 1;
    if (drawn && AppendText(b, at, TextOf(c)) != 0) return 1;
  }
  return 0;
}

}  // namespace

int CdTblCopBuild(int mono, int withCells, JsCdTbl* tbl, int first, int last, int flags, int* words, float** stream,
                  JsListObj** atList) {
  constexpr const char* kOp = "CdTblCopBuild";
  // The outputs are cleared before the arguments are checked, so a caller sees no stale pointer
  // after a failure.
  if (words) *words = 0;
  if (stream) *stream = nullptr;
  if (atList) *atList = nullptr;
  if (!tbl || !words || !stream) return DbErrLog(kDbErrNullArg, kOp);
  try {
    Stream s;
    if (Build(mono, withCells, tbl, first, last, flags, &s, atList) != 0) {
      // Build may fail with the list partly filled; it is deleted here so that the caller has
      // nothing to clean up.
      if (atList) JkListDel(atList);
      return DbErrLog(kDbErrNoMemory, kOp);
    }
    s.Release(words, stream);
    return 0;
  } catch (...) {
    if (atList) JkListDel(atList);
    return DbErrCaught(kOp);
  }
}

int CdTblCopCrt(JsCdTbl* tbl, int* cop) {
  constexpr const char* kOp = "CdTblCopCrt";
  if (cop) *cop = -1;
  if (!tbl || !cop) return DbErrLog(kDbErrNullArg, kOp);
  try {
    ActiveSlotScope sheet(kSheetSlot);
    // The texts have to be evaluated before the build, which reads the cells as they stand and
    // computes nothing itself.
    if (sheet.status() != 0 || CdTblEval(kCdTblEvalTexts, tbl) != 0) return 1;
    int n = 0;
    float* s = nullptr;
    // The stored object is built in the table's one colour, with cells, over the rows 0 to rows -
    // 1.
    if (CdTblCopBuild(1, 1, tbl, 0, tbl->rows - 1, 0, &n, &s, nullptr) != 0) return 1;
    const int st = CdCop2Create(kCdTblCopFlag, n, s, cop);
    // The stream is freed whether or not the object could be created.
    JkMemFree(&s);
    if (st != 0) *cop = -1;
    return st != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdTblIndicatorCopious(const JsCdTblInd* ind, int* words, float** stream) {
  constexpr const char* kOp = "CdTblIndicatorCopious";
  if (words) *words = 0;
  if (stream) *stream = nullptr;
  if (!ind || !words || !stream) return DbErrLog(kDbErrNullArg, kOp);
  // A frame without segments or labels is no error: the result is 0 with no words and a null
  // stream.
  if (!ind->segs || !ind->labels) return 0;
  try {
    if (ind->segs->elemSize != static_cast<int>(sizeof(JsCdTblIndSeg)) ||
        ind->labels->elemSize != static_cast<int>(sizeof(JsCdCell)) ||
        (ind->outlines && ind->outlines->elemSize != static_cast<int>(sizeof(JsCdTblIndSeg))))
      return JkListSizeError();
    Stream s;
    JsCdSymCop* b = &s.b;
    if (s.Start() != 0) return DbErrLog(kDbErrNoMemory, kOp);
    const auto* seg = static_cast<const JsCdTblIndSeg*>(ind->segs->data);
    const double band = kCdTblIndStrip;
    for (int i = 0; i < ind->segs->count; ++i) {
      const JsCdTblIndSeg& l = seg[i];
      if (std::hypot(l.x2 - l.x1, l.y2 - l.y1) < kTiny) continue;
      if (Record(b, {kCdSymOpColor, double(kCdTblIndColor)}) || Record(b, {kCdSymOpLine, l.x1, l.y1, l.x2, l.y2}))
        return DbErrLog(kDbErrNoMemory, kOp);
      // The first two segments alone carry a band. A first or second line without length has
      // already been skipped above and gets none.
      if (i > 1) continue;
      // The bands: under (over, for rows growing upward) the first line,
      // right of the second.
      const double dx = i == 1 ? band : 0.0, dy = i == 1 ? 0.0 : ind->orientation == 0 ? -band : band;
      // The corners run along the line and back along its shifted copy, so the outline does not
      // cross itself. A first line from (0,0) to (100,0) with orientation 0 gives (0,0), (100,0),
      // (100,-band), (0,-band).
      if (Record(b, {double(kOpRgb), 120.0, 160.0, 234.0}) ||
          Record(b, {kCdSymOpPolygon, 1.0, 4.0, l.x1, l.y1, l.x2, l.y2, l.x2 + dx, l.y2 + dy, l.x1 + dx, l.y1 + dy}))
        return DbErrLog(kDbErrNoMemory, kOp);
    }
    // The last band leaves its fill colour set, so the indicator colour is put back before the
    // labels.
    if (Record(b, {kCdSymOpColor, double(kCdTblIndColor)})) return DbErrLog(kDbErrNoMemory, kOp);
    const auto* labels = static_cast<const JsCdCell*>(ind->labels->data);
    for (int i = 0; i < ind->labels->count; ++i) {
      if (!HasText(labels[i])) continue;
      JsFnTextAttr at{};
      CdTblCellTextAtGet(&labels[i], &at);
      // Labels get their anchor but no box, unlike table cells, which go through CellText.
      at.point1[0] = static_cast<float>(labels[i].textX);
      at.point1[1] = static_cast<float>(labels[i].textY);
      if (AppendText(b, at, TextOf(labels[i])) != 0) return DbErrLog(kDbErrNoMemory, kOp);
    }
    const double* hl = ind->line;
    // A line without length means there is none to show.
    if (std::hypot(hl[2] - hl[0], hl[3] - hl[1]) >= kTiny &&
        (Record(b, {kCdSymOpPen, 3.0, 3.0, 3.0}) || Record(b, {kCdSymOpLine, hl[0], hl[1], hl[2], hl[3]})))
      return DbErrLog(kDbErrNoMemory, kOp);
    if (ind->outlines && ind->outlines->count > 0) {
      if (Record(b, {kCdSymOpPen, 8.0, 0.0, 3.0})) return DbErrLog(kDbErrNoMemory, kOp);
      const auto* o = static_cast<const JsCdTblIndSeg*>(ind->outlines->data);
      constexpr double kTick = 2.0;
      for (int i = 0; i < ind->outlines->count; ++i) {
        // In an outline x2 and y2 hold the width and height, not a second point as in the
        // segments.
        const double x = o[i].x1, y = o[i].y1, w = o[i].x2, h = o[i].y2;
        // Each corner: one tick along each of its edges.
        for (int k = 0; k < 4; ++k) {
          const double cx = k & 1 ? x + w : x, cy = k & 2 ? y + h : y;
          // Bit 0 of k picks the right side and bit 1 the top, and the ticks point inward: with x
          // 10 and w 50, corner 1 lies at 60 and its tick ends at 58.
          const double sx = k & 1 ? -kTick : kTick, sy = k & 2 ? -kTick : kTick;
          if (Record(b, {kCdSymOpLine, cx, cy, cx + sx, cy}) || Record(b, {kCdSymOpLine, cx, cy, cx, cy + sy}))
            return DbErrLog(kDbErrNoMemory, kOp);
        }
      }
    }
    s.Release(words, stream);
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdTblCellDimCop(int color, const JsCdCell* cell, JsCdSymCop* buf) {
  if (!cell || !buf || cell->dimRef < 1) return 0;
  try {
    ActiveSlotScope sheet(kSheetSlot);
    JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
    JsObjHandle dim{cell->dimRef, nullptr, 0};
    // A reference to an object that is no dimension gives 0, and Build then falls back to the
    // cell's text.
    if (!bin || OmBinObjClass(bin, &dim) != kCdClsDim) return 0;
    JsObjHandle dh, cop;
    if (CellDimDisp(*cell, &dh, &cop) != 0) return 0;
    if (!cop.obj || !cop.obj->record || cop.obj->size < static_cast<int>(sizeof(float))) return 0;
    const auto* v = static_cast<const float*>(cop.obj->record);
    const long long size = cop.obj->size / static_cast<long long>(sizeof(float));
    // The whole stream is checked here, which is why the copy loop below uses the result of
    // Operands without testing it for -1.
    const long long words = Walk(v, size);
    if (words < 0) return 0;
    // The move that puts the last text point on the cell's anchor.
    double dx = 0.0, dy = 0.0;
    JsPerDmAttr member{};
    if (CdDatGetAt(&dh, &member) == 0 && member.points.kind == kDmVLPoint2 && member.points.data &&
        member.points.count > 0) {
      // Points are pairs of doubles, so the last of 3 points starts at index 4.
      const double* p = static_cast<const double*>(member.points.data) + 2 * (member.points.count - 1);
      // The cell's anchor is first moved to the middle of the text: with hAlign 1, textX 20 and a
      // width of 10, ax becomes 25. For vAlign 1 the middle lies below the anchor, for 5 above it.
      double ax = cell->textX, ay = cell->textY;
      if (cell->textAt.hAlign == 1) ax += cell->textWidth / 2;
      if (cell->textAt.hAlign == 3) ax -= cell->textWidth / 2;
      if (cell->textAt.vAlign == 1) ay -= cell->textHeight / 2;
      if (cell->textAt.vAlign == 5) ay += cell->textHeight / 2;
      dx = ax - p[0];
      dy = ay - p[1];
      // A negligible move becomes exactly 0, so the coordinates are copied without a change.
      if (std::fabs(dx) < kTiny && std::fabs(dy) < kTiny) dx = dy = 0.0;
    }
    // Reached whether or not the points were usable, so nothing may return between the read and
    // this call.
    dmFreePerDmAttr(1, &member);
    // Words and counts go through this copy and return to buf in one assignment, which also
    // carries the block pointer in case the reserve replaced it.
    JsCdSymCop out = *buf;
    // The source's length is enough room, since no case below writes more words than it reads; put
    // itself does not check.
    if (CdSymCopReserve(&out, static_cast<int>(words)) != 0) return -1;
    auto put = [&](double w) { out.data[out.used++] = static_cast<float>(w); };
    auto point = [&](long long at) {
      put(v[at] + dx);
      put(v[at + 1] + dy);
    };
    const long long recs = static_cast<long long>(v[0]);
    long long pos = 1;
    for (long long r = 0; r < recs; ++r) {
      const int op = OpOf(v[pos]);
      const long long k = Operands(v, pos, size);
      const long long o = pos + 1;
      switch (op) {
        case kCop2Line: put(op), point(o), point(o + 2); break;
        case kCop2Pline: {
          put(op), put(v[o]);
          for (long long q = 0; q < static_cast<long long>(v[o]); ++q) point(o + 1 + 2 * q);
          break;
        }
        case kCop2Area: {
          // The second word is the number of points; the first is copied as it is.
          put(op), put(v[o]), put(v[o + 1]);
          for (long long q = 0; q < static_cast<long long>(v[o + 1]); ++q) point(o + 2 + 2 * q);
          break;
        }
        case kCop2PlineSet: {
          // Loops as the display object reads them: each its count and points.
          put(op), put(v[o]);
          // q moves through the loops as they are read, because where a loop starts depends on the
          // point counts before it.
          long long q = o + 1;
          for (long long m = static_cast<long long>(v[o]); m > 0; --m) {
            const long long pts = static_cast<long long>(v[q]);
            put(v[q++]);
            for (long long j = 0; j < pts; ++j, q += 2) point(q);
          }
          break;
        }
        case kCop2Circle:
        case kCop2Circle20:
        // The centre is moved, while the word after it does not depend on position and is copied.
        case kCop2Circle22: put(op), point(o), put(v[o + 2]); break;
        case kCop2Arc: {
          put(op), point(o), put(v[o + 2]);
          // Brings both angles into 0 to 2 pi. One fmod keeps the sign of its argument, so a turn
          // is added and the remainder taken again: -1.5708 becomes 4.7124.
          for (int q = 3; q < 5; ++q) put(std::fmod(std::fmod(double(v[o + q]), kTwoPi) + kTwoPi, kTwoPi));
          break;
        }
        case kCdSymOpPen: put(op), put(color >= 0 ? color : v[o]), put(v[o + 1]), put(v[o + 2]); break;
        // Other commands are left out. The continue also skips the record count, which must match
        // what was written, so pos has to be moved on here.
        default: pos = o + k; continue;
      }
      ++out.records;
      pos = o + k;
    }
    *buf = out;
    return 1;
  } catch (...) {
    DbErrCaught("CdTblCellDimCop");
    return -1;
  }
}

int CdTblCopLen(const float* stream, int* words) {
  if (words) *words = 0;
  // Tested before words, so a null stream has length 0 even when words is null too.
  if (!stream) return 0;
  if (!words) return DbErrLog(kDbErrNullArg, "CdTblCopLen");
  size_t bytes = 0;
  // The bound for the walk comes from the allocator, so the stream must be the start of a JkMem
  // block and not a pointer into one.
  if (JkMemSize(stream, &bytes) != 0) return DbErrLog(kDbErrBadArg, "CdTblCopLen: not a block");
  const long long n = Walk(stream, static_cast<long long>(bytes / sizeof(float)));
  if (n < 0) return DbErrLog(kDbErrBadArg, "CdTblCopLen: records past the stream or too many");
  *words = static_cast<int>(n);
  return 0;
}
