#pragma once
// The one vector vocabulary of the layer (not exported): arithmetic, products
// and lengths on the shared point record, so that every operation writes the
// same algebra on the same type.
#include <cmath>

#include "core/JsGeom.h"

namespace geomk {

inline JsPoint operator+(const JsPoint& a, const JsPoint& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline JsPoint operator-(const JsPoint& a, const JsPoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline JsPoint operator*(double s, const JsPoint& a) { return {s * a.x, s * a.y, s * a.z}; }
inline JsPoint operator-(const JsPoint& a) { return {-a.x, -a.y, -a.z}; }
inline double dot(const JsPoint& a, const JsPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline JsPoint cross(const JsPoint& a, const JsPoint& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The largest coordinate's size of a and b.
inline double maxAbs(const JsPoint& a, const JsPoint& b) {
  return std::fmax(std::fmax(std::fmax(std::fabs(a.x), std::fabs(a.y)), std::fabs(a.z)),
                   std::fmax(std::fmax(std::fabs(b.x), std::fabs(b.y)), std::fabs(b.z)));
}
// s divided into a when s is a positive finite number (a itself otherwise):
// coordinates of about 1 for a scale of the vectors in hand, so that squares
// and products beyond 1e150 (or below 1e-150) neither overflow nor vanish.
inline JsPoint scaledBy(const JsPoint& a, double s) { return s > 0.0 && s < INFINITY ? (1.0 / s) * a : a; }
// Lengths without overflow or underflow where the squares leave the range of
// doubles (the common case costs one comparison).
inline double norm(const JsPoint& a) {
  const double s2 = dot(a, a);
  if (s2 > 1e-290 && s2 < 1e290) return std::sqrt(s2);
  return std::hypot(a.x, a.y, a.z);
}
inline double dist(const JsPoint& a, const JsPoint& b) { return norm(a - b); }
// Unit vector in place; false (and a unchanged) for a vector shorter than
// 1e-300 or with a coordinate that is not finite.
inline bool unit(JsPoint& a) {
  const double l = norm(a);
  if (!(l > 1e-300) || !(l < INFINITY)) return false;
  a = (1.0 / l) * a;
  return true;
}
// The unit normal a x b of two vectors of any size; false when they are
// parallel (or one vanishes).
inline bool unitCross(const JsPoint& a, const JsPoint& b, JsPoint& n) {
  const double s = maxAbs(a, b);
  n = cross(scaledBy(a, s), scaledBy(b, s));
  return unit(n);
}
// A unit vector perpendicular to a unit vector: across the axis the vector
// leans least towards, so that the cross product is never short.
inline JsPoint perp(const JsPoint& n) {
  JsPoint ax = std::fabs(n.x) < 0.6 ? JsPoint{1, 0, 0} : (std::fabs(n.y) < 0.6 ? JsPoint{0, 1, 0} : JsPoint{0, 0, 1});
  JsPoint p = cross(n, ax);
  unit(p);
  return p;
}
inline bool finite(const JsPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
inline bool finite(const JsPoint2& p) { return std::isfinite(p.u) && std::isfinite(p.v); }

}  // namespace geomk
