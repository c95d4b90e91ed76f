#pragma once
// What the files of the Cop2 object share: the count and kind of a float,
// the bounded command walk, the 2D box of a stream, the class check and the
// guard every handler runs under. Internal to the folder.
#include <algorithm>
#include <cmath>

#include "common/DbVec3.h"
#include "curve/CdCop2.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "geom/GeomArc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace Halvern::Tarvo::Db::Cop2Int {

using dbvec::kTwoPi;

inline JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }
inline const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

// A count float as an int: -1 when it is not a whole number from 0 to 1e8.
inline int Count(float f) {
  if (!std::isfinite(f) || f < 0.0f || f > 1e8f || f != std::floor(f)) return -1;
  return static_cast<int>(f);
}
inline int KindOf(float f) { return std::isfinite(f) && std::fabs(f) < 1e6f ? static_cast<int>(f) : -1; }

inline bool IsCircle(int kind) { return kind == kCop2Circle || kind == kCop2Circle20 || kind == kCop2Circle22; }

// Each polyline of a polyline set (operands o, len of them): f(points, n)
// until it answers non-zero; its answer, else 0.
template <class T, class F>
int EachPline(T* o, int len, F&& f) {
  int at = 1;
  for (int m = 0; m < Count(o[0]) && at < len; ++m) {
    const int n = Count(o[at]);
    if (int st = f(o + at + 1, n)) return st;
    at += 1 + 2 * n;
  }
  return 0;
}

// The name of an image command (operands o: n, then n character codes) as
// text of at most 127 characters.
inline void ImageName(const float* o, char (&name)[128]) {
  const int n = Count(o[0]);
  int k = 0;
  for (; k < n && k < 127; ++k) name[k] = static_cast<char>(static_cast<int>(o[1 + k]) & 0xFF);
  name[k] = '\0';
}

// The stream of an object: its floats and their number.
struct Stream {
  const float* v = nullptr;
  int n = 0;
};
inline Stream Of(JsObjHandle* h) {
  Stream s;
  s.v = static_cast<const float*>(h->obj->record);
  s.n = h->obj->size / static_cast<int>(sizeof(float));
  if (!s.v) s.n = 0;
  return s;
}

// Walks the commands of a stream, f(kind, operands, operand count) for each
// until it answers non-zero; 0 at the end, f's answer, or 1 when the count
// or a command runs past the n floats.
template <class F>
int Walk(const float* v, int n, F&& f) {
  if (!v || n < 1) return 1;
  const int count = Count(v[0]);
  if (count < 0) return 1;
  int at = 1;
  for (int c = 0; c < count; ++c) {
    if (at >= n) return 1;
    const int kind = KindOf(v[at]);
    const int len = CdCop2CmdLen(kind, v + at + 1, n - at - 1);
    if (len < 0) return 1;
    if (int st = f(kind, v + at + 1, len)) return st;
    at += 1 + len;
  }
  return 0;
}

// The 2D box of a stream (x min, y min, x max, y max), empty as min > max.
struct Box2 {
  double lo[2] = {1e300, 1e300};
  double hi[2] = {-1e300, -1e300};
  void Add(double x, double y) {
    lo[0] = std::min(lo[0], x);
    lo[1] = std::min(lo[1], y);
    hi[0] = std::max(hi[0], x);
    hi[1] = std::max(hi[1], y);
  }
  bool Empty() const { return lo[0] > hi[0]; }
};

// An arc's end angle at or after its start: an arc over angle 0 keeps its
// span.
inline double ArcEnd(double a0, double a1) { return a1 < a0 ? a1 + kTwoPi : a1; }

inline void AddArc(Box2& b, const float* o) {
  const double arc[5] = {o[2], o[3], ArcEnd(o[3], o[4]), o[0], o[1]};
  double box[4] = {0, 0, 0, 0};
  if (JkArc2FitBox(arc, box) == 0) {  // x min, x max, y min, y max
    b.Add(box[0], box[2]);
    b.Add(box[1], box[3]);
  }
}

// Grows the box by the drawn points of one command.
inline void AddCmd(Box2& b, int kind, const float* o, int len) {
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

inline int Box(const float* v, int n, Box2* b) {
  return Walk(v, n, [&](int kind, const float* o, int len) {
    AddCmd(*b, kind, o, len);
    return 0;
  });
}

inline bool Cop2(JsObjHandle* h, const char* op) {
  if (!h) {
    DbErrLog(kDbErrNullArg, op);
    return false;
  }
  return OmBinObjClassErr(ActiveBin(), h, kCdCop2Class) == 0 && h->obj;
}

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !msg) return DbErrLog(kDbErrNullArg, "CdCop2 handler");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("CdCop2 handler");
  }
}

}  // namespace Halvern::Tarvo::Db::Cop2Int
