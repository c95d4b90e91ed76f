// The Cop2 object (class 74): every command walked by one operand rule,
// bounded by the floats the record holds; the extent prefix, the makers, the
// measures, the wire records and the message handlers of a 2D picture.
#include "classes/CdCop2.h"

#include <algorithm>
#include <cstdarg>
#include <initializer_list>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "access/CdErr.h"
#include "access/CdObjLink.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "access/CdXform.h"
#include "classes/CdCop3.h"
#include "classes/CdGeom.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispCop.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "disp/DispVbo.h"
#include "disp/DispView.h"
#include "disp/DispVisible.h"
#include "display/CdDispAttr.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "classes/CdPointMsg.h"
#include "geom/GeomArc.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomPtsFit.h"
#include "geom/GeomXform.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmEncode.h"
#include "om/OmGrp.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMem.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "pick/CdEchoState.h"
#include "pick/CdPickRec.h"
#include "settings/CdPrt.h"

// Read in two places: CdCop2AddBox makes no extent prefix while this is 0, and Culled then lets
// every picture through, including those that carry a prefix from earlier.
int JgAutoHide = 1;
// In degrees. EachPiece turns it into a cosine when an explode splits a polyline, so a change
// takes effect at the next explode and leaves wires already made as they are.
double JgCdCornerAng = 30.0;

namespace {

constexpr int kMsgClassName = 141;
constexpr int kMsgPen = 2;
constexpr int kMsgCentre = 75, kMsgRadius = 60, kMsgStart = 76, kMsgEnd = 77;
constexpr int kUndoXform = -3;
constexpr double kTwoPi = 2.0 * M_PI;
// CdCop2StreamScan puts this in *value before its other checks, so a caller that gets a failure
// back reads 1e20 and not an old number.
constexpr double kNoValue = 1e20;
// A picture under this many pixels is not drawn.
constexpr double kMinPixels = 5.0;

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }
const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

// A count float as an int: -1 when it is not a whole number from 0 to 1e8.
int Count(float f) {
  // The finite test comes first, and the upper limit keeps the cast and twice the count within an
  // int. 3.0 gives 3, while 2.5, -1.0 and NaN give -1, which callers take as a malformed stream.
  if (!std::isfinite(f) || f < 0.0f || f > 1e8f || f != std::floor(f)) return -1;
  return static_cast<int>(f);
}
// Unlike Count this cuts off a fraction instead of refusing it: 3.7 gives 3. The limit keeps the
// cast defined; a value that is not finite or too large becomes -1.
int KindOf(float f) { return std::isfinite(f) && std::fabs(f) < 1e6f ? static_cast<int>(f) : -1; }

// The label of a kind in the dump, 0 when it is not dumped that way.
int KindLabel(int kind) {
  switch (kind) {
    case kCop2Point: return 144;
    case kCop2Line: return 142;
    case kCop2Pline: return 145;
    case kCop2PlineSet: return 143;
    case kCop2Circle:
    case kCop2Circle20:
    case kCop2Circle22: return 147;
    case kCop2Arc: return 148;
    case kCop2Area: return 137;
    default: return 0;
  }
}

// The three kinds share one operand layout (centre x, centre y, radius), so the switches below
// leave them to their default branch and ask here.
bool IsCircle(int kind) { return kind == kCop2Circle || kind == kCop2Circle20 || kind == kCop2Circle22; }

// Each polyline of a polyline set (operands o, len of them): f(points, n)
// until it answers non-zero; its answer, else 0.
template <class T, class F>
int EachPline(T* o, int len, F&& f) {
  // o[0] is the number of polylines, then each has its point count followed by its x, y pairs.
  // With counts 2 and 3, the first count is at 1, the second at 1 + 1 + 4 = 6, and the set ends at
  // 6 + 1 + 6 = 13. The counts are not tested again, so o must be operands that CdCop2CmdLen has
  // accepted.
  int at = 1;
  for (int m = 0; m < Count(o[0]) && at < len; ++m) {
    const int n = Count(o[at]);
    if (int st = f(o + at + 1, n)) return st;
    at += 1 + 2 * n;
  }
  return 0;
}

// The stream of an object: its floats and their number.
struct Stream {
  // Borrowed, not copied: v points into the object's record. A Stream taken before OmDocObjTouch
  // must not be used after it, which is why Xform closes its first one in a block and then reads
  // the record pointer anew.
  const float* v = nullptr;
  int n = 0;
};
Stream Of(JsObjHandle* h) {
  Stream s;
  s.v = static_cast<const float*>(h->obj->record);
  // The division drops a tail shorter than one float: a record of 30 bytes gives 7 floats.
  s.n = h->obj->size / static_cast<int>(sizeof(float));
  // An object can have a size but no record; with n at 0 the callers' length tests cover that case
  // too.
  if (!s.v) s.n = 0;
  return s;
}

// Walks the commands of a stream, f(kind, operands, operand count) for each
// until it answers non-zero; 0 at the end, f's answer, or 1 when the count
// or a command runs past the n floats.
template <class F>
int Walk(const float* v, int n, F&& f) {
  // The first float is the number of commands, not of floats. What follows is a kind and its
  // operands, command after command, and floats left over after the last counted command are not
  // looked at.
  if (!v || n < 1) return 1;
  const int count = Count(v[0]);
  if (count < 0) return 1;
  int at = 1;
  for (int c = 0; c < count; ++c) {
    if (at >= n) return 1;
    const int kind = KindOf(v[at]);
    // The kind float is taken off too, so the length rule sees just the floats that can be
    // operands. This check lets every callback index its operands without a bounds test of its
    // own.
    const int len = CdCop2CmdLen(kind, v + at + 1, n - at - 1);
    if (len < 0) return 1;
    // An answer of 1 from f looks the same as a stream that runs past its end. A caller that must
    // tell them apart uses another number, as CdCop2StreamScan does with 2.
    if (int st = f(kind, v + at + 1, len)) return st;
    at += 1 + len;
  }
  return 0;
}

// The 2D box of a stream (x min, y min, x max, y max), empty as min > max.
struct Box2 {
  // The start values lie outside any float coordinate, so the first point added sets both corners.
  double lo[2] = {1e300, 1e300};
  double hi[2] = {-1e300, -1e300};
  void Add(double x, double y) {
    lo[0] = std::min(lo[0], x);
    lo[1] = std::min(lo[1], y);
    hi[0] = std::max(hi[0], x);
    hi[1] = std::max(hi[1], y);
  }
  // One axis is enough, because Add widens x and y together.
  bool Empty() const { return lo[0] > hi[0]; }
};

// An arc's end angle at or after its start: an arc over angle 0 keeps its
// span.
double ArcEnd(double a0, double a1) { return a1 < a0 ? a1 + kTwoPi : a1; }

void AddArc(Box2& b, const float* o) {
  // The operands come as centre x, centre y, radius, start, end, but the fit takes radius, start,
  // end, centre. When the fit fails, the arc adds nothing to the box.
  const double arc[5] = {o[2], o[3], ArcEnd(o[3], o[4]), o[0], o[1]};
  double box[4] = {0, 0, 0, 0};
  if (JkArc2FitBox(arc, box) == 0) {  // x min, x max, y min, y max
    b.Add(box[0], box[2]);
    b.Add(box[1], box[3]);
  }
}

// Grows the box by the drawn points of one command.
void AddCmd(Box2& b, int kind, const float* o, int len) {
  // Points and point lists add nothing here. The extent prefix and CdCop2StreamBox therefore pass
  // over them, and BndBox adds them itself before it calls this.
  switch (kind) {
    case kCop2Line:
      b.Add(o[0], o[1]);
      b.Add(o[2], o[3]);
      break;
    case kCop2Pline:
      for (int k = 0; k < Count(o[0]); ++k) b.Add(o[1 + 2 * k], o[2 + 2 * k]);
      break;
    case kCop2PlineSet: {
      EachPline(o, len, [&](const float* p, int n) {
        for (int k = 0; k < n; ++k) b.Add(p[2 * k], p[2 * k + 1]);
        return 0;
      });
      break;
    }
    case kCop2Area:
      for (int k = 0; k < Count(o[1]); ++k) b.Add(o[2 + 2 * k], o[3 + 2 * k]);
      break;
    case kCop2Image: {
      // An image holds the length of its name, the name with one character per float, then corner
      // x, corner y, width and height. The corner therefore starts at 1 + n.
      const int n = Count(o[0]);
      const float* p = o + 1 + n;
      b.Add(p[0], p[1]);
      b.Add(p[0] + p[2], p[1] + p[3]);
      break;
    }
    case kCop2Arc: AddArc(b, o); break;
    default:
      if (IsCircle(kind)) {
        b.Add(o[0] - o[2], o[1] - o[2]);
        b.Add(o[0] + o[2], o[1] + o[2]);
      }
      break;
  }
}

int Box(const float* v, int n, Box2* b) {
  // When a command is malformed the box keeps what the commands before it added; the caller
  // decides from the status whether to use it.
  return Walk(v, n, [&](int kind, const float* o, int len) {
    AddCmd(*b, kind, o, len);
    return 0;
  });
}

bool Cop2(JsObjHandle* h, const char* op) {
  if (!h) {
    DbErrLog(kDbErrNullArg, op);
    return false;
  }
  // Beyond the class test this makes sure that h->obj is set, which Of relies on when it reads the
  // record without a test. Each public function that takes a handle directly calls this before Of.
  return OmBinObjClassErr(ActiveBin(), h, kCdCop2Class) == 0 && h->obj;
}

}  // namespace

// The one place that knows how long each command is; Walk steps by its answer. It gives the number
// of operand floats after the kind, or -1 when they do not fit in the floats left. A new kind with
// operands needs a case here, or Walk would read its operands as commands.
int CdCop2CmdLen(int kind, const float* o, int left) {
  if (left < 0 || (left > 0 && !o)) return -1;
  auto need = [&](int k) { return k <= left ? k : -1; };
  // The count is at index at, each item takes per floats, and extra floats follow the items. The
  // answer is measured from the first operand, so floats before the count are included: an area
  // with o[1] = 3 gives 1 + 1 + 3 * 2 = 8, and an image with a name of 5 gives 0 + 1 + 5 + 4 = 10.
  auto counted = [&](int at, int per, int extra) {
    if (at >= left) return -1;
    const int n = Count(o[at]);
    if (n < 0) return -1;
    const long long len = at + 1 + static_cast<long long>(n) * per + extra;
    return len <= left ? static_cast<int>(len) : -1;
  };
  switch (kind) {
    case kCop2Point: return need(2);
    case kCop2Line: return need(4);
    case kCop2Pline:
    case kCop2PntList: return counted(0, 2, 0);
    case kCop2PlineSet: {
      if (left < 1) return -1;
      const int m = Count(o[0]);
      if (m < 0) return -1;
      int at = 1;
      for (int k = 0; k < m; ++k) {
        // The answer is the offset just past this polyline, which is where the next count stands.
        // Every round either fails or moves forward, so a false number of polylines ends at the
        // end of the data. A set of no polylines has length 1.
        const int len = counted(at, 2, 0);
        if (len < 0) return -1;
        at = len;
      }
      return at;
    }
    case kCop2Circle:
    case kCop2Circle20:
    case kCop2Circle22:
    case kCop2Pen:
    case kCop2PenIdx: return need(3);
    case kCop2Arc:
    case kCop2Extent: return need(5);
    case kCop2Color:
    case kCop2Value:
    case kCop2Layer: return need(1);
    case kCop2Two10:
    case kCop2Two15: return need(2);
    case kCop2Push: return need(4);
    case kCop2Ten18: return need(10);
    case kCop2Area: return left < 1 ? -1 : counted(1, 2, 0);
    case kCop2Image: return counted(0, 1, 4);
    // A kind without a case, kCop2Pop among them, is taken as a command without operands and not
    // as an error.
    default: return 0;
  }
}

// On 1 the caller owns *out, a new block with the prefix, and the input stream is unchanged. On 0
// no prefix was made, the outputs are 0 and null, and the stream is to be used as it is. A
// malformed stream or a failed allocation also ends in 0, so the missing prefix does not stop the
// caller.
int CdCop2AddBox(int n, const float* stream, int* outN, float** out) {
  if (outN) *outN = 0;
  if (out) *out = nullptr;
  if (!outN || !out) return DbErrLog(kDbErrNullArg, "CdCop2AddBox");
  if (!JgAutoHide || JgEchoIsActive || n <= 0 || !stream) return 0;
  const int count = Count(stream[0]);
  if (count < 0) return 0;
  // A picture whose one command is a point or a line gets no prefix, so Culled does not hide it
  // however small it is.
  if (count < 2 && n > 1) {
    const int kind = KindOf(stream[1]);
    if (kind == kCop2Point || kind == kCop2Line) return 0;
  }
  Box2 b;
  if (Box(stream, n, &b) != 0 || b.Empty()) return 0;
  float* copy = nullptr;
  // The count float is already part of n, so the copy grows by just the extent command: its kind,
  // four corner values and the diagonal. A polyline of 3 points has 1 + 1 + 1 + 6 = 9 floats and
  // becomes 15.
  const size_t floats = static_cast<size_t>(n) + kCop2PrefixFloats;
  if (JkMemAlloc(floats * sizeof(float), reinterpret_cast<void**>(&copy)) != 0 || !copy) return 0;
  const double dx = b.hi[0] - b.lo[0], dy = b.hi[1] - b.lo[1];
  // The extent is a command like the others, so the count must rise with it; otherwise Walk would
  // stop one command early.
  copy[0] = static_cast<float>(count + 1);
  copy[1] = static_cast<float>(kCop2Extent);
  copy[2] = static_cast<float>(b.lo[0]);
  copy[3] = static_cast<float>(b.lo[1]);
  copy[4] = static_cast<float>(b.hi[0]);
  copy[5] = static_cast<float>(b.hi[1]);
  // The diagonal is stored so that Culled can judge the size without a square root at each draw: a
  // box of 3 by 4 stores 5.
  copy[6] = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  // The old count is left behind, so n - 1 floats move, from index 1 to just after the extent
  // command.
  std::memcpy(copy + kCop2PrefixFloats + 1, stream + 1, sizeof(float) * static_cast<size_t>(n - 1));
  *out = copy;
  *outN = static_cast<int>(floats);
  return 1;
}

int CdCop2AddBoxInPlace(int* n, float** stream) {
  // On 1 the old block is released and *stream is a new one, so the block must come from the JkMem
  // allocator and no other pointer to it may be kept. On any other outcome both arguments stay as
  // they were.
  if (!n || !stream) return DbErrLog(kDbErrNullArg, "CdCop2AddBoxInPlace");
  int m = 0;
  float* copy = nullptr;
  if (CdCop2AddBox(*n, *stream, &m, &copy) != 1) return 0;
  JkMemFree(stream);
  *stream = copy;
  *n = m;
  return 1;
}

namespace {
// Adds a Cop2 object of n floats with the flag byte in its head: a copy of
// block, or (handOver) block itself as the record, counted with OmMemInc.
int AddStream(uint8_t flag, int n, float* block, bool handOver, int* index) {
  JsOmAddHead head{};
  head.reqIdx = -1;
  // The flag goes into the top 8 bits of the class word, above the class number: flag 1 adds
  // 0x01000000.
  head.classWord = static_cast<uint32_t>(kCdCop2Class) | (static_cast<uint32_t>(flag) << 24);
  const int bytes = n * static_cast<int>(sizeof(float));
  if (!handOver) {
    head.record = block;
    head.size = bytes;
    return OmDocObjAdd(JgOm, ActiveBin(), &head, index);
  }
  // The object is first added with no record and size 0, then given the block. If the add fails
  // the block has not been attached, so it still belongs to the caller, who has to free it.
  JsObjHandle h{-1, nullptr, 0};
  if (OmDocObjAdd(JgOm, ActiveBin(), &head, &h) != 0) return 1;
  h.obj->record = block;
  h.obj->size = bytes;
  OmMemInc(bytes);
  *index = h.idx;
  return 0;
}
}  // namespace

// The sign of n says who owns the stream. With n = 9 nine floats are read and stay the caller's;
// with n = -9 the nine floats are handed over. When the function reports that the add failed, a
// handed stream is still the caller's. *index is -1 unless an object was made.
int CdCop2Create(uint8_t flag, int n, float* stream, int* index) {
  if (index) *index = -1;
  if (n == 0 || !stream || !index) return DbErrLog(kDbErrNullArg, "CdCop2Create");
  try {
    const bool handed = n < 0;
    const int floats = handed ? -n : n;
    int m = 0;
    float* copy = nullptr;
    if (CdCop2AddBox(floats, stream, &m, &copy) == 1) {
      // The prefixed copy becomes the record itself, so it is freed here just when the add fails.
      if (AddStream(flag, m, copy, true, index) != 0) {
        JkMemFree(&copy);
        *index = -1;
        return 1;
      }
      // The object took the copy, so the handed original has no owner left. Just the local pointer
      // is cleared this way: the caller must not use its own pointer again.
      if (handed) JkMemFree(&stream);
      return 0;
    }
    const int st = AddStream(flag, floats, stream, handed, index);
    if (st != 0) *index = -1;
    return st;
  } catch (...) {
    return DbErrCaught("CdCop2Create");
  }
}

int CdCop2CreateDuringDisplay(int bin, int boxFlag, int* n, float** stream) {
  if (!n || !stream) return DbErrLog(kDbErrNullArg, "CdCop2CreateDuringDisplay");
  // One value command with operand 0: a well-formed stream that draws nothing, stored when the
  // caller has no floats. In that case *stream may be null.
  static const float kEmpty[3] = {1.0f, static_cast<float>(kCop2Value), 0.0f};
  int field = bin;
  if (*n < 1) return OmObjCreateDuringDisplay(&field, kCdCop2Class, 0, static_cast<int>(sizeof kEmpty), kEmpty);
  if (!*stream) return DbErrLog(kDbErrNullArg, "CdCop2CreateDuringDisplay");
  int m = 0;
  float* copy = nullptr;
  // With boxFlag set the caller's stream may be exchanged: after success *stream and *n describe
  // the prefixed copy and the old block is gone. After a failed create the copy is freed and the
  // caller's pair is unchanged.
  if (boxFlag && CdCop2AddBox(*n, *stream, &m, &copy) == 1) {
    const int st = OmObjCreateDuringDisplay(&field, kCdCop2Class, 0, m * static_cast<int>(sizeof(float)), copy);
    if (st != 0) {
      JkMemFree(&copy);
      return st;
    }
    JkMemFree(stream);
    *stream = copy;
    *n = m;
    return 0;
  }
  return OmObjCreateDuringDisplay(&field, kCdCop2Class, 0, *n * static_cast<int>(sizeof(float)), *stream);
}

int CdCop2StreamScan(JsObjHandle* h, double* value) {
  if (value) *value = kNoValue;
  if (!value) return DbErrLog(kDbErrNullArg, "CdCop2StreamScan");
  if (!Cop2(h, "CdCop2StreamScan")) return 1;
  const Stream s = Of(h);
  double found = kNoValue;
  // The first value command wins. Answering 2 ends the walk at once and differs from Walk's own 0
  // (none found) and 1 (malformed), so just 2 leads to success. Commands after the value are not
  // checked.
  const int st = Walk(s.v, s.n, [&](int kind, const float* o, int) {
    if (kind != kCop2Value) return 0;
    found = o[0];
    return 2;
  });
  if (st != 2) return 1;
  *value = found;
  return 0;
}

// moment is a sum of length times midpoint and is not divided here; the caller divides by length,
// which can be 0. A segment from (0,0) to (4,0) gives length 4 and moment (8,0), so its centre is
// at x = 2. On a malformed stream the sums so far are left in place and the answer is 1.
int CdCop2CGLen(JsObjHandle* h, double moment[3], double* length) {
  if (moment) moment[0] = moment[1] = moment[2] = 0.0;
  if (length) *length = 0.0;
  if (!moment || !length) return DbErrLog(kDbErrNullArg, "CdCop2CGLen");
  if (!Cop2(h, "CdCop2CGLen")) return 1;
  auto seg = [&](double x0, double y0, double x1, double y1) {
    const double l = std::hypot(x1 - x0, y1 - y0);
    *length += l;
    moment[0] += l * 0.5 * (x0 + x1);
    moment[1] += l * 0.5 * (y0 + y1);
  };
  auto poly = [&](const float* p, int n) {
    for (int k = 1; k < n; ++k) seg(p[2 * k - 2], p[2 * k - 1], p[2 * k], p[2 * k + 1]);
  };
  const Stream s = Of(h);
  const int st = Walk(s.v, s.n, [&](int kind, const float* o, int len) {
    switch (kind) {
      case kCop2Line: seg(o[0], o[1], o[2], o[3]); break;
      case kCop2Pline: poly(o + 1, Count(o[0])); break;
      case kCop2PlineSet: {
        EachPline(o, len, [&](const float* p, int n) {
          poly(p, n);
          return 0;
        });
        break;
      }
      case kCop2Area: {
        const int n = Count(o[1]);
        const float* p = o + 2;
        // An area is a list of separate triangles, three points each, and one or two points left
        // over are ignored. All three sides count, so a side shared by two triangles is added
        // twice.
        for (int t = 0; t + 2 < n; t += 3) {
          seg(p[2 * t], p[2 * t + 1], p[2 * t + 2], p[2 * t + 3]);
          seg(p[2 * t + 2], p[2 * t + 3], p[2 * t + 4], p[2 * t + 5]);
          seg(p[2 * t + 4], p[2 * t + 5], p[2 * t], p[2 * t + 1]);
        }
        break;
      }
      case kCop2Arc: {
        const double r = o[2], a0 = o[3], a1 = ArcEnd(o[3], o[4]);
        const double l = (a1 - a0) * r;
        *length += l;
        // The integral of position along the arc: the centre times the length, plus the radius
        // squared times the difference of sines (cosines for y). A half circle of radius 1 at the
        // origin from 0 to pi has length 3.1416 and y moment 2, so its centre lies at y = 0.637.
        moment[0] += o[0] * l + (std::sin(a1) - std::sin(a0)) * r * r;
        moment[1] += o[1] * l + (std::cos(a0) - std::cos(a1)) * r * r;
        break;
      }
      case kCop2Image: {
        const float* p = o + 1 + Count(o[0]);
        const double x0 = p[0], y0 = p[1], x1 = p[0] + p[2], y1 = p[1] + p[3];
        seg(x0, y0, x1, y0);
        seg(x1, y0, x1, y1);
        seg(x1, y1, x0, y1);
        seg(x0, y1, x0, y0);
        break;
      }
      default:
        if (IsCircle(kind)) {
          // By symmetry the centre of a full circle is its own centre, so the moment needs no sine
          // terms.
          const double l = kTwoPi * o[2];
          *length += l;
          moment[0] += o[0] * l;
          moment[1] += o[1] * l;
        }
        break;
    }
    return 0;
  });
  return st != 0 ? 1 : 0;
}

int CdCop2StreamBox(JsObjHandle* h, double box[6]) {
  if (!box) return DbErrLog(kDbErrNullArg, "CdCop2StreamBox");
  JkBndBoxInit(3, box);
  if (!Cop2(h, "CdCop2StreamBox")) return 1;
  const Stream s = Of(h);
  Box2 b;
  // The box is written even when the walk fails, from the commands before the bad one, and the
  // answer is then 1. A stream with nothing to measure leaves the box as JkBndBoxInit set it and
  // answers 0. The order is x low, x high, y low, y high, then z.
  const int st = Box(s.v, s.n, &b);
  if (!b.Empty()) {
    box[0] = b.lo[0];
    box[1] = b.hi[0];
    box[2] = b.lo[1];
    box[3] = b.hi[1];
    box[4] = box[5] = 0.0;
  }
  return st != 0 ? 1 : 0;
}

namespace {

// The pen a stream's colour commands set for the wire records.
struct Pen {
  uint8_t color = 0;  // colour code or index
  uint8_t style = 0;  // line type
  uint8_t width = 0;  // line width
};
void PenOf(int kind, const float* o, Pen* p) {
  // Held to 0..255 rather than wrapped, so 300 becomes 255. Explode masks its colour values
  // instead, and there 300 becomes 44.
  auto byte = [](float f) { return static_cast<uint8_t>(std::clamp(static_cast<int>(f), 0, 255)); };
  if (kind == kCop2Pen || kind == kCop2PenIdx) {
    p->color = byte(o[0]);
    p->style = byte(o[1]);
    p->width = byte(o[2]);
  } else if (kind == kCop2Color) {
    // A colour command leaves line type and width as the last pen command set them.
    p->color = byte(o[0]);
  }
}

// A 3D point of the picture's plane placed by the current object matrix.
void Placed(const JsMat3* mat, double x, double y, double* out) {
  out[0] = x;
  out[1] = y;
  out[2] = 0.0;
  CdXformPnt(mat, out);
}

// A placement of the picture's plane at (cx, cy) as 16 doubles row by row
// (columns x, y, normal, centre) under the current object matrix.
void Placement(const JsMat3* mat, double cx, double cy, double* m16) {
  std::memset(m16, 0, 16 * sizeof(double));
  double c[3];
  Placed(mat, cx, cy, c);
  for (int r = 0; r < 3; ++r) {
    // With the ident flag set the matrix entries are not read, since they may be unset: the
    // fallback matrix in CdCop2GetCrvList has the flag and zeros. The centre goes to elements 3, 7
    // and 11.
    for (int k = 0; k < 3; ++k) m16[4 * r + k] = mat->ident ? (r == k ? 1.0 : 0.0) : mat->m[r][k];
    m16[4 * r + 3] = c[r];
  }
  m16[15] = 1.0;
}

// Turns drawn items into wire records at the end of a list. It holds pointers to the list and the
// matrix without owning them, so both must outlive it. Each method answers 0 or 1, which Walk can
// take directly as its signal to go on or stop. The walk updates pen, which then applies to the
// records that follow.
class CrvList {
 public:
  CrvList(JsListObj* list, const JsMat3* mat) : list_(list), mat_(mat) {}
  int Add(int kind, const double* geom, int n) {
    // Zeroed first, because the shapes fill different numbers of doubles: 3 for a point, 6 for a
    // line, 17 for a circle and 19 for an arc. n must not exceed what geom holds.
    JsCdCop3Crv rec{};
    rec.kind = static_cast<int16_t>(kind);
    rec.at0 = pen.color;
    rec.at1 = pen.style;
    rec.at2 = pen.width;
    std::memcpy(rec.geom, geom, sizeof(double) * static_cast<size_t>(n));
    return JkListSet(list_, list_->count, &rec) != 0 ? 1 : 0;
  }
  int Point(double x, double y) {
    double g[3];
    Placed(mat_, x, y, g);
    return Add(kCop3CrvPoint, g, 3);
  }
  int Line(double x0, double y0, double x1, double y1) {
    double g[6];
    Placed(mat_, x0, y0, g);
    Placed(mat_, x1, y1, g + 3);
    return Add(kCop3CrvLine, g, 6);
  }
  int Poly(const float* p, int n) {
    // n points give n - 1 lines, and fewer than two points give none.
    for (int k = 1; k < n; ++k)
      if (int st = Line(p[2 * k - 2], p[2 * k - 1], p[2 * k], p[2 * k + 1])) return st;
    return 0;
  }
  int Circle(const float* o) {
    double g[17];
    Placement(mat_, o[0], o[1], g);
    // The 16 doubles of the placement come first, then the radius; an arc adds its start and end
    // angles after that.
    g[16] = o[2];
    return Add(kCop3CrvCircle, g, 17);
  }
  int Arc(const float* o) {
    double g[19];
    Placement(mat_, o[0], o[1], g);
    g[16] = o[2];
    g[17] = o[3];
    g[18] = ArcEnd(o[3], o[4]);
    return Add(kCop3CrvArc, g, 19);
  }
  Pen pen;

 private:
  JsListObj* list_;
  const JsMat3* mat_;
};

// The display transforms of kinds 16 and 17 in a walk: a push mirrors the
// following items through the line through (x, y) that reverses a direction
// the view shows reversed (the direction at the angle for modes 0 and 2,
// leftwards on the device; its normal for modes 0 and 1, downwards). Only
// the walk's own pushes are popped, the rest at its end.
class ViewPushes {
 public:
  // The display's matrix stack outlives the walk, so pushes without a pop, or a walk that stops
  // early or throws, must be undone here or later drawing would be mirrored.
  ~ViewPushes() {
    while (depth_ > 0) Pop();
  }
  // The operands are the mode, the angle in radians and the fixed point x, y.
  void Push(const float* o) {
    const int mode = static_cast<int>(o[0]);
    const double a = o[1], c[2] = {o[2], o[3]};
    const double d[2] = {std::cos(a), std::sin(a)}, nrm[2] = {-d[1], d[0]};
    // The 2D part of the mirror, starting from the identity.
    double r[2][2] = {{1, 0}, {0, 1}};
    auto mirror = [&](const double* along) {
      // The reflection that keeps the direction along and reverses the one across it. For angle 0
      // the normal is (0,1), so mirror(nrm) is {-1,0; 0,1}, which turns the x direction round. If
      // both mirrors apply, the result is a half turn.
      const double m[2][2] = {{2 * along[0] * along[0] - 1, 2 * along[0] * along[1]},
                              {2 * along[0] * along[1], 2 * along[1] * along[1] - 1}};
      // The old product is copied because r is overwritten while the multiplication still reads
      // it.
      const double p[2][2] = {{r[0][0], r[0][1]}, {r[1][0], r[1][1]}};
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) r[i][j] = m[i][0] * p[0][j] + m[i][1] * p[1][j];
    };
    // Both tests look at the view before this push, so the outcome of the first does not affect
    // the second.
    if ((mode == 0 || mode == 2) && Reversed(c, d, 0)) mirror(nrm);
    if ((mode == 0 || mode == 1) && Reversed(c, nrm, 1)) mirror(d);
    JsMat3 m{};
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 2; ++j) m.m[i][j] = r[i][j];
      // The offset that keeps c in place. With c = (3,1) and x reversed it is 3 - (-1) * 3 = 6 in
      // x and 0 in y, so (3,1) maps to (-3 + 6, 1) = (3,1).
      m.m[i][3] = c[i] - r[i][0] * c[0] - r[i][1] * c[1];
    }
    m.m[2][2] = 1.0;
    // A failed push is not counted, so Pop does not take off a matrix that was there before.
    if (diMatPush(&m) == 0) ++depth_;
  }
  void Pop() {
    // A pop command with no push of this walk before it is ignored, which protects the matrices
    // the caller has on the stack.
    if (depth_ < 1) return;
    diMatPop();
    --depth_;
  }

 private:
  // Whether the direction v at c points the wrong way on the device along
  // axis (0: x, 1: y).
  static bool Reversed(const double* c, const double* v, int axis) {
    const float p0[3] = {static_cast<float>(c[0]), static_cast<float>(c[1]), 0.0f};
    const float p1[3] = {static_cast<float>(c[0] + v[0]), static_cast<float>(c[1] + v[1]), 0.0f};
    float d0[3], d1[3];
    // If either point cannot be brought to the device, the direction counts as not reversed and no
    // mirror is made.
    if (diObjToDev(p0, d0) != 0 || diObjToDev(p1, d1) != 0) return false;
    return d1[axis] < d0[axis];
  }
  int depth_ = 0;
};

// Closest point of a segment to q (z of the plane 0) and its distance.
double SegDist(const double q[3], double x0, double y0, double x1, double y1, double* p) {
  const double dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
  // t is the position of the foot of the perpendicular along the segment. For (0,0)-(10,0) and q =
  // (12,3,0) it is 1.2, held to 1, so the closest point is (10,0) at distance 3.606. A segment of
  // no length takes its start point.
  double t = l2 > 0.0 ? ((q[0] - x0) * dx + (q[1] - y0) * dy) / l2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  p[0] = x0 + t * dx;
  p[1] = y0 + t * dy;
  p[2] = 0.0;
  return std::sqrt((q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) + q[2] * q[2]);
}
// Closest point of an arc (a1 at or after a0) to q.
double ArcDist(const double q[3], double cx, double cy, double r, double a0, double a1, double* p) {
  // atan2 answers from -pi to pi, so whole turns are added until the angle is at or after a0 and
  // can be compared with a1. On an arc from 5.5 to 7.0 a query at 0.2 becomes 6.483 and lies
  // inside the span.
  double a = std::atan2(q[1] - cy, q[0] - cx);
  while (a < a0) a += kTwoPi;
  if (a > a1) {
    // Outside the span: the nearer end.
    double e0[3] = {cx + r * std::cos(a0), cy + r * std::sin(a0), 0.0};
    double e1[3] = {cx + r * std::cos(a1), cy + r * std::sin(a1), 0.0};
    const double d0 = std::hypot(std::hypot(q[0] - e0[0], q[1] - e0[1]), q[2]);
    const double d1 = std::hypot(std::hypot(q[0] - e1[0], q[1] - e1[1]), q[2]);
    // At equal distances the start of the arc is chosen.
    std::memcpy(p, d0 <= d1 ? e0 : e1, sizeof e0);
    return std::min(d0, d1);
  }
  p[0] = cx + r * std::cos(a);
  p[1] = cy + r * std::sin(a);
  p[2] = 0.0;
  return std::hypot(std::hypot(q[0] - p[0], q[1] - p[1]), q[2]);
}

}  // namespace

int CdCop2GetCrvList(JsObjHandle* h, JsListObj* list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdCop2GetCrvList");
  if (!Cop2(h, "CdCop2GetCrvList")) return 1;
  // The list stores elements of a fixed size, so one made for another record type is refused
  // before anything is appended.
  if (list->elemSize != static_cast<int>(sizeof(JsCdCop3Crv))) return JkListSizeError();
  try {
    const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    JsMat3 ident{};
    ident.ident = 1;
    // The address of the current matrix is passed, not a copy, so each item is placed by the
    // matrix as it stands when the item is added. Without display variables the picture's own
    // coordinates are used.
    CrvList out(list, pv ? &pv->curMat : &ident);
    ViewPushes pushes;
    const Stream s = Of(h);
    const int st = Walk(s.v, s.n, [&](int kind, const float* o, int len) {
      // Runs before the switch for every command, so pen and colour commands need no case: they
      // change the pen and add no record.
      PenOf(kind, o, &out.pen);
      switch (kind) {
        case kCop2Push:
          pushes.Push(o);
          return 0;
        case kCop2Pop:
          pushes.Pop();
          return 0;
        case kCop2Point: return out.Point(o[0], o[1]);
        case kCop2Line: return out.Line(o[0], o[1], o[2], o[3]);
        case kCop2Pline: return out.Poly(o + 1, Count(o[0]));
        case kCop2PlineSet: {
          return EachPline(o, len, [&](const float* p, int n) { return out.Poly(p, n); });
        }
        case kCop2Arc: return out.Arc(o);
        case kCop2Area: {
          const int n = Count(o[1]);
          const float* p = o + 2;
          for (int t = 0; t + 2 < n; t += 3) {
            // The first point is repeated as a fourth, so Poly draws the closing side as well.
            const float tri[8] = {p[2 * t], p[2 * t + 1], p[2 * t + 2], p[2 * t + 3],
                                  p[2 * t + 4], p[2 * t + 5], p[2 * t], p[2 * t + 1]};
            if (int st2 = out.Poly(tri, 4)) return st2;
          }
          return 0;
        }
        default: return IsCircle(kind) ? out.Circle(o) : 0;
      }
    });
    // Records added before a failure stay in the list; the caller has to drop them if it needs all
    // or nothing.
    return st != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdCop2GetCrvList");
  }
}

// best is input and output: the caller sets it before the first call, to a large number or to the
// best distance so far, and can pass it on from object to object. The answer is 0 even when
// nothing nearer was found, so the caller compares *best. The query is in the picture's own
// coordinates, and its z counts as height above the plane.
int CdFindEntCbWork(JsObjHandle* h, const double query[3], double closest[3], double* best) {
  if (!query || !closest || !best) return DbErrLog(kDbErrNullArg, "CdFindEntCbWork");
  if (!Cop2(h, "CdFindEntCbWork")) return 1;
  auto offer = [&](double d, const double* p) {
    // A new point must be nearer by more than the tolerance, so near ties keep the earlier find.
    // With a tolerance of 0.01, a best of 5.0 gives way to 4.98 but not to 4.995.
    if (d < *best - JgTolPoint) {
      *best = d;
      std::memcpy(closest, p, 3 * sizeof(double));
    }
  };
  double p[3];
  auto poly = [&](const float* v, int n) {
    for (int k = 1; k < n; ++k) offer(SegDist(query, v[2 * k - 2], v[2 * k - 1], v[2 * k], v[2 * k + 1], p), p);
  };
  const Stream s = Of(h);
  Walk(s.v, s.n, [&](int kind, const float* o, int) {
    switch (kind) {
      case kCop2Point: {
        const double pt[3] = {o[0], o[1], 0.0};
        offer(std::hypot(std::hypot(query[0] - pt[0], query[1] - pt[1]), query[2]), pt);
        break;
      }
      case kCop2Line: offer(SegDist(query, o[0], o[1], o[2], o[3], p), p); break;
      case kCop2Pline: poly(o + 1, Count(o[0])); break;
      case kCop2Arc: offer(ArcDist(query, o[0], o[1], o[2], o[3], ArcEnd(o[3], o[4]), p), p); break;
      default:
        if (IsCircle(kind)) offer(ArcDist(query, o[0], o[1], o[2], 0.0, kTwoPi, p), p);
        break;
    }
    return 0;
  });
  return 0;
}

namespace {

// Dump lines through the dump context.
void Line(JsObjMsg* msg, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Line(JsObjMsg* msg, const char* fmt, ...) {
  char text[512];
  va_list ap;
  va_start(ap, fmt);
  // Text beyond 511 characters is cut off, not written past the buffer; that bounds what a long
  // label or image name can do.
  std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  CdPrtLine(msg, text);
}
void Points(JsObjMsg* msg, const float* p, int n) {
  for (int k = 0; k < n; ++k) Line(msg, "   (%g,%g)\n", p[2 * k], p[2 * k + 1]);
}
void Heading(JsObjMsg* msg, int label) { Line(msg, "   [%s]\n", Label(label)); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  const Stream s = Of(h);
  const int st = Walk(s.v, s.n, [&](int kind, const float* o, int len) {
    switch (kind) {
      case kCop2Point:
        Heading(msg, KindLabel(kind));
        Points(msg, o, 1);
        break;
      case kCop2Line:
        Heading(msg, KindLabel(kind));
        Points(msg, o, 2);
        break;
      case kCop2Pline:
        Heading(msg, KindLabel(kind));
        Points(msg, o + 1, Count(o[0]));
        break;
      case kCop2PlineSet: {
        Heading(msg, KindLabel(kind));
        EachPline(o, len, [&](const float* p, int n) {
          Heading(msg, 146);
          Points(msg, p, n);
          return 0;
        });
        break;
      }
      case kCop2Arc:
        Heading(msg, KindLabel(kind));
        Line(msg, "   %s=(%g,%g), %s=%g\n", Label(kMsgCentre), o[0], o[1], Label(kMsgRadius), o[2]);
        Line(msg, "   %s=%g, %s=%g\n", Label(kMsgStart), o[3], Label(kMsgEnd), o[4]);
        break;
      case kCop2Pen:
        Heading(msg, kMsgPen);
        Line(msg, "   (%d,%d,%d)\n", static_cast<int>(o[0]), static_cast<int>(o[1]), static_cast<int>(o[2]));
        break;
      case kCop2Color: Line(msg, "   [%s %d]\n", Label(kMsgPen), static_cast<int>(o[0])); break;
      case kCop2Extent:
        // The first four operands read as two points, the lower and the upper corner; the diagonal
        // is not printed.
        Points(msg, o, 2);
        break;
      case kCop2Area:
        Heading(msg, KindLabel(kind));
        Points(msg, o + 2, Count(o[1]));
        break;
      case kCop2Image: {
        const int n = Count(o[0]);
        char name[128] = {};
        // One character per float, at most 127 of them; the zeroed array supplies the end of the
        // string.
        for (int k = 0; k < n && k < 127; ++k) name[k] = static_cast<char>(static_cast<int>(o[1 + k]) & 0xFF);
        Line(msg, "   [image]\n");
        Line(msg, "   %s\n", name);
        Line(msg, "   %g,%g\n", o[1 + n + 2], o[1 + n + 3]);
        break;
      }
      default:
        if (IsCircle(kind)) {
          Heading(msg, KindLabel(kind));
          Line(msg, "   %s=(%g,%g), %s=%g\n", Label(kMsgCentre), o[0], o[1], Label(kMsgRadius), o[2]);
        }
        break;
    }
    return 0;
  });
  // A malformed stream is dumped as far as it can be read, then reported. The message is still
  // passed on afterwards, and the answer is that of the inherited dump.
  if (st != 0) CdErrClassAndIdx(kCdCop2ErrCorrupt, h);
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// The extent test of drawing and picking: true when the picture is too
// small or off the view.
bool Culled(const Stream& s) {
  // The count, the extent kind and its five operands take 7 floats. The extent is looked for just
  // as the first command; a picture without one there is drawn untested.
  if (!JgAutoHide || s.n < 7 || KindOf(s.v[1]) != kCop2Extent) return false;
  const float* e = s.v + 2;
  const double scale = diCurVuScale();
  // Dividing by the scale turns pixels into picture units: at scale 2 the limit is 5 / 2 = 2.5, so
  // a diagonal of 2 is skipped and one of 3 is drawn. The scale is tested first to keep the
  // division from 0.
  if (scale > 0.0 && kMinPixels / scale > e[4]) return true;
  const float lo[2] = {e[0], e[1]}, hi[2] = {e[2], e[3]};
  return diBox2Check(lo, hi) == 1;
}

DiWireAttr DrawPen() {
  // A copy, so blacking the colour while highlighting does not alter the shared attribute table.
  DiWireAttr pen = JgCdHiAt[0];
  if (diDispIsHilite()) pen.rgb[0] = pen.rgb[1] = pen.rgb[2] = 0;
  return pen;
}

int Disp(JsObjHandle* h, JsObjMsg*) {
  const Stream s = Of(h);
  if (s.n < 1 || Culled(s)) return 0;
  const DiWireAttr pen = DrawPen();
  diDrawCop2(&pen, s.n, s.v);
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(kMsgClassName));
  return 0;
}

// Message 14: a command count that is negative, or commands running past
// the record, are reported (281) and counted; outside the corruption-only
// check the stream becomes the empty one.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  const Stream s = Of(h);
  // The callback does nothing: the walk alone checks the count and every command length.
  if (s.n >= 1 && Walk(s.v, s.n, [](int, const float*, int) { return 0; }) == 0) return 0;
  // An object of size 0 is accepted as empty. A size of 1 to 3 bytes, or a size without a record,
  // is not.
  if (s.n < 1 && h->obj->size == 0) return 0;
  // The switch silences the message alone; the error is still counted below.
  if (!JerrLogInactive) CdErrClassAndIdx(kCdCop2ErrCorrupt, h);
  ++JgDbObjErrCount;
  if (JgDbCorruptionCheck) return 0;
  // The touch comes before the record is changed, and the handle is updated after it so that
  // h->obj is current when the record is written.
  if (OmDocObjTouch(JgOm, ActiveBin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
  if (h->obj->size >= static_cast<int>(sizeof(float))) {
    // A count of 0 in a record of one float passes Walk, so the next check finds nothing wrong.
    // Just the size is lowered; the block is not reallocated.
    static_cast<float*>(h->obj->record)[0] = 0.0f;
    h->obj->size = static_cast<int>(sizeof(float));
  }
  return 0;
}

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdCop2 method 25");
  const Stream s = Of(h);
  if (s.n < 1 || Culled(s)) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  // Both counts are read before drawing, because CounterHit needs the state from before it to tell
  // whether this object caused a hit.
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  Halvern::Tarvo::Db::PointMsg::PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  const DiWireAttr pen = DrawPen();
  // Picking runs the same draw call as display. A non-zero answer is a hit; otherwise the pick
  // counters are asked. Without a hit or a callback the answer is 0.
  bool hit = diDrawCop2(&pen, s.n, s.v) != 0;
  if (!hit) hit = Halvern::Tarvo::Db::PointMsg::CounterHit(rec, pv, c0, c1);
  if (!hit || !rec->test) return 0;
  return rec->test(h, msg);
}

// Messages 28 and 92: with snapping on, the object on top of the path goes
// to the context's callback.
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdCop2 snap");
  if (!rec->test) return 0;
  JsObjHandle top = *h;
  // An empty path, or a count outside the array, leaves the object itself as the one to report. An
  // entry that can no longer be brought up to date ends quietly with 0.
  if (rec->path.count >= 1 && rec->path.count <= kJsPickPathMax)
    top = JsObjHandle{rec->path.ent[rec->path.count - 1], nullptr, 0};
  if (OmUpdHandle(&top) != 0) return 0;
  return rec->test(&top, msg);
}

int Limits(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "CdCop2 method 62");
  // This overwrites the caller's box, while BndBox merges into it.
  return CdCop2StreamBox(h, box);
}

// Message 73: every point of every command, arcs by their fitted box.
int BndBox(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "CdCop2 method 73");
  const Stream s = Of(h);
  Box2 b;
  const int st = Walk(s.v, s.n, [&](int kind, const float* o, int len) {
    // AddCmd passes over points and point lists, so they are added here, and nothing is counted
    // twice.
    if (kind == kCop2Point) b.Add(o[0], o[1]);
    if (kind == kCop2PntList)
      for (int k = 0; k < Count(o[0]); ++k) b.Add(o[1 + 2 * k], o[2 + 2 * k]);
    AddCmd(b, kind, o, len);
    return 0;
  });
  if (!b.Empty()) {
    const double grow[6] = {b.lo[0], b.hi[0], b.lo[1], b.hi[1], 0.0, 0.0};
    // The caller's box is input as well as output and must hold a valid or freshly initialised
    // box. An empty picture leaves it unchanged.
    JkBndBoxMrg(3, box, grow, box);
  }
  return st != 0 ? 1 : 0;
}

// Message 77: every point through the transform; an arc turns by the angle
// of the transform's x direction with its span kept (a rigid transform: the
// radius stays).
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdCop2 method 77");
  {
    const Stream s = Of(h);
    // The whole stream is checked before the object is touched, so a malformed one is refused with
    // nothing half moved.
    if (Walk(s.v, s.n, [](int, const float*, int) { return 0; }) != 0) return 1;
  }
  // Called while the record still holds the old positions, ahead of the touch and the move.
  if (OmDispUpdFn) OmDispUpdFn(h->idx);
  if (OmDocObjTouch(JgOm, ActiveBin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
  double turn = 0.0;
  if (!mat->ident) {
    const double x[2] = {mat->m[0][0], mat->m[1][0]};
    if (JkV2Ang(x, &turn) != 0) turn = 0.0;
    // Brought into 0 up to 2 pi, so a quarter turn clockwise, -1.571, becomes 4.712. That keeps
    // the correction of an arc's start to at most one turn for a start within 0 to 2 pi.
    turn = std::fmod(turn, kTwoPi);
    if (turn < 0.0) turn += kTwoPi;
  }
  // Read after the touch and the handle update, not taken from the Stream above.
  auto* v = static_cast<float*>(h->obj->record);
  const int n = h->obj->size / static_cast<int>(sizeof(float));
  auto pnts = [&](float* p, int count) {
    for (int k = 0; k < count; ++k) {
      double q[2] = {p[2 * k], p[2 * k + 1]};
      CdXformPnt2(mat, q);
      p[2 * k] = static_cast<float>(q[0]);
      p[2 * k + 1] = static_cast<float>(q[1]);
    }
  };
  Walk(v, n, [&](int kind, const float* co, int len) {
    // Walk hands out const operands, but v is this object's own writable record. Counts and kinds
    // must stay untouched here, because Walk still steps by them.
    float* o = const_cast<float*>(co);
    switch (kind) {
      case kCop2Point: pnts(o, 1); break;
      case kCop2Line: pnts(o, 2); break;
      case kCop2Pline:
      case kCop2PntList: pnts(o + 1, Count(o[0])); break;
      case kCop2PlineSet: {
        EachPline(o, len, [&](float* p, int c) {
          pnts(p, c);
          return 0;
        });
        break;
      }
      case kCop2Area: pnts(o + 2, Count(o[1])); break;
      // Just the fixed point of a push moves; its mode and angle keep their values.
      case kCop2Push: pnts(o + 2, 1); break;
      // The corner moves, while width and height, which follow it, stay.
      case kCop2Image: pnts(o + 1 + Count(o[0]), 1); break;
      case kCop2Arc: {
        pnts(o, 1);
        // The span is taken before o[3] is overwritten. A start of 5.0 with a turn of 2.0 gives
        // 7.0 - 6.283 = 0.717, and the end is that plus the span. The end may pass 2 pi, which
        // ArcEnd leaves alone.
        const double span = ArcEnd(o[3], o[4]) - o[3];
        double a0 = o[3] + turn;
        if (a0 > kTwoPi) a0 -= kTwoPi;
        o[3] = static_cast<float>(a0);
        o[4] = static_cast<float>(a0 + span);
        break;
      }
      default:
        if (IsCircle(kind)) pnts(o, 1);
        break;
    }
    return 0;
  });
  // The extent is taken anew from the moved commands (its corners turned
  // would no longer be the lower and upper ones).
  if (n >= 7 && KindOf(v[1]) == kCop2Extent) {
    Box2 b;
    if (Box(v, n, &b) == 0 && !b.Empty()) {
      v[2] = static_cast<float>(b.lo[0]);
      v[3] = static_cast<float>(b.lo[1]);
      v[4] = static_cast<float>(b.hi[0]);
      v[5] = static_cast<float>(b.hi[1]);
    }
  }
  if (JgOm && JgOm->undoOn) OmDocXnAddOp(JgOm, ActiveBin(), h->idx, kUndoXform);
  return 0;
}

// Message 118: lines, areas as triangles, points, circles and arcs into the
// vertex-buffer set of argument 1; colour commands change the pen.
int VboAdd(JsObjHandle* h, JsObjMsg* msg) {
  // Argument 1 is the address of the set's number, not the number itself.
  const auto* set = reinterpret_cast<const int*>(msg->arg1);
  if (!set) return DbErrLog(kDbErrNullArg, "CdCop2 method 118");
  DiWireAttr pen = JgCdHiAt[0];
  const Stream s = Of(h);
  auto line = [&](const float* p) { diVBOSet_AddLine2(*set, &pen, p, p + 2); };
  auto circle = [&](const float* o, double a0, double a1, bool arc) {
    // The ident flag stays 0 in the zeroed matrix, so the centre in the fourth column is meant to
    // be read.
    JsMat3 m{};
    m.m[0][0] = m.m[1][1] = m.m[2][2] = 1.0;
    m.m[0][3] = o[0];
    m.m[1][3] = o[1];
    if (arc)
      diVBOSet_AddArc3(*set, &pen, &m, o[2], a0, a1);
    else
      diVBOSet_AddCircle(*set, &pen, &m, o[2]);
  };
  const int st = Walk(s.v, s.n, [&](int kind, const float* o, int len) {
    switch (kind) {
      case kCop2Point: {
        DiMarkerRec r{};
        std::memcpy(r.rgb, pen.rgb, 3);
        r.x = o[0];
        r.y = o[1];
        diVBOSet_AddPoint3(*set, &r);
        break;
      }
      case kCop2Line: line(o); break;
      case kCop2Pline:
        // Each call reads four floats from point k - 1 on, that is, two neighbouring points; the
        // loop starts at 1 so that the last pair ends at the last point.
        for (int k = 1; k < Count(o[0]); ++k) line(o + 1 + 2 * (k - 1));
        break;
      case kCop2PlineSet: {
        EachPline(o, len, [&](const float* p, int c) {
          for (int k = 1; k < c; ++k) line(p + 2 * (k - 1));
          return 0;
        });
        break;
      }
      case kCop2Area: {
        const int c = Count(o[1]);
        for (int t = 0; t + 2 < c; t += 3) {
          const float* p = o + 2 + 2 * t;
          const float a[3] = {p[0], p[1], 0}, b[3] = {p[2], p[3], 0}, d[3] = {p[4], p[5], 0};
          diVBOSet_AddTriag(*set, &pen, a, b, d);
        }
        break;
      }
      case kCop2Arc: circle(o, o[3], ArcEnd(o[3], o[4]), true); break;
      case kCop2Color:
      case kCop2Pen:
      case kCop2PenIdx: {
        uint8_t status = 0, base = 0;
        const int code = static_cast<int>(o[0]);
        // A code above 20 may pack a status and a base colour, and the base then picks the entry.
        // Any other code from 0 up is used directly. The remainder keeps the index within 0 to 31:
        // a code of 40 that does not decode gives entry 8. A negative code leaves the pen as it
        // is.
        if (code > 20 && diDecodeClr2in1(code, &status, &base) == 0) {
          const DiColor c = JgColorEnv.color[base % 32];
          pen.rgb[0] = c.r;
          pen.rgb[1] = c.g;
          pen.rgb[2] = c.b;
        } else if (code >= 0) {
          const DiColor c = JgColorEnv.color[code % 32];
          pen.rgb[0] = c.r;
          pen.rgb[1] = c.g;
          pen.rgb[2] = c.b;
        }
        break;
      }
      case kCop2Image: {
        const int c = Count(o[0]);
        char name[128] = {};
        for (int k = 0; k < c && k < 127; ++k) name[k] = static_cast<char>(static_cast<int>(o[1 + k]) & 0xFF);
        const float corner[3] = {o[1 + c], o[2 + c], 0.0f};
        diVBOSet_AddImage(*set, name, corner, o[3 + c], o[4 + c]);
        break;
      }
      default:
        if (IsCircle(kind)) circle(o, 0.0, kTwoPi, false);
        break;
    }
    return 0;
  });
  return st != 0 ? 1 : 0;
}


// One polyline of an explode as pieces: the points without repeats, split
// at every vertex where the direction turns by more than the corner angle.
// f(points, count) gets each piece (two or more points, dim 2).
template <class F>
int EachPiece(const float* p, int n, F&& f) {
  std::vector<double> pts;
  pts.reserve(2 * static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const size_t m = pts.size();
    // Compared with the last point kept, not the last one read, so a run of tiny steps cannot pile
    // up. This also keeps the lengths that dir divides by above zero.
    if (m >= 2 && std::hypot(p[2 * k] - pts[m - 2], p[2 * k + 1] - pts[m - 1]) <= JgTolPoint) continue;
    pts.push_back(p[2 * k]);
    pts.push_back(p[2 * k + 1]);
  }
  const int m = static_cast<int>(pts.size() / 2);
  if (m < 2) return 0;
  // Comparing cosines saves an arc cosine at each vertex. For 30 degrees the limit is 0.866: a
  // turn of 45 degrees has 0.707 and splits, one of 20 degrees has 0.940 and does not.
  const double limit = std::cos(JgCdCornerAng * M_PI / 180.0);
  auto dir = [&](int k, double* d) {
    const double dx = pts[2 * k + 2] - pts[2 * k], dy = pts[2 * k + 3] - pts[2 * k + 1], l = std::hypot(dx, dy);
    d[0] = dx / l;
    d[1] = dy / l;
  };
  int from = 0;
  for (int k = 1; k < m; ++k) {
    // The last point closes the last piece whatever its direction, and it has no next segment that
    // dir could measure.
    bool corner = k == m - 1;
    if (!corner) {
      double a[2], b[2];
      dir(k - 1, a);
      dir(k, b);
      corner = a[0] * b[0] + a[1] * b[1] < limit;
    }
    if (!corner) continue;
    // The corner point belongs to both pieces, so they stay joined. Six points with a corner at
    // index 2 give the pieces 0 to 2 (3 points) and 2 to 5 (4 points).
    if (int st = f(pts.data() + 2 * from, k - from + 1)) return st;
    from = k;
  }
  return 0;
}

// The cubic of a piece of three or more points, its end directions those
// of the circles through its first and its last three points; null when the
// geometry layer makes none.
JsNurbCurv* FitPiece(const double* p, int n) {
  double t0[2], t1[2];
  // The last three points; with n = 3 they are the first three too. n must be at least 3. A curve
  // that is returned belongs to the caller, who frees it with JkCrvFree.
  const double* e = p + 2 * (n - 3);
  if (JkGet3PtArcTan(2, p, p + 2, p + 4, 0, t0) != 0 || JkGet3PtArcTan(2, e, e + 2, e + 4, 2, t1) != 0) return nullptr;
  JsNurbCurv* c = nullptr;
  if (JkAproxPtsCvDg3(2, n, p, t0, t1, JgTolPoint, &c) != 0) return nullptr;
  return c;
}

// Message 104 for a two-dimensional target: every command becomes a 2D
// wire object (arg1 the wire template whose attribute and layer the wires
// take, arg2 the JsOmList the new objects join), each added to the target.
// Polylines of four or more points are split at their corners and each
// piece of three or more points fitted; images are passed over. A failure
// leaves the wires made before it (in the target and the list); the wire
// of the failing step is deleted.
int Explode(JsObjHandle* h, JsObjMsg* msg) {
  auto* tmpl = reinterpret_cast<JsObjWire*>(msg->arg1);
  auto* list = reinterpret_cast<JsOmList*>(msg->arg2);
  if (!tmpl || !list) return DbErrLog(kDbErrNullArg, "CdCop2 method 104");
  if (CdTargDim() != 2) return DbErrLog(kDbErrBadArg, "CdCop2 method 104: the target is not two-dimensional");
  const int target = CdTargIdx();
  if (target < 1) return DbErrLog(kDbErrBadArg, "CdCop2 method 104: no target object");
  {
    const Stream s = Of(h);
    // Checked before the first wire is made, so a malformed stream leaves the target and the list
    // as they were.
    if (Walk(s.v, s.n, [](int, const float*, int) { return 0; }) != 0) {
      CdErrClassAndIdx(kCdCop2ErrCorrupt, h);
      return 1;
    }
  }
  const uint8_t layer = tmpl->layer;
  // Pen and layer commands change this copy, so they reach the wires made after them without
  // altering the template's attributes.
  JsObjWire w = *tmpl;
  // The wire w names as a member of the list and an object of the target
  // (listed first, so that a list that cannot grow leaves the target as it
  // was).
  auto made = [&]() {
    // Stays -1 when the add fails before giving an index, and then there is nothing to delete
    // below.
    int idx = -1;
    int st = CdGeomAddWire(&w, &idx);
    if (st == 0) st = OmAddToList(list, idx) != 0 ? 1 : 0;
    if (st == 0 && CdObjAddToIdx(idx, target) != 0) {
      // Takes off the member appended just above, so the list does not keep the index of a wire
      // that is about to be deleted.
      --list->count;
      st = 1;
    }
    if (st != 0 && idx >= 1) {
      JsObjHandle dead{idx, nullptr, 0};
      OmDocNetDel(JgOm, ActiveBin(), &dead);
    }
    return st != 0 ? 1 : 0;
  };
  auto add = [&](int cls, std::initializer_list<double> v) {
    w.cls = cls;
    // Cleared for each shape, so that numbers of a longer one, such as an arc's five, do not
    // remain behind a point's two.
    std::memset(w.v, 0, sizeof w.v);
    int k = 0;
    for (double d : v) w.v[k++] = d;
    return made();
  };
  auto segs = [&](const double* p, int n) {
    for (int k = 1; k < n; ++k)
      if (add(kCdClsLine2, {p[2 * k - 2], p[2 * k - 1], p[2 * k], p[2 * k + 1]}) != 0) return 1;
    return 0;
  };
  auto piece = [&](const double* p, int n) {
    if (n < 3) return segs(p, n);
    JsNurbCurv* c = FitPiece(p, n);
    // A failed fit is not an error: the piece is kept with its exact points as straight lines.
    if (!c) return segs(p, n);  // kept as its segments
    std::memset(w.v, 0, sizeof w.v);
    w.cls = kCdClsNurbCurve;
    w.crv = *c;
    // The wire must be made before JkCrvFree, while what w.crv took over from c is still there.
    // The numbers are cleared again before the next shape uses w.
    const int st = made();
    std::memset(w.v, 0, sizeof w.v);
    JkCrvFree(&c);
    return st;
  };
  auto pline = [&](const float* p, int n) {
    // Two or three points become plain segments, without dropping repeats or looking for corners.
    if (n >= 4) return EachPiece(p, n, piece);
    std::vector<double> d(p, p + 2 * n);
    return segs(d.data(), n);
  };
  const Stream s = Of(h);
  const int st = Walk(s.v, s.n, [&](int kind, const float* o, int len) {
    switch (kind) {
      case kCop2Point: return add(kCdClsPoint2, {o[0], o[1]});
      case kCop2Line: return add(kCdClsLine2, {o[0], o[1], o[2], o[3]});
      case kCop2Pline: return pline(o + 1, Count(o[0]));
      case kCop2PlineSet: return EachPline(o, len, pline);
      // The arc wire takes radius, start, end and then the centre, while the circle wire below
      // takes the centre first, as the stream does.
      case kCop2Arc: return add(kCdClsArc2, {o[2], o[3], ArcEnd(o[3], o[4]), o[0], o[1]});
      case kCop2Area: {
        const int n = Count(o[1]);
        for (int t = 0; t + 2 < n; t += 3) {
          const float* p = o + 2 + 2 * t;
          const double tri[8] = {p[0], p[1], p[2], p[3], p[4], p[5], p[0], p[1]};
          if (segs(tri, 4) != 0) return 1;
        }
        return 0;
      }
      case kCop2Color: w.at.color = static_cast<uint8_t>(static_cast<int>(o[0]) & 0xFF); return 0;
      case kCop2PenIdx:
        w.at.color = static_cast<uint8_t>(static_cast<int>(o[0]) & 0xFF);
        w.at.lineType = static_cast<uint8_t>(static_cast<int>(o[1]) & 0xFF);
        w.at.width = static_cast<uint8_t>(static_cast<int>(o[2]) & 0xFF);
        return 0;
      case kCop2Layer: w.layer = static_cast<uint8_t>(static_cast<int>(o[0]) & 0xFF); return 0;
      default: return IsCircle(kind) ? add(kCdClsCircle2, {o[0], o[1], o[2]}) : 0;
    }
  });
  tmpl->layer = layer;
  return st != 0 ? 1 : 0;
}

// The handler is a template argument, so each instance has the plain handler signature. Handle,
// object and message are tested here, and the handlers use them without asking again; the
// arguments inside the message they check themselves. Exceptions, such as from a growing vector,
// become a logged status.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !msg) return DbErrLog(kDbErrNullArg, "CdCop2 handler");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("CdCop2 handler");
  }
}

}  // namespace

int CdCop2Prt(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Dump>(h, msg); }
int CdCop2Disp(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Disp>(h, msg); }
int CdCop2ClassName(JsObjHandle* h, JsObjMsg* msg) { return Guarded<ClassName>(h, msg); }
int CdCop2IdxCheck(JsObjHandle* h, JsObjMsg* msg) { return Guarded<IdxCheck>(h, msg); }
int CdCop2PickDisp(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Pick>(h, msg); }
int CdCop2SnapPnt(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Snap>(h, msg); }
int CdCop2Limits(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Limits>(h, msg); }
int CdCop2BndBox(JsObjHandle* h, JsObjMsg* msg) { return Guarded<BndBox>(h, msg); }
int CdCop2Xform(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Xform>(h, msg); }
int CdCop2VBOSetAdd(JsObjHandle* h, JsObjMsg* msg) { return Guarded<VboAdd>(h, msg); }
int CdCop2Explode(JsObjHandle* h, JsObjMsg* msg) { return Guarded<Explode>(h, msg); }

void CdCop2ClassSetup() {
  constexpr int c = kCdCop2Class;
  // The record holds nothing but floats, so one converter for floats serves the whole of it.
  OmIoSet(c, OmFloatIo);
  OmMethodSet(c, kOmMethodDump, CdCop2Prt);
  OmMethodSet(c, kOmMethodRemap, CdLblMap);
  // Four display messages share one handler, which does not look at which of them it was sent.
  for (int m : {kOmMethodDisp, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges}) OmMethodSet(c, m, CdCop2Disp);
  OmMethodSet(c, kOmMethodClassName, CdCop2ClassName);
  OmMethodSet(c, kOmMethodIdxCheck, CdCop2IdxCheck);
  OmMethodSet(c, kOmMethodPick, CdCop2PickDisp);
  OmMethodSet(c, kOmMethodSnap, CdCop2SnapPnt);
  OmMethodSet(c, kOmMethodSnapEnd2, CdCop2SnapPnt);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs2);
  OmMethodSet(c, kOmMethodLimits, CdCop2Limits);
  OmMethodSet(c, kOmMethodBox, CdCop2BndBox);
  OmMethodSet(c, kOmMethodXform, CdCop2Xform);
  // Explode is entered under the release-group method, so that message breaks a picture up into
  // wires.
  OmMethodSet(c, kOmMethodReleaseGrp, CdCop2Explode);
  OmMethodSet(c, kOmMethodVboAdd, CdCop2VBOSetAdd);
}
