// The Cop2 object (class 74): every command walked by one operand rule,
// bounded by the floats the record holds; the extent prefix, the makers and
// the measures of a 2D picture (wire records in CdCop2Crv.cpp, handlers in
// CdCop2Msg.cpp, the explode in CdCop2Explode.cpp).
#include "curve/CdCop2.h"

#include <cmath>
#include <cstring>

#include "curve/CdCop2Int.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmMem.h"
#include "om/OmObj.h"
#include "pick/CdEchoState.h"

// Sizes commands, builds the extent prefix, makes objects and measures streams. CdCop2CmdLen
// bounds one command. CdCop2AddBox works on a raw stream and leaves it untouched, and the three
// functions that call it take its copy only on a result of 1, so storage changes hands in one
// place per caller. The measures read an existing object through Walk, whose callback goes on with
// 0 and stops on another code.
int JgAutoHide = 1;

using namespace Halvern::Tarvo::Db::Cop2Int;

namespace {

constexpr double kNoValue = 1e20;

}  // namespace

int CdCop2CmdLen(int kind, const float* o, int left) {
  // Null operands are accepted when nothing is left, as for a pop that ends the stream; the kinds
  // with operands then return -1 before reading o.
  if (left < 0 || (left > 0 && !o)) return -1;
  auto need = [&](int k) { return k <= left ? k : -1; };
  auto counted = [&](int at, int per, int extra) {
    if (at >= left) return -1;
    const int n = Count(o[at]);
    if (n < 0) return -1;
    // Computed in 64 bits because twice a large count can exceed an int; it is narrowed only once
    // it is known to fit in left.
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
      // Each pass moves at past one polyline's count and points. Polylines of 2 and 3 points: at
      // goes 1, then 1+1+4 = 6, then 6+1+6 = 13, the length returned.
      for (int k = 0; k < m; ++k) {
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
    // The count is the second operand, after the mode, so three points give 2 + 6 = 8 operands.
    case kCop2Area: return left < 1 ? -1 : counted(1, 2, 0);
    case kCop2Image: return counted(0, 1, 4);
    // Zero is a valid length, not an error: a pop or an unlisted kind takes up its kind float
    // alone.
    default: return 0;
  }
}

int CdCop2AddBox(int n, const float* stream, int* outN, float** out) {
  if (outN) *outN = 0;
  if (out) *out = nullptr;
  if (!outN || !out) {
    DbErrLog(kDbErrNullArg, "CdCop2AddBox");
    return kCdCop2BoxFailed;
  }
  if (!JgAutoHide || JgEchoIsActive || n <= 0 || !stream) return 0;
  const int count = Count(stream[0]);
  if (count < 0) {
    DbErrLog(kDbErrBadArg, "CdCop2AddBox");
    return kCdCop2BoxFailed;
  }
  if (count < 2 && n > 1) {
    const int kind = KindOf(stream[1]);
    if (kind == kCop2Point || kind == kCop2Line) return 0;
  }
  Box2 b;
  if (Box(stream, n, &b) != 0) {
    DbErrLog(kDbErrBadArg, "CdCop2AddBox");
    return kCdCop2BoxFailed;
  }
  if (b.Empty()) return 0;
  float* copy = nullptr;
  const size_t floats = static_cast<size_t>(n) + kCop2PrefixFloats;
  if (JkMemAlloc(floats * sizeof(float), reinterpret_cast<void**>(&copy)) != 0 || !copy) {
    DbErrLog(kDbErrNoMemory, "CdCop2AddBox");
    return kCdCop2BoxFailed;
  }
  // The sides serve only the diagonal: a box from (0, 0) to (3, 4) stores 5.
  const double dx = b.hi[0] - b.lo[0], dy = b.hi[1] - b.lo[1];
  // The prefix counts as a command of its own, so the count grows by one.
  copy[0] = static_cast<float>(count + 1);
  copy[1] = static_cast<float>(kCop2Extent);
  copy[2] = static_cast<float>(b.lo[0]);
  copy[3] = static_cast<float>(b.lo[1]);
  copy[4] = static_cast<float>(b.hi[0]);
  copy[5] = static_cast<float>(b.hi[1]);
  copy[6] = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  // The old count is skipped, having been replaced by copy[0]. Two lines make 11 floats; the ten
  // after the count land at 7 to 16 of a 17-float copy.
  std::memcpy(copy + kCop2PrefixFloats + 1, stream + 1, sizeof(float) * static_cast<size_t>(n - 1));
  *out = copy;
  *outN = static_cast<int>(floats);
  return 1;
}

int CdCop2AddBoxInPlace(int* n, float** stream) {
  if (!n || !stream) return DbErrLog(kDbErrNullArg, "CdCop2AddBoxInPlace");
  int m = 0;
  float* copy = nullptr;
  // A failure returns 0 just as "none to make" does; in both cases the caller's stream and count
  // stay as they were.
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
  // The class number sits in the low bits and the flag in the top byte.
  head.classWord = static_cast<uint32_t>(kCdCop2Class) | (static_cast<uint32_t>(flag) << 24);
  const int bytes = n * static_cast<int>(sizeof(float));
  if (!handOver) {
    head.record = block;
    head.size = bytes;
    return OmDocObjAdd(JgOm, ActiveBin(), &head, index);
  }
  JsObjHandle h{-1, nullptr, 0};
  // The object is added without a record and given the block afterwards, so a failed add leaves
  // the block with the caller.
  if (OmDocObjAdd(JgOm, ActiveBin(), &head, &h) != 0) return 1;
  h.obj->record = block;
  h.obj->size = bytes;
  OmMemInc(bytes);
  *index = h.idx;
  return 0;
}
}  // namespace

int CdCop2Create(uint8_t flag, int n, float* stream, int* index) {
  if (index) *index = -1;
  if (n == 0 || !stream || !index) return DbErrLog(kDbErrNullArg, "CdCop2Create");
  try {
    const bool handed = n < 0;
    const int floats = handed ? -n : n;
    int m = 0;
    float* copy = nullptr;
    if (CdCop2AddBox(floats, stream, &m, &copy) == 1) {
      // The prefixed copy is always handed over, even when the caller's own stream was only lent.
      if (AddStream(flag, m, copy, true, index) != 0) {
        JkMemFree(&copy);
        *index = -1;
        return 1;
      }
      // Freed only now that the object holds the copy; on the failure path above the caller still
      // owns its stream.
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
  static const float kEmpty[3] = {1.0f, static_cast<float>(kCop2Value), 0.0f};
  int field = bin;
  // Tested before *stream is looked at, so a null stream is fine with a count below 1.
  if (*n < 1) return OmObjCreateDuringDisplay(&field, kCdCop2Class, 0, static_cast<int>(sizeof kEmpty), kEmpty);
  if (!*stream) return DbErrLog(kDbErrNullArg, "CdCop2CreateDuringDisplay");
  int m = 0;
  float* copy = nullptr;
  if (boxFlag && CdCop2AddBox(*n, *stream, &m, &copy) == 1) {
    const int st = OmObjCreateDuringDisplay(&field, kCdCop2Class, 0, m * static_cast<int>(sizeof(float)), copy);
    if (st != 0) {
      JkMemFree(&copy);
      return st;
    }
    // The old stream is released only after the object was made. The copy is not freed here, since
    // it becomes the caller's *stream.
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
  const int st = Walk(s.v, s.n, [&](int kind, const float* o, int) {
    if (kind != kCop2Value) return 0;
    found = o[0];
    // A code of its own, so that a find can be told from a walk that ran to its end with 0.
    return 2;
  });
  if (st != 2) return 1;
  *value = found;
  return 0;
}

int CdCop2CGLen(JsObjHandle* h, double moment[3], double* length) {
  if (moment) moment[0] = moment[1] = moment[2] = 0.0;
  if (length) *length = 0.0;
  if (!moment || !length) return DbErrLog(kDbErrNullArg, "CdCop2CGLen");
  if (!Cop2(h, "CdCop2CGLen")) return 1;
  auto seg = [&](double x0, double y0, double x1, double y1) {
    const double l = std::hypot(x1 - x0, y1 - y0);
    *length += l;
    // The moment is length times midpoint, so dividing it by the total length gives the centroid.
    // A segment from (0, 0) to (4, 0) adds 4 to the length and 8 to the x moment.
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
        // Takes whole triples only: 7 points give two triangles and the last point is ignored. All
        // three sides count, so an edge shared by two triangles is added twice.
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
        // The integral of the position along the arc: centre times length plus a sine or cosine
        // term. A quarter circle of radius 1 about the origin, from angle 0, has length 1.571 and
        // moment (1, 1).
        moment[0] += o[0] * l + (std::sin(a1) - std::sin(a0)) * r * r;
        moment[1] += o[1] * l + (std::cos(a0) - std::cos(a1)) * r * r;
        break;
      }
      case kCop2Image: {
        // Steps over the count and the character codes to x, y, width and height; the image is
        // measured by its outline.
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
          const double l = kTwoPi * o[2];
          *length += l;
          // By symmetry a full circle's centroid is its centre, so no sine or cosine terms are
          // needed.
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
  // Initialised before the class check, so a wrong class or an empty picture leaves the box in its
  // initial state.
  JkBndBoxInit(3, box);
  if (!Cop2(h, "CdCop2StreamBox")) return 1;
  const Stream s = Of(h);
  Box2 b;
  const int st = Box(s.v, s.n, &b);
  // Stored before st is examined, so a failing walk still hands over the box gathered in b along
  // with the status 1.
  if (!b.Empty()) {
    box[0] = b.lo[0];
    box[1] = b.hi[0];
    box[2] = b.lo[1];
    box[3] = b.hi[1];
    box[4] = box[5] = 0.0;
  }
  return st != 0 ? 1 : 0;
}
