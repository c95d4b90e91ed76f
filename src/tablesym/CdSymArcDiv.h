#pragma once
// Internal to the folder: the division of a circular arc into points whose
// chords stay within a tolerance of the arc, as the symbols' filled arcs
// need it.
#include <algorithm>
#include <cmath>

namespace Halvern::Tarvo::Db::Sym {

// The angle of one chord of a circle of radius r whose sagitta is tol: 2
// acos(1 - tol / r), a half turn once tol reaches the diameter; 0 for a
// radius or tolerance not above 0.
inline double ArcStep(double r, double tol) {
  if (!(r > 0.0) || !(tol > 0.0)) return 0.0;
  const double c = 1.0 - tol / r;
  return c <= -1.0 ? 3.141592653589793 : 2.0 * std::acos(c);
}

// The chord angle of the smallest chord tolerance among 0.02, 0.04, ...
// whose chords are at least minStep long: the tolerance found at once
// rather than raised step by step.
inline double ArcStepFor(double r, double minStep) {
  if (!(r > 0.0)) return 0.0;
  const double need = r * (1.0 - std::cos(minStep / 2.0));
  double k = std::max(1.0, std::ceil(need / 0.02 - 1e-9));
  while (ArcStep(r, 0.02 * k) < minStep * (1.0 - 1e-12)) k += 1.0;
  return ArcStep(r, 0.02 * k);
}

// The points of the arc about (cx, cy) from angle a0 to a1 in equal steps
// of at most step (at least one segment), written as (x, y) pairs into
// pts, at most max points; the number written (0 for a step not above 0
// or max below 2).
inline int ArcDivPnts(double cx, double cy, double r, double a0, double a1, double step, int max, double (*pts)[2]) {
  if (!(step > 0.0) || max < 2) return 0;
  const double sweep = a1 - a0;
  const double want = std::ceil(std::fabs(sweep) / step - 1e-9);
  const int segs = static_cast<int>(std::clamp(want, 1.0, static_cast<double>(max - 1)));
  for (int k = 0; k <= segs; ++k) {
    const double a = a0 + sweep * k / segs;
    pts[k][0] = cx + r * std::cos(a);
    pts[k][1] = cy + r * std::sin(a);
  }
  return segs + 1;
}

}  // namespace Halvern::Tarvo::Db::Sym
