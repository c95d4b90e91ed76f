#pragma once
// Checks of facets themselves for the triangulation tests: the largest
// deviation of a face's triangles from its surface (the surface at the
// (u, v) middle of each triangle and of each of its edges against the
// triangle's own point there), and triangles of no area or repeated.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "geom/GeomEval.h"
#include "tess/CellTri.h"
#include "tess/FaceRep.h"
#include "tess/StlFile.h"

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

// What the facets of a closed body show: directed edges without exactly
// one use the other way round (a crack, a T-junction or a turned facet),
// facets of no area (or two of whose corners are one point in floats), facets whose three points another repeats,
// normals that are not the triangle's own unit normal (within 1e-9), and the volume enclosed (positive when the facets
// face out).
struct BodyFacets {
  int open = 0, flat = 0, repeated = 0, badNormal = 0;
  double volume = 0;
};

inline BodyFacets CheckBody(const std::vector<JsStlFacet>& facets) {
  BodyFacets r;
  using Pnt = std::array<double, 3>;
  std::map<std::pair<Pnt, Pnt>, int> uses;
  std::set<TriKey> seen;
  for (const JsStlFacet& f : facets) {
    const Pnt p[3] = {
        {f.v[0][0], f.v[0][1], f.v[0][2]}, {f.v[1][0], f.v[1][1], f.v[1][2]}, {f.v[2][0], f.v[2][1], f.v[2][2]}};
    for (int k = 0; k < 3; ++k) ++uses[{p[k], p[(k + 1) % 3]}];
    const double a2 = Area2(f.v[0], f.v[1], f.v[2]);
    // Of no area, also once narrowed to the floats of a binary STL.
    bool floatSame = false;
    for (int k = 0; k < 3; ++k) {
      bool eq = true;
      for (int d = 0; d < 3; ++d) eq = eq && static_cast<float>(f.v[k][d]) == static_cast<float>(f.v[(k + 1) % 3][d]);
      floatSame = floatSame || eq;
    }
    r.flat += !(a2 > 0.0) || floatSame;
    r.repeated += !seen.insert(KeyOf(f.v[0], f.v[1], f.v[2])).second;
    const double e[3] = {f.v[1][0] - f.v[0][0], f.v[1][1] - f.v[0][1], f.v[1][2] - f.v[0][2]};
    const double g[3] = {f.v[2][0] - f.v[0][0], f.v[2][1] - f.v[0][1], f.v[2][2] - f.v[0][2]};
    const double c[3] = {e[1] * g[2] - e[2] * g[1], e[2] * g[0] - e[0] * g[2], e[0] * g[1] - e[1] * g[0]};
    bool same = a2 > 0.0;
    for (int k = 0; k < 3 && same; ++k) same = std::fabs(f.n[k] - c[k] / a2) <= 1e-9;
    r.badNormal += !same;
    const double* a = f.v[0];
    const double* b = f.v[1];
    const double* d = f.v[2];
    r.volume +=
        (a[0] * (b[1] * d[2] - b[2] * d[1]) - a[1] * (b[0] * d[2] - b[2] * d[0]) + a[2] * (b[0] * d[1] - b[1] * d[0])) /
        6;
  }
  for (const auto& [edge, n] : uses) {
    const auto it = uses.find({edge.second, edge.first});
    r.open += !(n == 1 && it != uses.end() && it->second == 1);
  }
  return r;
}

// A closed body's facets: no open edge, no facet without area, none
// repeated, every normal the triangle's own.
inline void ExpectClosed(const BodyFacets& b) {
  EXPECT_EQ(b.open, 0);
  EXPECT_EQ(b.flat, 0);
  EXPECT_EQ(b.repeated, 0);
  EXPECT_EQ(b.badNormal, 0);
}

}  // namespace tesstest
