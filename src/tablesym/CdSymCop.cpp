// The display data of drafting symbols: the growable stream, its record
// writers, the stream of a symbol's elements and texts, the stream of its
// terminators, and the walk that measures a stream.
#include "tablesym/CdSymCop.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "display/CdDispAttr.h"
#include "font/FontNames.h"
#include "font/FontTextBuf.h"
#include "tablesym/CdSymInt.h"
#include "text/CdTxt.h"

using namespace Halvern::Tarvo::Db;

namespace {

// One record: the opcode and its operands.
int Record(JsCdSymCop* buf, std::initializer_list<double> words) {
  // The opcode is the first of the words, so a pen record takes four. Room for the whole record is
  // made before the first word is stored, so a failure leaves neither half a record nor a raised
  // count.
  const int k = static_cast<int>(words.size());
  if (CdSymCopReserve(buf, k) != 0) return 1;
  for (double v : words) buf->data[buf->used++] = static_cast<float>(v);
  ++buf->records;
  return 0;
}

// A pen: the colour, line type and width of the lines that follow.
struct Pen {
  int color, type, width;
};

int PenRecord(JsCdSymCop* buf, const Pen& p) {
  return Record(buf, {kCdSymOpPen, double(p.color), double(p.type), double(p.width)});
}

// The line attribute of the record's kind (zero for the kinds without).
JsWireAt LineOf(const JsCdSym& s) {
  switch (s.kind) {
    case kCdSymSurF: return s.u.surF.line;
    case kCdSymWeld: return s.u.weld.line;
    case kCdSymQuad: return s.u.quad.line;
    case kCdSymBead: return s.u.bead.line;
    case kCdSymEndTt: return s.u.endTt.line;
    default: return JsWireAt{};
  }
}

// A stream owned until it is handed out.
class Stream {
 public:
  Stream() = default;
  // Frees the block on every early return of the callers. After Release the buffer is all zero, so
  // the block handed out is no longer reached from here.
  ~Stream() { JkMemFree(&buf_.data); }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  JsCdSymCop* get() { return &buf_; }
  // The count stored in word 0, and the block handed out.
  void Release(int* words, float** stream) {
    // The record count is known only at the end, so the word set aside by Start is filled here.
    // Start must have succeeded, since the block is written without a test.
    buf_.data[0] = static_cast<float>(buf_.records);
    *words = buf_.used;
    *stream = buf_.data;
    // Gives up ownership; without this the destructor would free the block the caller has just
    // received.
    buf_ = JsCdSymCop{};
  }
  // Word 0 reserved before the first record.
  int Start() {
    if (CdSymCopReserve(&buf_, 1) != 0) return 1;
    // Counts word 0 as used but not as a record; it holds no value until Release writes it.
    buf_.used = 1;
    return 0;
  }

 private:
  JsCdSymCop buf_{};
};

// The font layer's stream of one text element, freed at scope end.
struct TextStream {
  float* data = nullptr;
  ~TextStream() { JkMemFree(&data); }
};

// Appends the layout of a text element: the text pen around it when it has
// records and differs from the symbol's pen.
int Text(JsCdSymCop* buf, const JsCdSymText& t, const Pen& pen, int textColor, int textWidth, bool* restore) {
  JsFnTextAttr at;
  if (CdSymTextBndl(&t, &at) != 0) return 1;
  // The anchor is set after the attributes are fetched, so the element's own position is the one
  // the layout is made with.
  at.point1[0] = static_cast<float>(t.x);
  at.point1[1] = static_cast<float>(t.y);
  TextStream ts;
  if (CdTxtCreateCopData(&at, t.text, 0, &ts.data) != 0) return 1;
  if (!ts.data) return 0;  // a text of blanks draws nothing
  // The layout is measured by the font layer's own walk of its buffer.
  int words = 0;
  if (fnTextBufWords(ts.data, &words) != 0) return 1;
  const int recs = static_cast<int>(ts.data[0]);
  if (recs <= 0 || words <= 1) return 0;
  // A different width needs a full pen record, which carries the text colour as well; a different
  // colour alone takes the two-word colour record. The restore flag makes CdSymCopious write the
  // symbol's pen again before the next element it draws, so a text at the end leaves no needless
  // pen record behind it.
  if (textWidth != pen.width) {
    if (PenRecord(buf, Pen{textColor, pen.type, textWidth}) != 0) return 1;
    *restore = true;
  } else if (textColor != pen.color) {
    if (Record(buf, {kCdSymOpColor, double(textColor)}) != 0) return 1;
    *restore = true;
  }
  // The layout's own word 0 is dropped and its count added to this stream's: a layout of 25 words
  // holding 6 records appends 24 words and raises the record count by 6.
  if (CdSymCopReserve(buf, words - 1) != 0) return 1;
  std::memcpy(buf->data + buf->used, ts.data + 1, static_cast<size_t>(words - 1) * sizeof(float));
  buf->used += words - 1;
  buf->records += recs;
  return 0;
}

// The terminator elements of a kind that has them (1, 2, 4).
bool HasTerminators(int kind) { return kind == kCdSymSurF || kind == kCdSymWeld || kind == kCdSymQuad; }

// A count word: a whole number from 0 to max, else -1.
long long CountOf(float v, long long max) {
  // The tests come before the conversion because turning a float that is not finite or out of
  // range into an integer is undefined. 7.0 gives 7; 2.5 and -1.0 give -1.
  if (!std::isfinite(v) || v < 0.0f || v > static_cast<float>(max) || v != std::floor(v)) return -1;
  return static_cast<long long>(v);
}

}  // namespace

// Growth is k rounded up to a multiple of 200, and at least one word stays spare. With 199 words
// used of 200, one more word makes the room 400; with 150 used, a request for 450 adds 600 and
// makes it 800. The block may move, so positions in it must be kept as indices across a call.
int CdSymCopReserve(JsCdSymCop* buf, int k) {
  if (!buf || k < 0) return DbErrLog(kDbErrBadArg, "CdSymCopReserve");
  long long cap = buf->data ? buf->capacity : 0;
  if (!buf->data) cap = kCdSymCopRoom;
  if (buf->used + static_cast<long long>(k) >= cap) cap += (k + kCdSymCopRoom - 1) / kCdSymCopRoom * kCdSymCopRoom;
  // The sum is made in 64 bits and bounded here, so that capacity and used fit their 32-bit
  // fields.
  if (cap > (1 << 28)) return DbErrLog(kDbErrNoMemory, "CdSymCopReserve");
  if (buf->data && cap == buf->capacity) return 0;
  // The resize works on a copy of the pointer, and the buffer's fields change only once it has
  // succeeded.
  float* data = buf->data;
  if (JkMemResize(static_cast<size_t>(cap) * sizeof(float), &data) != 0) return 1;
  buf->data = data;
  buf->capacity = static_cast<int>(cap);
  return 0;
}

int CdSymCopPoint(JsCdSymCop* buf, double x, double y) { return Record(buf, {kCdSymOpPoint, x, y}); }

int CdSymCopLine(JsCdSymCop* buf, double x1, double y1, double x2, double y2) {
  return Record(buf, {kCdSymOpLine, x1, y1, x2, y2});
}

int CdSymCopArc(JsCdSymCop* buf, double cx, double cy, double radius, double start, double end) {
  return Record(buf, {kCdSymOpArc, cx, cy, radius, start, end});
}

int CdSymCopCircle(JsCdSymCop* buf, double cx, double cy, double radius, int dot) {
  return Record(buf, {double(dot ? kCdSymOpDot : kCdSymOpCircle), cx, cy, radius});
}

int CdSymCopPoly(JsCdSymCop* buf, const JsCdSymPoly* poly) {
  if (!buf || !poly) return DbErrLog(kDbErrNullArg, "CdSymCopPoly");
  const int n = poly->count;
  if (n < 0 || n > kCdSymPolyMax) return DbErrLog(kDbErrBadArg, "CdSymCopPoly: point count");
  // Fill takes precedence over closed, since a filled loop needs no repeated point. A filled
  // triangle takes 3 + 6 = 9 words, a closed outline of three points 2 + 6 + 2 = 10 with a point
  // count of 4, and an open one 8.
  const bool fill = poly->fill != 0, closed = !fill && poly->closed != 0 && n > 0;
  const int words = (fill ? 3 : 2) + 2 * n + (closed ? 2 : 0);
  if (CdSymCopReserve(buf, words) != 0) return 1;
  float* out = buf->data + buf->used;
  int w = 0;
  if (fill) {
    out[w++] = kCdSymOpPolygon;
    out[w++] = 1.0f;
    out[w++] = static_cast<float>(n);
  } else {
    out[w++] = kCdSymOpPline;
    out[w++] = static_cast<float>(n + (closed ? 1 : 0));
  }
  // For a closed polyline the last pass has i equal to n, and i % n brings back point 0. With no
  // points closed is false and the loop does not run, so there is no division by zero.
  for (int i = 0; i < n + (closed ? 1 : 0); ++i) {
    out[w++] = static_cast<float>(poly->pts[i % n][0]);
    out[w++] = static_cast<float>(poly->pts[i % n][1]);
  }
  buf->used += w;
  ++buf->records;
  return 0;
}

int CdSymCopTerm(JsCdSymCop* buf, const JsCdSymTerm* term) {
  if (!buf || !term) return DbErrLog(kDbErrNullArg, "CdSymCopTerm");
  const int t = term->trmType;
  // The nine arrow heads share one three-point polygon and differ here only in the two flags. Type
  // 8 sets both fill and closed, and CdSymCopPoly then lets fill decide.
  if (t >= 1 && t <= 9) {
    JsCdSymPoly p{};
    p.fill = t >= 7 ? 1 : 0;
    p.closed = t >= 4 ? 1 : 0;
    p.count = 3;
    std::memcpy(p.pts, term->pts, sizeof term->pts);
    return CdSymCopPoly(buf, &p);
  }
  if (t == 10) return CdSymCopLine(buf, term->pts[0][0], term->pts[0][1], term->pts[1][0], term->pts[1][1]);
  if (t == 11 || t == 12) {
    const double r = std::fabs(term->pts[1][0] - term->pts[0][0]);
    return CdSymCopCircle(buf, term->pts[0][0], term->pts[0][1], r, t == 12);
  }
  return 0;
}

int CdSymCopious(JsCdSym* sym, uint8_t flags, int* words, float** stream) {
  try {
    // The outputs are cleared before the arguments are checked, so a return of 1 leaves no stale
    // pointer with the caller. The stream goes out only at the end, through Release.
    if (words) *words = 0;
    if (stream) *stream = nullptr;
    if (!sym || !words || !stream) return DbErrLog(kDbErrNullArg, "CdSymCopious");
    JsListObj** field = Sym::EntListOf(sym);
    if (!field) return DbErrLog(kDbErrBadArg, "CdSymCopious: a kind without elements");
    JsListObj* list = *field;
    if (!list) return DbErrLog(kDbErrNullArg, "CdSymCopious: the symbol is not evaluated");
    const JsWireAt line = LineOf(*sym);
    Pen pen{line.color, line.lineType, line.width};
    int textColor = pen.color, textWidth = pen.width;
    const char* font = nullptr;
    if (sym->kind == kCdSymSurF) {
      textColor = sym->u.surF.textColor;
      font = sym->u.surF.fontName;
    } else if (sym->kind == kCdSymWeld) {
      textColor = sym->u.weld.textColor;
      font = sym->u.weld.fontName;
    }
    if (font && fnIsTTFont(font)) textWidth = 1;
    // This follows the choice by kind, so a dangling symbol's colour replaces the text colour of
    // kinds 1 and 2 as well as the line colour.
    if (sym->dangling == 1) pen.color = textColor = JgDangDimColor & 0xff;

    Stream s;
    JsCdSymCop* buf = s.get();
    // Word 0, two words of layer and four of pen come first, so the first element's record starts
    // at word 7.
    if (s.Start() != 0 || Record(buf, {kCdSymOpLayer, double(sym->layer)}) != 0 || PenRecord(buf, pen) != 0) return 1;
    // The open rotation bracket: the word of its first operand, -1 none.
    int bracket = -1;
    auto open = [&] {
      // Taken before Record moves used on: with 7 words used the opcode lands in word 7 and its
      // operands in 8 to 11, so bracket is 8. It is an index, not a pointer, because later records
      // may move the block.
      bracket = buf->used + 1;
      return Record(buf, {kCdSymOpPush, 0.0, 0.0, 0.0, 0.0});
    };
    // With the flag set the bracket opens ahead of all elements and the first rotation mark closes
    // it. Without it the first mark opens the bracket and the second closes it.
    if (sym->kind == kCdSymSurF && sym->u.surF.bracket && open() != 0) return 1;
    bool restore = false;
    for (int i = 0; i < list->count; ++i) {
      const JsCdSymEnt* e = Sym::EntAt(list, i);
      if (!e) return 1;
      // Elements of a negative type are passed over before the pen is looked at, so they cause no
      // pen record. The rotation mark is let through because it steers the bracket.
      if (e->type < 0 && e->type != kCdSymEntRotMark) continue;
      // The symbol's pen is put back just before the next element rather than after the one that
      // changed it. Text relies on this: it compares its colour and width with the symbol's pen,
      // which must then be the one in force.
      if (restore) {
        if (PenRecord(buf, pen) != 0) return 1;
        restore = false;
      }
      int st = 0;
      switch (e->type) {
        case kCdSymEntPoint: st = CdSymCopPoint(buf, e->u.point.x, e->u.point.y); break;
        case kCdSymEntLine2:
          // This line kind is drawn with line type 2 and otherwise like a plain line, hence the
          // fall-through. The test of st below keeps the line from being written after a failed
          // pen record.
          st = PenRecord(buf, Pen{pen.color, 2, pen.width});
          restore = true;
          [[fallthrough]];
        case kCdSymEntLine: {
          const JsCdSymLine& l = e->u.line;
          if (st == 0 && std::hypot(l.x2 - l.x1, l.y2 - l.y1) >= 1e-12) st = CdSymCopLine(buf, l.x1, l.y1, l.x2, l.y2);
          break;
        }
        case kCdSymEntArc: {
          const JsCdSymArc& a = e->u.arc;
          st = CdSymCopArc(buf, a.cx, a.cy, a.radius, a.start, a.end);
          break;
        }
        case kCdSymEntCircle: st = CdSymCopCircle(buf, e->u.circle.cx, e->u.circle.cy, e->u.circle.radius, 0); break;
        case kCdSymEntPoly: st = CdSymCopPoly(buf, &e->u.poly); break;
        case kCdSymEntTerm: st = CdSymCopTerm(buf, &e->u.term); break;
        case kCdSymEntText:
          if (!(flags & 1)) st = Text(buf, e->u.text, pen, textColor, textWidth, &restore);
          break;
        case kCdSymEntRotMark:
          // Only the surface finish turns its mark in a bracket; a marker of
          // another kind (a terminator of type 0) draws nothing.
          if (sym->kind != kCdSymSurF) break;
          if (bracket < 0) {
            st = open();
          } else {
            // The angle and centre are known only from the closing mark, so they are written back
            // over the zeros stored when the bracket opened. Setting bracket to -1 lets a later
            // mark open a new one.
            float* o = buf->data + bracket;
            o[0] = 0.0f;
            o[1] = static_cast<float>(e->u.term.angle);
            o[2] = static_cast<float>(e->u.term.pts[0][0]);
            o[3] = static_cast<float>(e->u.term.pts[0][1]);
            bracket = -1;
            st = Record(buf, {kCdSymOpPop});
          }
          break;
        default: break;
      }
      if (st != 0) return 1;
    }
    s.Release(words, stream);
    return 0;
  } catch (...) {
    return DbErrCaught("CdSymCopious");
  }
}

int CdSymTermCopious(JsCdSym* sym, int* words, float** stream, int* count, int32_t** ends) {
  try {
    if (words) *words = 0;
    if (stream) *stream = nullptr;
    if (count) *count = 0;
    if (ends) *ends = nullptr;
    if (!sym || !words || !stream || !count || !ends) return DbErrLog(kDbErrNullArg, "CdSymTermCopious");
    const JsWireAt line = LineOf(*sym);
    Stream s;
    JsCdSymCop* buf = s.get();
    if (s.Start() != 0 || Record(buf, {kCdSymOpLayer, double(sym->layer)}) != 0 ||
        PenRecord(buf, Pen{line.color, line.lineType, line.width}) != 0)
      return 1;
    int32_t* at = nullptr;
    int n = 0, room = 0;
    JkScopeExit freeAt([&] { JkMemFree(&at); });
    JsListObj** field = HasTerminators(sym->kind) ? Sym::EntListOf(sym) : nullptr;
    JsListObj* list = field ? *field : nullptr;
    // A kind without terminators, or a symbol not yet evaluated, leaves list null and still yields
    // a stream of layer and pen, where CdSymCopious would return 1.
    for (int i = 0; list && i < list->count; ++i) {
      const JsCdSymEnt* e = Sym::EntAt(list, i);
      if (!e) return 1;
      if (e->type != kCdSymEntTerm) continue;
      if (CdSymCopTerm(buf, &e->u.term) != 0) return 1;
      if (n == room) {
        room += 8;
        if (JkMemResize(static_cast<size_t>(room) * sizeof(int32_t), &at) != 0) return 1;
      }
      // Positions count from the start of the stream. A filled head of 9 words after the 7 leading
      // ones ends at 16, and an open one of 8 words after it at 24. A terminator that writes
      // nothing repeats the position before it, so entries stay in step with the elements.
      at[n++] = buf->used;
    }
    // Nothing after this point can fail, so the stream and the array of ends are handed over
    // together.
    s.Release(words, stream);
    freeAt.Release();
    *count = n;
    *ends = at;
    return 0;
  } catch (...) {
    return DbErrCaught("CdSymTermCopious");
  }
}

int CdSymCopLen(const float* stream, int* words) {
  if (words) *words = 0;
  if (!stream || !words) return DbErrLog(kDbErrNullArg, "CdSymCopLen");
  size_t bytes = 0;
  // The block's size bounds every read below, so the pointer must be the start of the block. The
  // block usually has spare room, which the result leaves out: a fresh 200-word block with just a
  // layer and a pen gives 7.
  if (JkMemSize(stream, &bytes) != 0) return DbErrLog(kDbErrBadArg, "CdSymCopLen: not a block");
  const long long size = static_cast<long long>(bytes / sizeof(float));
  const long long recs = size < 1 ? -1 : CountOf(stream[0], kCdSymCopMaxRecs);
  if (recs < 0) return DbErrLog(kDbErrBadArg, "CdSymCopLen: record count");
  long long pos = 1;
  // The operands of the record at pos (its opcode read); -1 when they do
  // not fit.
  auto operands = [&](int op) -> long long {
    // A count is read only inside the block and may not exceed the block's size, which keeps the
    // sums made from it small.
    auto word = [&](long long at) { return at < size ? CountOf(stream[at], size) : -1; };
    switch (op) {
      case 1:
      case 10:
      case 15: return 2;
      case 2:
      case 16: return 4;
      case 3:
      case 7: {
        const long long n = word(pos);
        return n < 0 ? -1 : 1 + 2 * n;
      }
      case 4: {
        const long long m = word(pos);
        if (m < 0) return -1;
        // The number of loops is followed by a point count for each, then by the points. The
        // filled triangle of CdSymCopPoly has m = 1 and n = 3, so k = 1 + 1 + 6 = 8, nine words
        // with its opcode.
        long long k = 1 + m;
        for (long long j = 0; j < m; ++j) {
          const long long n = word(pos + 1 + j);
          if (n < 0) return -1;
          k += 2 * n;
          // Leaves as soon as the sum passes the block, before further counts are added.
          if (pos + k > size) return -1;
        }
        return k;
      }
      case 5:
      case 8:
      case 12:
      case 20: return 3;
      case 6: return 5;
      case 9:
      case 11:
      case 14: return 1;
      case 21: {
        // Here the point count is the second operand, so it is read one word further on than for a
        // polyline.
        const long long n = word(pos + 1);
        return n < 0 ? -1 : 2 + 2 * n;
      }
      // Opcodes not listed, the closing bracket 17 among them, have no operands, so the walk goes
      // on with the next word.
      default: return 0;
    }
  };
  for (long long r = 0; r < recs; ++r) {
    if (pos >= size) return DbErrLog(kDbErrBadArg, "CdSymCopLen: records past the stream");
    const float v = stream[pos++];
    const int op = std::isfinite(v) && v >= 1.0f && v <= 21.0f && v == std::floor(v) ? static_cast<int>(v) : 0;
    const long long k = operands(op);
    // A record may end exactly at the end of the block; one word more is refused.
    if (k < 0 || pos + k > size) return DbErrLog(kDbErrBadArg, "CdSymCopLen: records past the stream");
    pos += k;
  }
  *words = static_cast<int>(pos);
  return 0;
}
