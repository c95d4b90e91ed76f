// A line cut with a plane and the point-in-triangle test of triangle picks.
#include "geom/GeomTriPick.h"

#include <cmath>

#include "geom/GeomFail.h"

using namespace geomk;

namespace {

// Solves for the point where an infinite line meets a plane, and decides by barycentric
// coordinates whether a point falls in a triangle. The two entry points share no state, so the
// first one's cut point can be passed to the second as p.
double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

bool Finite(const double* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

}  // namespace

int IsectLinePlane2(const double linePnt[3], const double lineDir[3], const double plnPnt[3], const double plnNrm[3],
                    double out[3]) {
  return Op("IsectLinePlane2", Out(out, 3)).run([&](const Op& op) -> int {
    if (!op.given(linePnt, lineDir, plnPnt, plnNrm)) return 1;
    if (!Finite(linePnt) || !Finite(lineDir) || !Finite(plnPnt) || !Finite(plnNrm)) return op.fail(kGeomNonFinite);
    const double ld = std::sqrt(Dot(lineDir, lineDir)), ln = std::sqrt(Dot(plnNrm, plnNrm));
    if (ld == 0.0 || ln == 0.0) return op.fail(kGeomSingular);
    const double den = Dot(lineDir, plnNrm);
    // Scaling by both lengths makes this a test of the angle alone, whatever the length of
    // direction or normal, and keeps a vanishing den out of the division below.
    if (std::fabs(den) <= 1e-12 * ld * ln) return kJkIsectLinePlaneParallel;
    const double d[3] = {plnPnt[0] - linePnt[0], plnPnt[1] - linePnt[1], plnPnt[2] - linePnt[2]};
    const double t = Dot(d, plnNrm) / den;
    for (int i = 0; i < 3; ++i) out[i] = linePnt[i] + t * lineDir[i];
    return kJkIsectLinePlaneCut;
  });
}

int IsPtInTriangle(const double p[3], const double a[3], const double b[3], const double c[3]) {
  if (!p || !a || !b || !c) {
    fail(kGeomNull, "IsPtInTriangle", "null argument");
    return 0;
  }
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double w[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
  const double uu = Dot(u, u), uv = Dot(u, v), vv = Dot(v, v), wu = Dot(w, u), wv = Dot(w, v);
  const double den = uu * vv - uv * uv;
  if (!(den > 1e-300) || !std::isfinite(den)) return 0;
  // Solves w = s*u + t*v by least squares, so any offset of p along the normal drops out. With
  // a=(0,0,0), b=(2,0,0), c=(0,2,0), p=(1,1,5): den=16, s=t=0.5, and s+t=1 counts as inside.
  const double s = (vv * wu - uv * wv) / den;
  const double t = (uu * wv - uv * wu) / den;
  constexpr double kEps = 1e-9;
  return s >= -kEps && t >= -kEps && s + t <= 1.0 + kEps ? 1 : 0;
}
