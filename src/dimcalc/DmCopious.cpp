// The float streams of an evaluated dimension: each element kind written
// as its records, the text bundles with their outlines, decorations, boxes
// and frames, and the walk that measures a finished stream.
#include "dimcalc/DmCopious.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "core/JkMem.h"
#include "dimeval/DimenErr.h"
#include "font/FontNames.h"
#include "text/CdTxt.h"

namespace {

// Growth is rounded up to whole multiples of this step, so many small records share one resize.
constexpr int kStep = 200;       // growth of a stream, in words
constexpr int kDispFirst = 200;  // first room of the display stream
constexpr int kPickFirst = 100;  // first room of the pick stream
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kArcFrom = 0.8377580409572781;  // 48 degrees: the arc-length arc
constexpr double kArcTo = 2.303834612632515;     // 132 degrees
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

// Must keep the layout of JsPoint2, since polyline points are read in place through a cast to this
// type.
struct Pt {
  double x;
  double y;
};

// Appends words whose room was made.
class Put {
 public:
  // Holds the buffer, not its data pointer, so a resize between two writes does no harm. F has no
  // bounds check: the room for every word must be reserved before it is written.
  explicit Put(JsDmCopBuf* b) : b_(b) {}
  void F(double v) { b_->data[b_->used++] = static_cast<float>(v); }
  void P(Pt p) {
    F(p.x);
    F(p.y);
  }
  // Writes kPenWords words. A negative style goes out as 0 and a width below 1 as 1, so a record
  // is valid even when the caller has not adjusted its element.
  void Pen(int colour, int style, int width) {
    F(kDmCopPen);
    F(colour);
    F(style < 0 ? 0 : style);
    F(width < 1 ? 1 : width);
  }

 private:
  JsDmCopBuf* b_;
};

constexpr int kPenWords = 4;

// Word counts are summed as long and checked here before they are narrowed to the int that
// dmCopReserve takes.
int Reserve(const char* op, long words, JsDmCopBuf* buf) {
  if (words > INT_MAX) return DimenErrLog(kDimenErrNoMemory, op);
  return dmCopReserve(static_cast<int>(words), buf);
}

// A list's elements as an array, or null when it holds none it can be
// trusted with (its count clamped to its room).
template <class T>
T* Elems(const JsDimVList& l, int* n) {
  *n = 0;
  // A null result always comes with *n at 0, so callers can loop on the count without testing the
  // pointer.
  if (!l.data || l.count <= 0 || l.capacity <= 0) return nullptr;
  *n = l.count < l.capacity ? l.count : l.capacity;
  return static_cast<T*>(l.data);
}

// The points of a polyline, or null (logged) when its list is no point
// list it can be read from.
const JsPoint2* PlinePoints(const JsDmPline& p, int* n, const char* op) {
  *n = 0;
  // An empty list is no error: null with *n at 0. Only *n at -1 means failure, so callers test the
  // count and not the pointer.
  if (p.points.count == 0) return nullptr;
  if (p.points.kind != kDmVLPoint2 || p.points.count < 0 || p.points.count > p.points.capacity || !p.points.data) {
    DimenErrLog(kDimenErrInternal, op);
    *n = -1;
    return nullptr;
  }
  *n = p.points.count;
  return static_cast<const JsPoint2*>(p.points.data);
}

// Writes an open (or closed: first point again) polyline or a one-loop
// polygon of n points, with its pen first when a pen is given.
int Shape(int code, const Pt* pts, int n, bool closed, const int* pen, JsDmCopBuf* buf, const char* op) {
  // A closed shape repeats its first point, in the coordinates and in the count. A closed triangle
  // with a pen takes 4 + 1 + 1 + 8 = 14 words: pen, code, count 4 and four points.
  const long pts2 = 2L * (n + (closed && n > 0 ? 1 : 0));
  const long words = (pen ? kPenWords : 0) + 1 + (code == kDmCopPolyline ? 1 : 2) + pts2;
  if (Reserve(op, words, buf) != 0) return 1;
  Put w(buf);
  if (pen) w.Pen(pen[0], pen[1], pen[2]);
  w.F(code);
  // Other codes carry a loop count before the point count; it is 1 because this function writes a
  // single loop. ArgWords reads the same order back.
  if (code != kDmCopPolyline) w.F(1);
  w.F(n + (closed && n > 0 ? 1 : 0));
  for (int i = 0; i < n; ++i) w.P(pts[i]);
  if (closed && n > 0) w.P(pts[0]);
  // The pen is a record of its own. The total must match the records really written, because Walk
  // steps through exactly that many.
  buf->records += pen ? 2 : 1;
  return 0;
}

// A pen and one record of fixed arguments.
int Record(const int pen[3], int code, std::initializer_list<double> args, JsDmCopBuf* buf, const char* op) {
  // A line, for instance, needs 4 words of pen, 1 of code and 4 of coordinates, 9 in all, and
  // counts as two records.
  if (Reserve(op, kPenWords + 1 + static_cast<long>(args.size()), buf) != 0) return 1;
  Put w(buf);
  w.Pen(pen[0], pen[1], pen[2]);
  w.F(code);
  for (double v : args) w.F(v);
  buf->records += 2;
  return 0;
}

int Segment(const int pen[3], Pt a, Pt b, JsDmCopBuf* buf, const char* op) {
  return Record(pen, kDmCopLine, {a.x, a.y, b.x, b.y}, buf, op);
}

int Round(int code, const int pen[3], Pt c, double r, JsDmCopBuf* buf, const char* op) {
  return Record(pen, code, {c.x, c.y, r}, buf, op);
}

int ArcRec(const int pen[3], Pt c, double r, double s, double e, JsDmCopBuf* buf, const char* op) {
  return Record(pen, kDmCopArc, {c.x, c.y, r, s, e}, buf, op);
}

// Brings an angle into [0, 2 pi): -pi/2 becomes 3 pi/2. Values within 1e-8 of either end become 0,
// so rounding cannot yield an angle just short of a full turn.
double Norm(double a) {
  double v = std::fmod(a, kTwoPi);
  if (v < 0) v += kTwoPi;
  if (v < 1e-8 || kTwoPi - v < 1e-8) v = 0.0;
  return v;
}

// The words a record of a stream takes after its code (the count of its
// arguments), read within the words left; -1 when they do not fit.
long ArgWords(const float* s, long at, long left, int code) {
  // A count at s[at + k] (k < left): a whole number 0 to left.
  auto count = [&](long k, long* n) {
    if (k >= left) return false;
    const float v = s[at + k];
    // The test against left comes before the cast, so the conversion cannot overflow and a damaged
    // count cannot start a long loop.
    if (!std::isfinite(v) || v < 0 || v != std::floor(v) || v > static_cast<float>(left)) return false;
    *n = static_cast<long>(v);
    return true;
  };
  long n = 0;
  long words = 0;
  switch (code) {
    case kDmCopHeader:
    case 11: words = 1; break;
    case 1:
    case 10:
    case kDmCopCritPoint: words = 2; break;
    case kDmCopPen:
    case kDmCopCircle:
    case kDmCopDisc:
    case 22: words = 3; break;
    case kDmCopLine:
    case kDmCopTextOpen: words = 4; break;
    case kDmCopArc:
    case 13: words = 5; break;
    case 8: words = 6; break;  // the converter's three-point arc
    case kDmCopPolyline:
    case 7:
    case 9:  // the converter's curve: n control points
      // The count is only known to be at most left here; whether its 2 * n coordinates fit as well
      // is decided by the test at the end.
      if (!count(0, &n)) return -1;
      words = 1 + 2 * n;
      break;
    case kDmCopPolygon:
    case kDmCopTextBox: {
      long loops = 0;
      if (!count(0, &loops)) return -1;
      long sum = 0;
      for (long k = 0; k < loops; ++k) {
        // The loop counts stand one after another behind the number of loops, and all the
        // coordinates follow them. One loop of 3 points gives 1 + 1 + 6 = 8 words, as Shape writes
        // it.
        if (!count(1 + k, &n)) return -1;
        sum += n;
        // Stopping as soon as the sum passes the words left keeps it small, whatever the number of
        // loops.
        if (sum > left) return -1;
      }
      words = 1 + loops + 2 * sum;
      break;
    }
    case 21:
      // The count is the second argument here, so two words stand before the points.
      if (!count(1, &n)) return -1;
      words = 2 + 2 * n;
      break;
    case 28:
      if (!count(0, &n)) return -1;
      words = 1 + n + 4;
      break;
    // A code not listed takes no arguments; the walk steps over the code word alone.
    default: words = 0; break;
  }
  return words <= left ? words : -1;
}

// The length of a stream of `words` words; 1 when it does not hold its
// records (logged).
int Walk(const float* s, long words, int* length, const char* op) {
  *length = 0;
  if (words < 1) return DimenErrLog(kDimenErrInternal, op);
  const float c = s[0];
  // Word 0 is the record count. It has to be a finite whole number within the limit before it is
  // cast and used as the loop bound.
  if (!std::isfinite(c) || c != std::floor(c) || c > static_cast<float>(kDmCopMaxRecords))
    return DimenErrLog(kDimenErrInternal, op);
  long pos = 1;
  // A count of 0 or less runs no round and leaves a length of 1, the count word itself.
  for (long r = 0; r < static_cast<long>(c); ++r) {
    if (pos >= words) return DimenErrLog(kDimenErrInternal, op);
    const float code = s[pos];
    if (!std::isfinite(code) || code != std::floor(code)) return DimenErrLog(kDimenErrInternal, op);
    const int k = code >= 0 && code <= 1000 ? static_cast<int>(code) : -1;  // others carry no arguments
    // The words left exclude the code just read. A stream of one line record starts at pos 1,
    // finds 4 arguments and ends at pos 6, which is its length.
    const long a = ArgWords(s, pos + 1, words - pos - 1, k);
    if (a < 0) return DimenErrLog(kDimenErrInternal, op);
    pos += 1 + a;
  }
  *length = static_cast<int>(pos);
  return 0;
}

// The byte of the flag word in an element of a kind.
size_t FlagAt(int kind) {
  // The flag does not stand at the same place in each kind, so a change to one of these structs or
  // a new element kind has to be matched here.
  switch (kind) {
    case kDmVLCircle: return offsetof(JsDmCircle, visible);
    case kDmVLTerminator: return offsetof(JsDmTerm, visible);
    case kDmVLTextBundle: return offsetof(JsDimTextBndl, visible);
    default: return 12;  // lines, polylines, arcs, critical points: the fourth word
  }
}

// Appends the elements of group g (0 every group) of a list of its kind
// with a writer.
template <class T, class Write>
void Each(const JsDimVList& l, int kind, int g, Write write) {
  // A list of another kind writes nothing, because its elements would be read with the wrong
  // layout.
  if (l.kind != kind) return;
  int n = 0;
  T* e = Elems<T>(l, &n);
  int group = 1;
  for (int i = 0; i < n; ++i) {
    // A group end marker is never written, it only moves on the group number. With A, B, end, C,
    // end and g = 2, the first marker makes the group 2, C is written, and the second marker ends
    // the loop. With g = 0 the markers are just skipped.
    if (dmVLElemFlag(&l, i) == kDmElemGroupEnd) {
      if (g > 0 && ++group > g) break;
      continue;
    }
    if (g == 0 || group == g) write(&e[i]);
  }
}

// Starts a stream with word 0 kept for the record count, hence used = 1. Returns 1 without
// logging; the caller logs.
int NewStream(int room, JsDmCopBuf* b) {
  *b = JsDmCopBuf{};
  void* mem = nullptr;
  if (JkMemAlloc(static_cast<size_t>(room) * sizeof(float), &mem) != 0 || !mem) return 1;
  b->data = static_cast<float*>(mem);
  b->data[0] = 0.0f;
  b->used = 1;
  b->capacity = room;
  return 0;
}

// Hands the stream over to the list: what the list held is freed first, and from then on the list
// owns the data, so the buffer must not be freed or written again.
void Attach(JsDmCopBuf* b, JsDimVList* l) {
  dmVLFree(l);
  // The count is kept in records while the stream grows and enters word 0 only here. Until then
  // the data cannot be measured by dmCopiousLen.
  b->data[0] = static_cast<float>(b->records);
  *l = JsDimVList{1, 3, b->used, b->used, b->data};
}

}  // namespace

// Returns 0 for a null list, an index outside the elements and a kind without a known size, so 0
// does not prove that the element exists.
int32_t dmVLElemFlag(const JsDimVList* list, int i) {
  int n = 0;
  // The char type serves only to check the list and clamp its count; the element's address is
  // worked out below from the size of its kind.
  if (!list || i < 0 || !Elems<char>(*list, &n) || i >= n) return 0;
  const int size = dmVLElemSize(list->kind);
  if (size <= 0) return 0;
  int32_t flag = 0;
  // Copied bytewise, since the offset depends on the kind and the data has no static type here.
  std::memcpy(&flag, static_cast<const char*>(list->data) + static_cast<size_t>(i) * size + FlagAt(list->kind),
              sizeof flag);
  return flag;
}

// Makes room for count more words, and creates the stream when the buffer has no data yet. The
// data may move, so pointers into it must be taken again afterwards.
int dmCopReserve(int count, JsDmCopBuf* buf) {
  constexpr const char* kOp = "dmCopReserve";
  if (!buf || count < 0) return DimenErrLog(kDimenErrNullArg, kOp);
  if (buf->used < 0 || buf->capacity < 0 || buf->used > buf->capacity || (buf->capacity > 0 && !buf->data))
    return DimenErrLog(kDimenErrInternal, kOp);
  // A stream still to be created counts as having one used word, the record count.
  const int used = buf->data ? buf->used : 1;
  const long want = static_cast<long>(used) + count;
  // The strict comparison leaves at least one spare word whenever no growth is needed.
  if (buf->data && want < buf->capacity) return 0;
  // With capacity 200, 198 words used and count 9, 207 words are wanted; 9 rounds up to 200 and
  // the room becomes 400. A count of 0 that still needs room grows by one step.
  const long grow = (static_cast<long>(count) + kStep - 1) / kStep * kStep;
  const long room = (buf->data ? buf->capacity : 0) + (grow > 0 ? grow : kStep);
  // Bounds the size in bytes, not just in words, by INT_MAX.
  if (room > INT_MAX / static_cast<long>(sizeof(float))) return DimenErrLog(kDimenErrNoMemory, kOp);
  void* mem = buf->data;
  if (JkMemResize(static_cast<size_t>(room) * sizeof(float), &mem) != 0 || !mem)
    return DimenErrLog(kDimenErrNoMemory, kOp);
  // This test must come before data is replaced below, as the null pointer is what marks a new
  // stream whose count word needs setting.
  if (!buf->data) {
    static_cast<float*>(mem)[0] = 0.0f;
    buf->used = 1;
    buf->records = 0;
  }
  buf->data = static_cast<float*>(mem);
  buf->capacity = static_cast<int32_t>(room);
  return 0;
}

// Writes the line as a pen and a line record. A line that is not shown is a success that writes
// nothing, as in the other element writers.
int dmCopLine(JsDmLine* line, JsDmCopBuf* buf) {
  if (!line || !buf) return DimenErrLog(kDimenErrNullArg, "dmCopLine");
  if (line->words[kDmLineFlag] != kDmElemShown) return 0;
  // The adjusted type and width are stored in the element itself, so the caller's line changes
  // along with the stream.
  if (line->words[kDmLineType] < 0) line->words[kDmLineType] = 0;
  if (line->words[kDmLineWidth] < 1) line->words[kDmLineWidth] = 1;
  // The words array is passed as the pen, so its first three words must stay colour, line type and
  // width in that order.
  return Segment(line->words, {line->x1, line->y1}, {line->x2, line->y2}, buf, "dmCopLine");
}

int dmCopPolyline(JsDmPline* pline, JsDmCopBuf* buf) {
  constexpr const char* kOp = "dmCopPolyline";
  if (!pline || !buf) return DimenErrLog(kDimenErrNullArg, kOp);
  if (pline->visible != kDmElemShown) return 0;
  int n = 0;
  const JsPoint2* p = PlinePoints(*pline, &n, kOp);
  if (n < 0) return 1;
  if (pline->lineType < 0) pline->lineType = 0;
  if (pline->width < 1) pline->width = 1;
  const int pen[3] = {pline->color, pline->lineType, pline->width};
  static_assert(sizeof(JsPoint2) == sizeof(Pt), "2D points of one layout");
  const Pt* pts = reinterpret_cast<const Pt*>(p);
  // A filled polyline goes out as a polygon without repeating its first point; the closed flag
  // matters only for the open form below.
  if (pline->filled) return Shape(kDmCopPolygon, pts, n, false, pen, buf, kOp);
  return Shape(kDmCopPolyline, pts, n, pline->closed != 0, pen, buf, kOp);
}

int dmCopCircle(JsDmCircle* circle, JsDmCopBuf* buf) {
  if (!circle || !buf) return DimenErrLog(kDimenErrNullArg, "dmCopCircle");
  if (circle->visible != kDmElemShown) return 0;
  if (circle->lineType < 0) circle->lineType = 0;
  if (circle->width < 1) circle->width = 1;
  const int pen[3] = {circle->color, circle->lineType, circle->width};
  return Round(circle->filled ? kDmCopDisc : kDmCopCircle, pen, {circle->cx, circle->cy}, circle->radius, buf,
               "dmCopCircle");
}

int dmCopArc(JsDmArc* arc, JsDmCopBuf* buf) {
  if (!arc || !buf) return DimenErrLog(kDimenErrNullArg, "dmCopArc");
  if (arc->visible != kDmElemShown) return 0;
  if (arc->lineType < 0) arc->lineType = 0;
  if (arc->width < 1) arc->width = 1;
  const int pen[3] = {arc->color, arc->lineType, arc->width};
  return ArcRec(pen, {arc->cx, arc->cy}, arc->radius, arc->start, arc->end, buf, "dmCopArc");
}

int dmCopTerm(const JsDmTerm* term, JsDmCopBuf* buf) {
  constexpr const char* kOp = "dmCopTerm";
  if (!term || !buf) return DimenErrLog(kDimenErrNullArg, kOp);
  if (term->visible != kDmElemShown) return 0;
  // A terminator supplies only its colour: it is drawn with line type 0 and width 1.
  const int pen[3] = {term->color, 0, 1};
  Pt p[4];
  // All four points are copied whatever the type, though most types use fewer; type 17 is the one
  // that needs the fourth.
  for (int i = 0; i < 4; ++i) p[i] = {term->pts[i].u, term->pts[i].v};
  switch (term->type) {
    case 1:
    case 2:
    case 3: return Shape(kDmCopPolyline, p, 3, false, pen, buf, kOp);
    case 4:
    case 5:
    case 6:
    case 13:
    case 15: return Shape(kDmCopPolyline, p, 3, true, pen, buf, kOp);
    case 7:
    case 8:
    case 9:
    case 14:
    case 16: return Shape(kDmCopPolygon, p, 3, false, pen, buf, kOp);
    case 10: return Segment(pen, p[0], p[1], buf, kOp);
    case 11:
    // The radius is the x distance from the first point to the second, so that one has to lie to
    // the right: (10, 5) and (12, 5) give radius 2.
    case 12: return Round(term->type == 11 ? kDmCopCircle : kDmCopDisc, pen, p[0], p[1].x - p[0].x, buf, kOp);
    case 17: return Shape(kDmCopPolygon, p, 4, false, pen, buf, kOp);
    // An unlisted type draws nothing and is no error.
    default: return 0;
  }
}

int dmCopPoint(JsDmCritPnt* point, JsDmCopBuf* buf) {
  constexpr const char* kOp = "dmCopPoint";
  if (!point || !buf) return DimenErrLog(kDimenErrNullArg, kOp);
  if (point->visible != kDmElemShown) return 0;
  if (point->lineType < 0) point->lineType = 0;
  if (point->width < 1) point->width = 1;
  const int pen[3] = {point->color, point->lineType, point->width};
  return Record(pen, kDmCopCritPoint, {point->x, point->y}, buf, kOp);
}

int dmCopTextBox(const JsDmPline* pline, JsDmCopBuf* buf) {
  constexpr const char* kOp = "dmCopTextBox";
  if (!pline || !buf) return DimenErrLog(kDimenErrNullArg, kOp);
  if (pline->visible != kDmElemShown) return 0;
  int n = 0;
  const JsPoint2* p = PlinePoints(*pline, &n, kOp);
  if (n < 0) return 1;
  // Written without a pen, so it adds one record and leaves the pen in force as it was.
  return Shape(kDmCopTextBox, reinterpret_cast<const Pt*>(p), n, false, nullptr, buf, kOp);
}

namespace {

// The records of one text bundle; false at the first that cannot be
// written.
bool BundleRecords(JsDimTextBndl* b, int textMode, JsDmCopBuf* buf) {
  constexpr const char* kOp = "dmCopTextBndl";
  const double a = b->angle;
  // u runs along the text and nrm is u turned a quarter to the left. Boxes and decorations are
  // laid out in these axes: at angle pi/2, 2 along and 1 across from (x, y) is (x - 1, y + 2).
  const Pt u{std::cos(a), std::sin(a)};
  const Pt nrm{-u.y, u.x};
  auto at = [&](Pt o, double along, double across) {
    return Pt{o.x + along * u.x + across * nrm.x, o.y + along * u.y + across * nrm.y};
  };
  const Pt o{b->x, b->y};
  const int pen[3] = {b->color, 0, b->lineWidth};
  if (b->frameFlags != 0) {
    double across = b->height / 2.0;
    // Without bit 2 the point lies at half the height. With it, the point lies outside the text by
    // the group offset: at height 10, an offset of -3 gives 13, above the text, and 3 gives -3,
    // below it.
    if (b->frameFlags & 2) across = b->groupOffset < 0 ? b->height - b->groupOffset : -b->groupOffset;
    // The five words are the code, a zero, the angle and the two coordinates of the point.
    if (dmCopReserve(5, buf) != 0) return false;
    Put w(buf);
    w.F(kDmCopTextOpen);
    w.F(0);
    w.F(a);
    w.P(at(o, b->width / 2.0, across));
    buf->records += 1;
  }
  int nl = 0;
  JsDmTextLine* lines = b->lines.kind == kDmVLTextLine ? Elems<JsDmTextLine>(b->lines, &nl) : nullptr;
  for (int i = 0; i < nl; ++i) {
    JsDmTextLine& l = lines[i];
    int nc = 0;
    const char* chars = l.chars.kind == kDmVLByte ? Elems<const char>(l.chars, &nc) : nullptr;
    // An empty line is skipped whole, its box, underline and arc included.
    if (!chars || nc == 0 || chars[0] == '\0') continue;
    // Mode 1 leaves out the character outlines only; the decorations, text box and frame are still
    // written.
    if (textMode != 1) {
      JsFnTextAttr ta{};
      dmTxtGetBndl(i, b, &ta);
      // The characters as a terminated text, whatever the list holds.
      char* text = nullptr;
      if (JkMemAlloc(static_cast<size_t>(nc) + 1, &text) != 0 || !text) return false;
      std::memcpy(text, chars, static_cast<size_t>(nc));
      text[nc] = '\0';
      float* outline = nullptr;
      const int st = CdTxtCreateCopData(&ta, text, 0, &outline);
      // Freed before the status is looked at, so that both outcomes release it.
      JkMemFree(&text);
      int len = 0;
      if (st != 0 || (outline && dmCopiousLen(outline, &len) != 0)) {
        if (outline) JkMemFree(&outline);
        return false;
      }
      const int recs = outline ? static_cast<int>(outline[0]) : 0;  // none for a line of blanks
      if (recs > 0) {
        // The outline is a stream with a count word of its own, which is not copied, hence len -
        // 1. An outline of 21 words with 3 records adds 4 + 20 = 24 words and, with the pen, 4
        // records.
        if (Reserve(kOp, kPenWords + static_cast<long>(len) - 1, buf) != 0) {
          JkMemFree(&outline);
          return false;
        }
        Put w(buf);
        w.Pen(pen[0], pen[1], pen[2]);
        std::memcpy(buf->data + buf->used, outline + 1, static_cast<size_t>(len - 1) * sizeof(float));
        buf->used += len - 1;
        buf->records += 1 + recs;
      }
      JkMemFree(&outline);
    }
    const Pt box{l.boxX, l.boxY};
    if (l.flags & 1) {
      const Pt c[4] = {box, at(box, l.width, 0), at(box, l.width, l.height), at(box, 0, l.height)};
      if (Shape(kDmCopPolyline, c, 4, true, pen, buf, kOp) != 0) return false;
    }
    if (l.flags & 2) {
      // The underline lies a quarter of the spare height above the box's lower edge: height 14 and
      // line height 10 put it at 1.
      const Pt s = at(box, 0, (l.height - l.lineHeight) / 4.0);
      if (Segment(pen, s, at(s, l.width, 0), buf, kOp) != 0) return false;
    }
    if (l.flags & 4) {
      const double h = l.charHeight;
      // The arc is centred over the middle of the line. For a character height of 10 the centre is
      // 7.5 above the box's lower edge and the radius 12, so the top reaches 19.5. Norm is needed
      // because adding the text angle can pass a full turn.
      if (ArcRec(pen, at(box, l.width / 2.0, 0.75 * h), 1.2 * h, Norm(a + kArcFrom), Norm(a + kArcTo), buf, kOp) != 0)
        return false;
    }
  }
  const double w = b->width;
  const double h = b->height;
  const Pt corners[4] = {o, at(o, w, 0), at(o, w, h), at(o, 0, h)};
  // A bundle without extent gets no text box, while the frames below depend on the frame type
  // alone.
  if (w > 0 && h > 0 && Shape(kDmCopTextBox, corners, 4, false, nullptr, buf, kOp) != 0) return false;
  if (b->frameType == 1 && Shape(kDmCopPolyline, corners, 4, true, pen, buf, kOp) != 0) return false;
  if (b->frameType == 2) {
    // The slot round the text as the layout leaves it: the pieces moved
    // along by half the height, the long sides as long as the width, a
    // half circle at each of their ends.
    const double r = h / 2.0;
    // With width 40 and height 10 the radius is 5: the long sides run from 5 to 45 and the half
    // circles carry the slot from 0 to 50. The arcs meet the sides only while they use the same r
    // and w.
    if (Segment(pen, at(o, r, 0), at(o, w + r, 0), buf, kOp) != 0 ||
        Segment(pen, at(o, r, h), at(o, w + r, h), buf, kOp) != 0 ||
        ArcRec(pen, at(o, w + r, r), r, Norm(a - kPi / 2), Norm(a + kPi / 2), buf, kOp) != 0 ||
        ArcRec(pen, at(o, r, r), r, Norm(a + kPi / 2), Norm(a + 3 * kPi / 2), buf, kOp) != 0)
      return false;
  }
  // The same condition as for the opening record, so that each open has its close; nothing in
  // between may change frameFlags.
  if (b->frameFlags != 0) {
    if (dmCopReserve(1, buf) != 0) return false;
    Put(buf).F(kDmCopTextClose);
    buf->records += 1;
  }
  return true;
}

}  // namespace

int dmCopTextBndl(JsDimTextBndl* bundle, int textMode, JsDmCopBuf* buf) {
  constexpr const char* kOp = "dmCopTextBndl";
  try {
    if (!bundle || !buf) return DimenErrLog(kDimenErrNullArg, kOp);
    if (bundle->visible != kDmElemShown) return 0;
    // A bundle is written whole or not at all. The position and record count are noted here and
    // put back when a step fails, which drops the partial records; room gained meanwhile stays.
    const int32_t used = buf->used;
    const int32_t records = buf->records;
    if (BundleRecords(bundle, textMode, buf)) return 0;
    if (buf->data) {
      // A stream created during the failed attempt had used = 0 before, but now has its count
      // word, so used must not fall below 1.
      buf->used = used > 0 ? used : 1;
      buf->records = records;
    }
    return DimenErrLog(kDimenErrInternal, kOp);
  } catch (...) {
    return DimenErrCaught(kOp);
  }
}

// Builds both streams aside and puts them into out only at the end, so a failure before that
// leaves the earlier streams of out in place. Group 0 takes every group, and a negative one is
// refused.
int dmCopious(int group, int textMode, JsDimOut* out) {
  constexpr const char* kOp = "dmCopious";
  if (!out || group < 0) return DimenErrLog(kDimenErrNullArg, kOp);
  JsDmCopBuf disp{};
  JsDmCopBuf pick{};
  try {
    if (NewStream(kDispFirst, &disp) != 0 || NewStream(kPickFirst, &pick) != 0) {
      JkMemFree(&disp.data);
      JkMemFree(&pick.data);
      return DimenErrLog(kDimenErrNoMemory, kOp);
    }
    // Written without a reserve, as the first room of the display stream is far larger than these
    // words. The header counts as the first record.
    disp.data[disp.used++] = kDmCopHeader;
    disp.data[disp.used++] = static_cast<float>(out->layer);
    disp.records = 1;
    // The order of these calls is the order of the records in the stream. The writers' results are
    // not passed on: an element that fails is left out, the rest still follow, and the return
    // stays 0.
    Each<JsDmLine>(out->lines, kDmVLLine, group, [&](JsDmLine* e) { dmCopLine(e, &disp); });
    Each<JsDmPline>(out->leaders, kDmVLPolyline, group, [&](JsDmPline* e) { dmCopPolyline(e, &disp); });
    Each<JsDmCircle>(out->shapes, kDmVLCircle, group, [&](JsDmCircle* e) { dmCopCircle(e, &disp); });
    Each<JsDmArc>(out->arcs, kDmVLArc, group, [&](JsDmArc* e) { dmCopArc(e, &disp); });
    Each<JsDmLine>(out->ctrLines, kDmVLLine, group, [&](JsDmLine* e) { dmCopLine(e, &disp); });
    Each<JsDmTerm>(out->terms, kDmVLTerminator, group, [&](JsDmTerm* e) { dmCopTerm(e, &disp); });
    Each<JsDimTextBndl>(out->texts, kDmVLTextBundle, group,
                        [&](JsDimTextBndl* e) { dmCopTextBndl(e, textMode, &disp); });
    // Critical points go to the pick stream alone, which has no header record.
    Each<JsDmCritPnt>(out->crits, kDmVLCritPoint, group, [&](JsDmCritPnt* e) { dmCopPoint(e, &pick); });
    Attach(&disp, &out->dispStream);
    Attach(&pick, &out->pickStream);
    return 0;
  } catch (...) {
    JkMemFree(&disp.data);
    JkMemFree(&pick.data);
    return DimenErrCaught(kOp);
  }
}

int dmCopiousLen(const float* stream, int* length) {
  constexpr const char* kOp = "dmCopiousLen";
  // Cleared first, so that a failing call leaves 0 and no stale length.
  if (length) *length = 0;
  if (!stream || !length) return DimenErrLog(kDimenErrNullArg, kOp);
  size_t bytes = 0;
  // The bound comes from the memory block, so stream must point to the start of a block of the
  // JkMem allocator. The block may be larger than the stream; the records decide the length.
  if (JkMemSize(stream, &bytes) != 0) return DimenErrLog(kDimenErrInternal, kOp);
  const long words = static_cast<long>(bytes / sizeof(float));
  // A finite count below 1 means no records, and the length is the count word alone. A count that
  // is not finite goes on to Walk, which logs it.
  if (words >= 1 && stream[0] < 1.0f && std::isfinite(stream[0])) {
    *length = 1;
    return 0;
  }
  return Walk(stream, words, length, kOp);
}

int dmTxtGetBndl(int line, const JsDimTextBndl* bundle, JsFnTextAttr* at) {
  constexpr const char* kOp = "dmTxtGetBndl";
  if (!bundle || !at) return DimenErrLog(kDimenErrNullArg, kOp);
  // Members not set below stay 0, and a line index out of range leaves the whole struct cleared.
  std::memset(static_cast<void*>(at), 0, sizeof *at);
  int n = 0;
  const JsDmTextLine* lines =
      bundle->lines.kind == kDmVLTextLine ? Elems<const JsDmTextLine>(bundle->lines, &n) : nullptr;
  if (line < 0 || line >= n) return DimenErrLog(kDimenErrInternal, kOp);
  const JsDmTextLine& l = lines[line];
  at->horMode = 1;
  at->verMode = 1;
  at->pitchMode = static_cast<uint8_t>(bundle->fontType & 0xff);
  at->lineFlags = static_cast<uint8_t>(bundle->underline & 0xff);
  static_assert(sizeof at->font == sizeof bundle->fontName && sizeof at->font2 == sizeof bundle->fontName2,
                "font names of one size");
  // The names are copied at full size, so the last byte is set to zero afterwards to make sure
  // they end even when the bundle's name fills its array.
  std::memcpy(at->font, bundle->fontName, sizeof at->font);
  std::memcpy(at->font2, bundle->fontName2, sizeof at->font2);
  at->font[sizeof at->font - 1] = '\0';
  at->font2[sizeof at->font2 - 1] = '\0';
  // Bold: a TrueType font whose bundle has the weight code 2 (bold + 1).
  at->bold = bundle->lineWidth == 2 && fnIsTTFont(at->font) ? 1 : 0;
  // From the text path on: path 0, aspect, spacing, height, angle (degrees),
  // line spacing, slant, expansion 1; the indents 0; the scale 1.
  at->aspect = static_cast<float>(bundle->charAspect);
  at->spacing = static_cast<float>(bundle->charSpace);
  // The height, like the start point below, is the line's own, while spacing, slant and angle are
  // shared by the whole bundle.
  at->height = static_cast<float>(l.charHeight);
  // The bundle keeps radians and the font attributes take degrees: pi/2 becomes 90.
  at->charAngle = static_cast<float>(bundle->angle * kRadToDeg);
  at->lineSpacing = static_cast<float>(bundle->lineSpace);
  at->slant = static_cast<float>(bundle->slantAngle);
  at->taper = 1.0f;
  at->scale = 1.0f;
  at->point1[0] = static_cast<float>(l.x);
  at->point1[1] = static_cast<float>(l.y);
  return 0;
}
