#pragma once
// Internal: a surface's control net as a grid of points with its two knot
// vectors, so that a curve operation can run on every row or column at once.
#include <vector>

#include "geom/GeomRecords.h"
#include "geom/NurbsCore.h"

namespace geomgrid {

// P[j][i] (i along u), stride doubles each.
struct Grid {
  nrb::Bs u, v;  // degrees and knots (their P unused)
  int st = 0, rat = 0;
  std::vector<std::vector<std::vector<double>>> P;  // [j][i][m]
  int nu() const { return static_cast<int>(P[0].size()); }
  int nv() const { return static_cast<int>(P.size()); }
};

Grid ToGrid(const JsNurbSurf* s);
// A new surface of the grid's form (kind, orientation and the other header
// words of tmpl; interval = knot domain; box computed); null when memory
// cannot be had.
JsNurbSurf* GridToSrf(const Grid& g, const JsNurbSurf* tmpl);
// Exchange the directions.
void Transpose(Grid& g);
// Reverse the u direction.
void ReverseU(Grid& g);
// The point (dehomogenised) of row j, column i.
JsPoint GridPt(const Grid& g, int j, int i);

// Apply a curve operation to every column (the v direction) at once.
template <class F>
void EachColumn(Grid& g, F op) {
  std::vector<nrb::Bs> cols(g.nu());
  for (int i = 0; i < g.nu(); ++i) {
    cols[i].p = g.v.p;
    cols[i].stride = g.st;
    cols[i].U = g.v.U;
    for (int j = 0; j < g.nv(); ++j) cols[i].P.insert(cols[i].P.end(), g.P[j][i].begin(), g.P[j][i].end());
    op(cols[i]);
  }
  g.v.p = cols[0].p;
  g.v.U = cols[0].U;
  int nv = cols[0].n();
  g.P.assign(nv, std::vector<std::vector<double>>(cols.size()));
  for (size_t i = 0; i < cols.size(); ++i)
    for (int j = 0; j < nv; ++j)
      g.P[j][i].assign(cols[i].P.begin() + static_cast<size_t>(j) * g.st,
                       cols[i].P.begin() + static_cast<size_t>(j + 1) * g.st);
}
// The same for every row (the u direction).
template <class F>
void EachRow(Grid& g, F op) {
  Transpose(g);
  EachColumn(g, op);
  Transpose(g);
}

}  // namespace geomgrid
