#pragma once
// Internal: the few three-vector operations on JsPoint that the library's
// own geometric steps share (sums, scaling, dot and cross products).
#include "core/JsGeom.h"

namespace dbvec {
inline JsPoint Sub(const JsPoint& a, const JsPoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline JsPoint Add(const JsPoint& a, const JsPoint& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline JsPoint Mul(double s, const JsPoint& a) { return {s * a.x, s * a.y, s * a.z}; }
inline double Dot(const JsPoint& a, const JsPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline JsPoint Cross(const JsPoint& a, const JsPoint& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
}  // namespace dbvec
