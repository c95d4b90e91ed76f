#pragma once
// Small vector helpers of the curve and surface code (not exported).
#include <cmath>

#include "core/JsGeom.h"

namespace gv {
inline JsPoint Add(const JsPoint& a, const JsPoint& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline JsPoint Sub(const JsPoint& a, const JsPoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline JsPoint Mul(double s, const JsPoint& a) { return {s * a.x, s * a.y, s * a.z}; }
inline double Dot(const JsPoint& a, const JsPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline JsPoint Cross(const JsPoint& a, const JsPoint& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Len(const JsPoint& a) { return std::sqrt(Dot(a, a)); }
inline double Dist(const JsPoint& a, const JsPoint& b) { return Len(Sub(a, b)); }
// Unit vector in place; false (unchanged) for a vector shorter than 1e-300.
inline bool Unit(JsPoint& a) {
  double l = Len(a);
  if (!(l > 1e-300)) return false;
  a = Mul(1.0 / l, a);
  return true;
}
// A unit vector perpendicular to a unit vector.
inline JsPoint Perp(const JsPoint& n) {
  JsPoint ax = std::fabs(n.x) < 0.6 ? JsPoint{1, 0, 0} : (std::fabs(n.y) < 0.6 ? JsPoint{0, 1, 0} : JsPoint{0, 0, 1});
  JsPoint p = Cross(n, ax);
  Unit(p);
  return p;
}
inline bool Finite(const JsPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}  // namespace gv
