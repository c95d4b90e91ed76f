// Area properties and hatching of a profile-loop tree (GeomHatch.h).
#include "geom/GeomHatch.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Every loop of the tree, its polygon made when missing.
bool Loops(JsPrfLoop* prf, std::vector<const JsPrfLoop*>* out) {
  // An explicit stack replaces recursion. Both links of every loop are pushed, so the siblings of
  // prf are collected as well as the loops inside it, and null links are dropped when popped.
  std::vector<JsPrfLoop*> todo{prf};
  while (!todo.empty()) {
    JsPrfLoop* l = todo.back();
    todo.pop_back();
    if (!l) continue;
    // The cap also ends a walk whose links run in a cycle, which would otherwise never empty the
    // stack.
    if (out->size() > 100000) return false;
    if (l->bnd.npoly < 2 && JkPmkBndPoly2(&l->bnd) != 0) return false;
    out->push_back(l);
    todo.push_back(l->next);
    todo.push_back(l->inner);
  }
  return true;
}

}  // namespace

int AreaPrfLoop(JsPrfLoop* prf, double, JsAreaProps* out) {
  if (!prf || !out) return 1;
  std::vector<const JsPrfLoop*> loops;
  if (!Loops(prf, &loops)) return 1;
  JsAreaProps a{};
  for (const JsPrfLoop* l : loops) {
    const JsPoint2* p = l->bnd.poly;
    // Only consecutive points are joined and no closing edge is added, so a polygon has to repeat
    // its first point at the end.
    for (int i = 0; i + 1 < l->bnd.npoly; ++i) {
      const double x0 = p[i].u, y0 = p[i].v, x1 = p[i + 1].u, y1 = p[i + 1].v;
      // This is twice the signed area of the triangle from the origin to the edge, and the sums
      // below add such triangles. For the counter-clockwise unit square two edges give c = 1, so
      // area is 1, mom[0] is 2/6 + 1/6 = 0.5 and mom2[0] is 3/12 + 1/12 = 1/3. A clockwise loop
      // subtracts.
      const double c = x0 * y1 - x1 * y0;
      a.area += c / 2;
      a.mom[0] += (x0 + x1) * c / 6;
      a.mom[1] += (y0 + y1) * c / 6;
      a.mom2[0] += (x0 * x0 + x0 * x1 + x1 * x1) * c / 12;
      a.mom2[1] += (y0 * y0 + y0 * y1 + y1 * y1) * c / 12;
      a.mom2[2] += (x0 * y1 + 2 * x0 * y0 + 2 * x1 * y1 + x1 * y0) * c / 24;
    }
  }
  *out = a;
  return 0;
}

int AreaEtc(JsAreaProps* p) {
  if (!p || p->area == 0.0) return 1;
  // Dividing by the signed area cancels the sign of the moments, so a clockwise profile gets the
  // same centroid and spreads.
  const double cx = p->mom[0] / p->area, cy = p->mom[1] / p->area;
  const double sxx = p->mom2[0] / p->area - cx * cx, syy = p->mom2[1] / p->area - cy * cy;
  const double sxy = p->mom2[2] / p->area - cx * cy;
  // A spread alike in every direction (a square, a disc) has no principal
  // axis of its own: the u axis, not the rounding noise's direction.
  const double scale = 1e-12 * std::max(std::fabs(sxx) + std::fabs(syy), 1e-300);
  const bool round = std::fabs(2 * sxy) <= scale && std::fabs(sxx - syy) <= scale;
  // Halving the atan2 angle keeps theta within -pi/2 to pi/2. An upright 1 by 2 rectangle has sxx
  // - syy = -0.25 and gets an axis along v.
  p->theta = round ? 0.0 : 0.5 * std::atan2(2 * sxy, sxx - syy);
  return 0;
}

int HatPrfLoop(JsPrfLoop* prf, double spacing, double u0, double v0, double theta, JsHatch** out) {
  if (!prf || !out || !(spacing > 0.0)) return 1;
  *out = nullptr;
  std::vector<const JsPrfLoop*> loops;
  if (!Loops(prf, &loops)) return 1;
  JsHatch* h = new (std::nothrow) JsHatch{};
  if (!h) return 1;
  h->dir[0] = std::cos(theta);
  h->dir[1] = std::sin(theta);
  h->off[0] = std::cos(theta + M_PI / 2);
  h->off[1] = std::sin(theta + M_PI / 2);
  h->spacing = spacing;
  // The extent starts at 0 and is measured from (u0, v0) along off, so a profile wholly on the
  // other side gets no lines.
  double ext = 0.0;
  for (const JsPrfLoop* l : loops)
    for (int i = 0; i < l->bnd.npoly; ++i)
      ext = std::max(ext, (l->bnd.poly[i].u - u0) * h->off[0] + (l->bnd.poly[i].v - v0) * h->off[1]);
  const double eps = 1e-9 * std::max(1.0, ext);
  // The margin eps drops a line that would only graze the far edge: with extent 1 and spacing
  // 0.25, k runs from 0 to 3.
  for (int k = 0; k * spacing < ext - eps; ++k) {
    const double bu = u0 + k * spacing * h->off[0], bv = v0 + k * spacing * h->off[1];
    std::vector<double> cross;
    for (const JsPrfLoop* l : loops) {
      const JsPoint2* p = l->bnd.poly;
      for (int i = 0; i + 1 < l->bnd.npoly; ++i) {
        // Signed distances of the segment's ends from the line; a crossing
        // where they fall on either side (an end on the line counts above).
        const double d0 = (p[i].u - bu) * h->off[0] + (p[i].v - bv) * h->off[1];
        const double d1 = (p[i + 1].u - bu) * h->off[0] + (p[i + 1].v - bv) * h->off[1];
        if ((d0 >= 0) == (d1 >= 0)) continue;
        // The ends lie on different sides, so the divisor cannot be 0; d0 = 1 and d1 = -3 give f =
        // 0.25.
        const double f = d0 / (d0 - d1);
        const double xu = p[i].u + f * (p[i + 1].u - p[i].u), xv = p[i].v + f * (p[i + 1].v - p[i].v);
        cross.push_back((xu - bu) * h->dir[0] + (xv - bv) * h->dir[1]);
      }
    }
    std::sort(cross.begin(), cross.end());
    // Crossings of all loops were sorted together, so holes split a line: 0, 2, 3, 5 become the
    // stretches 0 to 2 and 3 to 5, two records with the same k.
    for (size_t j = 0; j + 1 < cross.size(); j += 2) h->lines.push_back({k, {cross[j], cross[j + 1]}});
  }
  *out = h;
  return 0;
}

int HatPrfLnFree(JsHatch** hatch) {
  if (!hatch) return 1;
  delete *hatch;
  *hatch = nullptr;
  return 0;
}
