#pragma once
// Checks of facets themselves for the triangulation tests: the largest
// deviation of a face's triangles from its surface (the surface at the
// (u, v) middle of each triangle and of each of its edges against the
// triangle's own point there), and triangles of no area or repeated.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "geom/GeomEval.h"
#include "tess/CellTri.h"
#include "tess/FaceRep.h"

namespace tesstest {

// The largest deviation of the node triangles from srf.
inline double UvDeviation(const JsNurbSurf* srf, const FaceRep* rep, const JsTriIdx* tris, int count) {
  const double w[4][3] = {{1 / 3.0, 1 / 3.0, 1 / 3.0}, {0.5, 0.5, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}};
  double worst = 0;
  for (int k = 0; k < count; ++k)
    for (const auto& b : w) {
      double u = 0, v = 0, p[3] = {0, 0, 0};
      for (int c = 0; c < 3; ++c) {
        const JsPreEdgPolyPnt& n = rep->nodes[tris[k][c]].pnt;
        u += b[c] * n.u;
        v += b[c] * n.v;
        p[0] += b[c] * n.x;
        p[1] += b[c] * n.y;
        p[2] += b[c] * n.z;
      }
      JsEvalSurf e{};
      EXPECT_EQ(JkSrfEvalGeom(srf, u, v, 0, &e), 0);
      worst = std::max(worst, std::hypot(e.pnt.x - p[0], e.pnt.y - p[1], e.pnt.z - p[2]));
    }
  return worst;
}

// The corners of a triangle in space, sorted, as a key.
using TriKey = std::array<std::array<double, 3>, 3>;
inline TriKey KeyOf(const double* a, const double* b, const double* c) {
  TriKey k{{{a[0], a[1], a[2]}, {b[0], b[1], b[2]}, {c[0], c[1], c[2]}}};
  std::sort(k.begin(), k.end());
  return k;
}

// Twice the area of the triangle.
inline double Area2(const double* a, const double* b, const double* c) {
  const double e[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, f[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  return std::hypot(e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]);
}

// Node triangles of no area in space (twice the area not above minArea2)
// and triangles whose three space points another one repeats: both counts.
inline void FlatAndRepeated(const FaceRep* rep, const JsTriIdx* tris, int count, double minArea2, int* flat,
                            int* repeated) {
  std::set<TriKey> seen;
  *flat = *repeated = 0;
  for (int k = 0; k < count; ++k) {
    const double* p[3];
    for (int c = 0; c < 3; ++c) p[c] = &rep->nodes[tris[k][c]].pnt.x;
    *flat += !(Area2(p[0], p[1], p[2]) > minArea2);
    *repeated += !seen.insert(KeyOf(p[0], p[1], p[2])).second;
  }
}

}  // namespace tesstest
