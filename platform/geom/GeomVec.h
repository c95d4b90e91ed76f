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
inline double norm(const JsPoint& a) { return std::sqrt(dot(a, a)); }
inline double dist(const JsPoint& a, const JsPoint& b) { return norm(a - b); }
// Unit vector in place; false (and a unchanged) for a vector shorter than 1e-300.
inline bool unit(JsPoint& a) {
  double l = norm(a);
  if (!(l > 1e-300)) return false;
  a = (1.0 / l) * a;
  return true;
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
