// The text buffer's items walked within their words: the box of their
// points and the words they take.
#include "font/FontTextBuf.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "core/JkMem.h"
#include "font/FontErr.h"

namespace {

// Bounds the count loop in Size and matches the 65,536 loops that fnTextBufBox documents as its
// limit.
constexpr long kLoopsMax = 65536;

// A walk over the items of a buffer of a number of words; every read is
// checked against them.
class Walk {
 public:
  // The buffer is borrowed, not copied, so a Walk must not outlive the block it points to.
  Walk(const float* f, long words) : f_(f), words_(words) {}
  // The word at i as a count 0 to limit; false past the end or otherwise.
  bool Count(long i, long limit, long* out) const {
    // The index is tested before the word is read, so callers may pass a position computed from
    // earlier counts.
    if (i < 0 || i >= words_) return false;
    const float v = f_[i];
    // A count has to be a finite whole number in range before the cast, because converting a float
    // that does not fit a long is undefined. 3.0 passes with a limit of 10, while 2.5, -1 and 11
    // are refused.
    if (!std::isfinite(v) || v < 0 || v > static_cast<float>(limit) || v != std::floor(v)) return false;
    *out = static_cast<long>(v);
    return true;
  }
  // The words of the item whose type stands at pos, after the type; false
  // for an unknown type or data past the end.
  bool Size(long pos, int type, long* n) const {
    long a = 0, b = 0;
    // *n leaves out the type word but includes the count words. A polyline of 3 points gives 1 + 2
    // * 3 = 7, so with its type it takes 8 words.
    switch (type) {
      case 2: *n = 4; break;
      case 6: *n = 5; break;
      case 8: *n = 6; break;
      case 3:
      case 9:
        if (!Count(pos + 1, words_, &a)) return false;
        *n = 1 + 2 * a;
        break;
      case 21:
        // The mode stands between the type and the count, so the count is read one word later than
        // for a polyline.
        if (!Count(pos + 2, words_, &a)) return false;
        *n = 2 + 2 * a;
        break;
      case 4: {
        // The loop count is limited before it drives the loop below. For two loops of 4 and 3
        // points the result is 1 + 2 + 2 * 7 = 17 words.
        if (!Count(pos + 1, kLoopsMax, &a)) return false;
        long sum = 0;
        for (long k = 0; k < a; ++k) {
          if (!Count(pos + 2 + k, words_, &b)) return false;
          sum += b;
          // Leaving as soon as the sum passes the buffer length keeps it from overflowing a long,
          // however many large counts follow.
          if (sum > words_) return false;
        }
        *n = 1 + a + 2 * sum;
        break;
      }
      case 28:
        if (!Count(pos + 1, words_, &a)) return false;
        *n = 1 + a + 4;
        break;
      default: return false;
    }
    // An item may end exactly at the end of the buffer, hence the <=.
    return pos + 1 + *n <= words_;
  }
  // Reads without a check, so use it for words of an item that Size has already accepted.
  float At(long i) const { return f_[i]; }

 private:
  const float* f_;
  long words_;
};

// Starts inside out, so that the first ordinary point sets both corners. A NaN coordinate fails
// every comparison and leaves the box unchanged.
struct Box {
  float lo[2] = {1e14f, 1e14f};
  float hi[2] = {-1e14f, -1e14f};
  void Add(float x, float y) {
    if (x < lo[0]) lo[0] = x;
    if (y < lo[1]) lo[1] = y;
    if (x > hi[0]) hi[0] = x;
    if (y > hi[1]) hi[1] = y;
  }
};

int Bad(const char* op, long pos) {
  // The string is a temporary that lives until the call returns, which is long enough for the
  // pointer passed here.
  return FnErrLog(kFnErrBadBuffer, (std::string(op) + ": the item at word " + std::to_string(pos)).c_str());
}

// The type of the word at pos, -1 for none.
int TypeAt(const float* buf, long words, long pos) {
  const float t = pos < words ? buf[pos] : -1.0f;
  // The upper limit is tested before the cast to int. The -1 for an unusable word matches no case
  // in Walk::Size, so such an item is refused there.
  return std::isfinite(t) && t >= 0 && t < 1000 && t == std::floor(t) ? static_cast<int>(t) : -1;
}

// Walks the items; each with its type and its position. 0, or 1 (logged)
// at the first item that does not fit; *end the word after the last item
// that fits.
template <class Visit>
int Items(const char* op, const float* buf, long words, long* end, Visit visit) {
  const Walk w(buf, words);
  long count = 0;
  // Word 0 is the item count, so the first item starts at word 1.
  long pos = 1;
  if (end) *end = pos;
  if (!w.Count(0, words, &count)) return Bad(op, 0);
  for (long it = 0; it < count; ++it) {
    const int type = TypeAt(buf, words, pos);
    long n = 0;
    if (!w.Size(pos, type, &n)) return Bad(op, pos);
    // The visitor runs after Size has accepted the item, so it may use At and ignore the result of
    // Count for the words of that item.
    visit(w, type, pos);
    pos += 1 + n;
    // Moved on after an accepted item, so on failure the caller still learns where the readable
    // items stop.
    if (end) *end = pos;
  }
  return 0;
}

}  // namespace

namespace {

constexpr float kRadPerDeg = static_cast<float>(3.14159265358979323846 / 180.0);
constexpr int kFirstRoom = 1000;

// The words an item takes in a buffer (its type included); 0 for a type
// the buffer does not take.
long ItemWords(const JsFnTextItem& it) {
  // These sizes must agree with what Write puts out for the same item: fnTextBufAdd makes room
  // from them and Write checks nothing. A polyline of 3 points counts 2 + 6 = 8: type, count and
  // six coordinates.
  switch (it.itemType) {
    case kFnItemLine:
    case kFnItemLine2:
    case kFnItemDecoLine: return 5;
    case kFnItemPolyline:
    case kFnItemPolyline2:
    case kFnItemPolyline3:
    case kFnItemCurve: return 2 + 2L * it.poly.count;
    case kFnItemPolygon: {
      long sum = 0;
      for (int k = 0; k < it.polygon.loops; ++k) sum += it.polygon.counts[k];
      return 2 + it.polygon.loops + 2 * sum;
    }
    case kFnItemArc: return 6;
    case kFnItemArc3: return 7;
    case kFnItemTriangles: return 3 + 2L * it.tris.count;
    // A null path counts as an empty one, whose terminating zero still takes a word: 2 + 0 + 1 + 4
    // = 7.
    case kFnItemImage: return 2 + static_cast<long>(std::strlen(it.image.path ? it.image.path : "")) + 1 + 4;
    default: return 0;
  }
}

// out is a reference to the caller's pointer, so the write position moves on for whatever follows.
void Put(float*& out, const float* pts, long n) {
  for (long k = 0; k < n; ++k) *out++ = pts[k];
}

// Writes the item at out (room checked by the caller).
void Write(const JsFnTextItem& it, float*& out) {
  // Item types that differ for drawing but share a geometry are folded into one buffer type here.
  // A new case needs its counterpart in ItemWords.
  switch (it.itemType) {
    case kFnItemLine:
    case kFnItemLine2:
    case kFnItemDecoLine:
      *out++ = 2;
      *out++ = it.line.x1;
      *out++ = it.line.y1;
      *out++ = it.line.x2;
      *out++ = it.line.y2;
      break;
    case kFnItemPolyline:
    case kFnItemPolyline2:
    case kFnItemPolyline3:
    case kFnItemCurve:
      *out++ = it.itemType == kFnItemCurve ? 9 : 3;
      *out++ = it.poly.count;
      Put(out, it.poly.points, 2L * it.poly.count);
      break;
    case kFnItemPolygon: {
      *out++ = 4;
      *out++ = it.polygon.loops;
      long sum = 0;
      for (int k = 0; k < it.polygon.loops; ++k) {
        *out++ = it.polygon.counts[k];
        sum += it.polygon.counts[k];
      }
      Put(out, it.polygon.points, 2 * sum);
      break;
    }
    case kFnItemArc:
      *out++ = 6;
      *out++ = it.arc.cx;
      *out++ = it.arc.cy;
      *out++ = it.arc.radius;
      *out++ = it.arc.start * kRadPerDeg;
      *out++ = it.arc.end * kRadPerDeg;
      break;
    case kFnItemArc3: {
      *out++ = 8;
      const float p[6] = {it.arc3.x1, it.arc3.y1, it.arc3.x2, it.arc3.y2, it.arc3.x3, it.arc3.y3};
      Put(out, p, 6);
      break;
    }
    case kFnItemTriangles:
      *out++ = 21;
      *out++ = it.tris.mode;
      *out++ = it.tris.count;
      Put(out, it.tris.points, 2L * it.tris.count);
      break;
    case kFnItemImage: {
      // Treats a null path as ItemWords does; otherwise the words written would differ from the
      // room reserved.
      const char* path = it.image.path ? it.image.path : "";
      const long m = static_cast<long>(std::strlen(path)) + 1;
      *out++ = 28;
      *out++ = static_cast<float>(m);
      // Bytes as signed values, the terminating zero among them.
      for (long k = 0; k < m; ++k) *out++ = static_cast<float>(static_cast<signed char>(path[k]));
      *out++ = it.image.x;
      *out++ = it.image.y;
      *out++ = it.image.width;
      *out++ = it.image.height;
      break;
    }
    // Writes nothing, in step with the 0 words that ItemWords gives such a type.
    default: break;
  }
}

}  // namespace

int fnTextBufAdd(JsFnTextBuf* buf, int count, const JsFnTextItem* items) {
  // A null items pointer is accepted with a count of 0. fnTextItemsBuild relies on this to get a
  // buffer without items.
  if (!buf || (count > 0 && !items) || count < 0) return FnErrLog(kFnErrNullArg, "fnTextBufAdd");
  long words = 0, written = 0;
  for (int i = 0; i < count; ++i) {
    const long n = ItemWords(items[i]);
    words += n;
    // Items that take no words are left out of the count in word 0, or a reader would look for
    // items that were not written.
    if (n > 0) ++written;
  }
  // The limit of 2^30 words, applied again to the room below, keeps the casts to int for capacity
  // and used in range.
  if (words > (1L << 30)) return FnErrLog(kFnErrNoMemory, "fnTextBufAdd");
  // The >= keeps at least one word spare. A first character of one line gets 1 + 5 + 1000 = 1006
  // words. With 1001 used, another 5 words reach 1006, so the room becomes 2 * 1006 + 5 = 2017.
  if (!buf->data || buf->used + words >= buf->capacity) {
    const long room = buf->data ? 2L * buf->capacity + words : 1 + words + kFirstRoom;
    if (room > (1L << 30)) return FnErrLog(kFnErrNoMemory, "fnTextBufAdd");
    // The resize works on a local pointer, and the fields of buf change after it has succeeded.
    float* grown = buf->data;
    if (JkMemResize(static_cast<size_t>(room) * sizeof(float), &grown) != 0 || !grown) return 1;
    // A new block has no count yet, so word 0 is cleared before the += below reads it.
    if (!buf->data) {
      grown[0] = 0;
      buf->used = 1;
    }
    buf->data = grown;
    buf->capacity = static_cast<int>(room);
  }
  float* out = buf->data + buf->used;
  for (int i = 0; i < count; ++i) Write(items[i], out);
  buf->used += static_cast<int>(words);
  buf->data[0] += static_cast<float>(written);
  return 0;
}

int fnTextBufBox(const float* buf, int words, float box[4]) {
  if (!buf || !box || words < 1) return FnErrLog(kFnErrNullArg, "fnTextBufBox");
  Box b;
  bool any = false;
  const int st = Items("fnTextBufBox", buf, words, nullptr, [&](const Walk& w, int type, long pos) {
    any = true;
    long n = 0;
    const auto points = [&](long from, long count) {
      for (long k = 0; k < count; ++k) b.Add(w.At(from + 2 * k), w.At(from + 2 * k + 1));
    };
    // Size has checked the counts of this item already, so the wide limits and ignored results of
    // Count below cannot let a bad count through.
    switch (type) {
      case 2: points(pos + 1, 2); break;
      case 8: points(pos + 1, 3); break;
      case 3:
      case 9:
        w.Count(pos + 1, 1L << 30, &n);
        points(pos + 2, n);
        break;
      case 21:
        w.Count(pos + 2, 1L << 30, &n);
        points(pos + 3, n);
        break;
      case 4: {
        long loops = 0, sum = 0;
        w.Count(pos + 1, kLoopsMax, &loops);
        for (long k = 0; k < loops; ++k) {
          long c = 0;
          w.Count(pos + 2 + k, 1L << 30, &c);
          sum += c;
        }
        // The points start after the type, the loop count and one count per loop.
        points(pos + 2 + loops, sum);
        break;
      }
      case 6: {
        // The whole circle is boxed whatever the angles are, and a negative radius counts by its
        // size.
        const float cx = w.At(pos + 1), cy = w.At(pos + 2), r = std::fabs(w.At(pos + 3));
        b.Add(cx - r, cy - r);
        b.Add(cx + r, cy + r);
        break;
      }
      case 28: {
        w.Count(pos + 1, 1L << 30, &n);
        // The index of the image's x, after the path bytes. For an item at word 1 with m = 6 the
        // bytes fill words 3 to 8 and x is word 9.
        const long at = pos + 2 + n;
        b.Add(w.At(at), w.At(at + 1));
        b.Add(w.At(at) + w.At(at + 2), w.At(at + 1) + w.At(at + 3));
        break;
      }
    }
  });
  // Without an item the inside-out start values of Box would reach the caller, so zeros are given
  // instead.
  if (any) {
    box[0] = b.lo[0];
    box[1] = b.lo[1];
    box[2] = b.hi[0];
    box[3] = b.hi[1];
  } else {
    box[0] = box[1] = box[2] = box[3] = 0.0f;
  }
  // The status is returned after the box is filled, so a caller that gets a failure still has the
  // box of the items before it.
  return st;
}

int fnTextBufNext(const float* buf, int words, int pos, int* type, int* next) {
  if (!buf || !type || !next) return FnErrLog(kFnErrNullArg, "fnTextBufNext");
  const Walk w(buf, words);
  const int t = TypeAt(buf, words, pos);
  long n = 0;
  // Word 0 is not an item, so positions start at 1. *type and *next keep their old values on
  // failure.
  if (pos < 1 || !w.Size(pos, t, &n)) return Bad("fnTextBufNext", pos);
  *type = t;
  *next = static_cast<int>(pos + 1 + n);
  return 0;
}

int fnTextBufWords(const float* buf, int* words) {
  if (!buf || !words) return FnErrLog(kFnErrNullArg, "fnTextBufWords");
  size_t bytes = 0;
  // The block size bounds the walk in place of a length from the caller. It may exceed the result,
  // because fnTextBufAdd leaves spare room at the end.
  if (JkMemSize(buf, &bytes) != 0) return FnErrLog(kFnErrNullArg, "fnTextBufWords: not a block");
  long end = 0;
  // The visitor does nothing; the end position that Items reports is the wanted length.
  if (Items("fnTextBufWords", buf, static_cast<long>(bytes / sizeof(float)), &end, [](const Walk&, int, long) {}) != 0)
    return 1;
  *words = static_cast<int>(end);
  return 0;
}
