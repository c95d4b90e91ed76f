#pragma once
// Facets for the STL and mass property tests: the unit cube [0, 1]³ and the
// box [0, a] x [0, b] x [0, c] as 12 outward triangles, and the count of a
// Tess alert in the error log.
#include <vector>

#include "core/JkMsg.h"
#include "tess/StlFile.h"
#include "tess/TessErr.h"
#include "tess/TessInit.h"

namespace tesstest {

inline JsStlFacet Facet(const double (&a)[3], const double (&b)[3], const double (&c)[3], const double (&n)[3]) {
  JsStlFacet f{};
  for (int k = 0; k < 3; ++k) {
    f.v[0][k] = a[k];
    f.v[1][k] = b[k];
    f.v[2][k] = c[k];
    f.n[k] = n[k];
  }
  return f;
}

// The box's 12 facets, counterclockwise seen from outside.
inline std::vector<JsStlFacet> BoxFacets(double a = 1, double b = 1, double c = 1) {
  const double p[8][3] = {{0, 0, 0}, {a, 0, 0}, {a, b, 0}, {0, b, 0}, {0, 0, c}, {a, 0, c}, {a, b, c}, {0, b, c}};
  // Each side's corners counterclockwise from outside, and its normal.
  const int q[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 4, 7, 3}, {1, 2, 6, 5}};
  const double n[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
  std::vector<JsStlFacet> out;
  for (int s = 0; s < 6; ++s) {
    out.push_back(Facet(p[q[s][0]], p[q[s][1]], p[q[s][2]], n[s]));
    out.push_back(Facet(p[q[s][0]], p[q[s][2]], p[q[s][3]], n[s]));
  }
  return out;
}

// How many entries of the error log are Tess alert n.
inline int TessLogged(int n) {
  int count = 0;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkTessErrID() && e.number == n) ++count;
  }
  return count;
}

}  // namespace tesstest
