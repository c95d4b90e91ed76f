// The bounding sphere of a set of points (GeomBndSph.h).
#include "geom/GeomBndSph.h"

#include <cmath>

namespace {

double Dist(const JsPoint& a, const JsPoint& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

int Farthest(int n, const JsPoint* p, const JsPoint& from) {
  int best = 0;
  double d = -1.0;
  for (int i = 0; i < n; ++i) {
    const double di = Dist(p[i], from);
    if (di > d) {
      d = di;
      best = i;
    }
  }
  return best;
}

}  // namespace

int YeBndSphFromPnts(int n, const JsPoint* pnts, JsPoint* centre, double* radius) {
  if (n < 1 || !pnts || !centre) return 1;
  const JsPoint& y = pnts[Farthest(n, pnts, pnts[0])];
  const JsPoint& z = pnts[Farthest(n, pnts, y)];
  JsPoint c{(y.x + z.x) / 2, (y.y + z.y) / 2, (y.z + z.z) / 2};
  double r = Dist(y, z) / 2;
  for (int i = 0; i < n; ++i) {
    const double d = Dist(pnts[i], c);
    if (d <= r) continue;
    // Grow to hold the point: the new sphere touches it and the far side of
    // the old one.
    const double nr = (r + d) / 2;
    const double k = (nr - r) / d;
    c = {c.x + (pnts[i].x - c.x) * k, c.y + (pnts[i].y - c.y) * k, c.z + (pnts[i].z - c.z) * k};
    r = nr;
  }
  *centre = c;
  if (radius) *radius = r;
  return 0;
}
