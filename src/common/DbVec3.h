#pragma once
// Internal: the angle constants and the few three-vector operations on
// JsPoint that the library's own geometric steps share (sums, scaling, dot
// and cross products, lengths and distances).
#include <cmath>
#include <numbers>

#include "core/JsGeom.h"

namespace dbvec {
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;
inline constexpr double kHalfPi = 0.5 * std::numbers::pi;

inline JsPoint Sub(const JsPoint& a, const JsPoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline JsPoint Add(const JsPoint& a, const JsPoint& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline JsPoint Mul(double s, const JsPoint& a) { return {s * a.x, s * a.y, s * a.z}; }
inline double Dot(const JsPoint& a, const JsPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline JsPoint Cross(const JsPoint& a, const JsPoint& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The length sqrt(x² + y² + z²), and the distance of two points.
inline double Len(const JsPoint& a) { return std::sqrt(Dot(a, a)); }
inline double Dist(const JsPoint& a, const JsPoint& b) { return Len(Sub(a, b)); }
}  // namespace dbvec
