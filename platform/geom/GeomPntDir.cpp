// Feet of points on lines given by a point and a direction.
#include "geom/GeomPntDir.h"

#include <cmath>

#include "geom/GeomFail.h"

namespace {
// Each foot is the offset's dot product with the direction, divided by the direction's squared
// length, so no square root or unit direction is needed. The two-point form passes b - a to
// Jk2DPrjPt2Ln as the direction and adds the distance.
constexpr double kMinDirSq = 1e-24;  // a direction shorter than 1e-12 gives no line
}

int JkPntOnDir(const JsPoint* q, const JsPoint* p, const JsPoint* d, JsPoint* foot) {
  if (!q || !p || !d || !foot) return geomk::fail(kGeomNull, "JkPntOnDir");
  const double dd = d->x * d->x + d->y * d->y + d->z * d->z;
  if (!(dd >= kMinDirSq)) return geomk::fail(kGeomZeroVec, "JkPntOnDir");
  const double t = ((q->x - p->x) * d->x + (q->y - p->y) * d->y + (q->z - p->z) * d->z) / dd;
  *foot = JsPoint{p->x + t * d->x, p->y + t * d->y, p->z + t * d->z};
  return 0;
}

int Jk2DPrjPt2Ln(const double p[2], const double a[2], const double d[2], double foot[2], double* t) {
  if (!p || !a || !d || !foot) return geomk::fail(kGeomNull, "Jk2DPrjPt2Ln");
  const double dd = d[0] * d[0] + d[1] * d[1];
  if (!(dd >= kMinDirSq)) return geomk::fail(kGeomZeroVec, "Jk2DPrjPt2Ln");
  const double s = ((p[0] - a[0]) * d[0] + (p[1] - a[1]) * d[1]) / dd;
  foot[0] = a[0] + s * d[0];
  foot[1] = a[1] + s * d[1];
  if (t) *t = s;
  return 0;
}

int PrjPt2Line2D(const double a[2], const double b[2], const double p[2], double foot[2], double* t, double* dist) {
  if (!a || !b || !p || !foot) return geomk::fail(kGeomNull, "PrjPt2Line2D");
  const double d[2] = {b[0] - a[0], b[1] - a[1]};
  double f[2], s = 0.0;
  // The inner call has already logged a failure. For a = (0, 0), b = (4, 0), p = (1, 3) it gives s
  // = 4 / 16 = 0.25, foot (1, 0) and distance 3; s is not clamped to the segment.
  if (Jk2DPrjPt2Ln(p, a, d, f, &s) != 0) return 1;
  foot[0] = f[0];
  foot[1] = f[1];
  if (t) *t = s;
  if (dist) *dist = std::hypot(p[0] - f[0], p[1] - f[1]);
  return 0;
}
