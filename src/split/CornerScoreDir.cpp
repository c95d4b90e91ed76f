// The angle routines of the corner choice: where a direction lies against a
// corner's wedge in the plane or about an axis, a corner read as a full
// turn, and the distances from a point to a segment and to a polyline.
#include <cmath>

#include "common/DbVec3.h"
#include "split/CornerScore.h"

namespace {

using dbvec::kPi;
constexpr double kDeg = 180.0 / kPi;

// The clockwise angle from a to b in the plane (x, y), in [0, 2 pi).
double ClockwisePlane(const JsPoint& a, const JsPoint& b) {
  double t = std::atan2(a.y * b.x - a.x * b.y, a.x * b.x + a.y * b.y);
  if (t < 0.0) t += 2.0 * kPi;
  return t;
}

// A turn above pi read the short way round.
double Fold(double t) { return t > kPi ? 2.0 * kPi - t : t; }

// Side and angle from a1 (the wedge) and a2 (the direction), both in radians.
void WedgeSide(double a1, double a2, int* side, double* angle) {
  if (a1 < 0.0) a1 += 2.0 * kPi;
  if (a2 < 0.0) a2 += 2.0 * kPi;
  const double toSide2 = Fold(std::fabs(a2));
  const double toSide1 = Fold(std::fabs(a1 - a2));
  if (side) *side = a1 >= a2 ? JK_CORNER_INSIDE : JK_CORNER_OUTSIDE;
  if (angle) *angle = (toSide2 < toSide1 ? toSide2 : toSide1) * kDeg;
}

using dbvec::Cross;
using dbvec::Dot;

double Dist(const JsPoint2& p, double u, double v) { return std::hypot(p.u - u, p.v - v); }

}  // namespace

void DirWedgeSide2(const JsPoint& d1, const JsPoint& d2, const JsPoint& w, int* side, double* angle) {
  WedgeSide(ClockwisePlane(d1, d2), ClockwisePlane(w, d2), side, angle);
}

double DirSignedAngle3(const JsPoint& a, const JsPoint& b, const JsPoint& n) {
  const JsPoint c = Cross(a, b);
  const double s = Dot(n, c) < 0.0 ? -1.0 : 1.0;
  return std::atan2(s * std::sqrt(Dot(c, c)), Dot(a, b));
}

void DirWedgeSide3(const JsPoint& d1, const JsPoint& d2, const JsPoint& w, const JsPoint& n, int* side, double* angle) {
  WedgeSide(DirSignedAngle3(d2, d1, n), DirSignedAngle3(d2, w, n), side, angle);
}

void CornerFullTurnFix(std::vector<JsCornerDirs>* pairs) {
  if (!pairs) return;
  std::vector<double> deg;
  double sum = 0.0;
  for (const JsCornerDirs& p : *pairs) {
    deg.push_back(ClockwisePlane(p.d1, p.d2) * kDeg);
    sum += deg.back();
  }
  if (sum <= 365.0) return;
  for (size_t i = 0; i < pairs->size(); ++i)
    if (deg[i] > 355.0) (*pairs)[i].d1 = (*pairs)[i].d2;
}

double SegPtDist2(const JsPoint2& p, const JsPoint2& a, const JsPoint2& b, double* t) {
  const double du = b.u - a.u, dv = b.v - a.v;
  const double len2 = du * du + dv * dv;
  const double s = len2 < 1e-24 ? 0.5 : ((p.u - a.u) * du + (p.v - a.v) * dv) / len2;
  if (t) *t = s;
  return Dist(p, a.u + s * du, a.v + s * dv);
}

double PolylinePtDist2(const JsPoint2& p, const std::vector<JsPoint2>& poly, int closed) {
  double best = 1e20;
  const size_t n = poly.size();
  const size_t segs = n < 2 ? 0 : (closed ? n : n - 1);
  for (size_t i = 0; i < segs; ++i) {
    double t = 0.0;
    const double d = SegPtDist2(p, poly[i], poly[(i + 1) % n], &t);
    if (t > 0.0 && t < 1.0 && d < best) best = d;
  }
  for (const JsPoint2& q : poly) {
    const double d = Dist(p, q.u, q.v);
    if (d < best) best = d;
  }
  return best;
}
