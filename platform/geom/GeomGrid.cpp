// A surface's control net as a grid of points: conversions to and from the
// surface record, transposition and reversal.
#include "geom/GeomGrid.h"

#include <algorithm>

#include "geom/GeomValid.h"

namespace geomgrid {

// Copies knots and points out of the record, so later edits of the grid leave the surface alone.
// Points stay as stored, weights not divided out.
Grid ToGrid(const JsNurbSurf* s) {
  Grid g;
  g.st = s->stride;
  g.rat = s->rational ? 1 : 0;
  g.u.p = s->uk.degree;
  g.u.U.assign(s->uk.knots, s->uk.knots + s->uk.nknots);
  g.v.p = s->vk.degree;
  g.v.U.assign(s->vk.knots, s->vk.knots + s->vk.nknots);
  int nu = GeomSrfNu(s), nv = GeomSrfNv(s);
  g.P.assign(nv, std::vector<std::vector<double>>(nu));
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      // Points run along u first: with nu = 4, row 2, column 1 is point 9.
      const double* q = s->cps + (static_cast<size_t>(j) * nu + i) * g.st;
      g.P[j][i].assign(q, q + g.st);
    }
  return g;
}

JsNurbSurf* GridToSrf(const Grid& g, const JsNurbSurf* tmpl) {
  const int nu = g.nu(), nv = g.nv();
  // Sized from the grid, not from tmpl, whose counts may differ after a knot or degree change.
  JsNurbSurf* s = nrb::NewSrf(static_cast<int>(g.u.U.size()), static_cast<int>(g.v.U.size()), nu * nv, g.st);
  if (!s) return nullptr;
  s->kind = tmpl->kind;
  s->dir = tmpl->dir;
  s->rational = g.rat;
  s->shape = tmpl->shape;
  s->planar = tmpl->planar;
  s->uk.degree = g.u.p;
  s->vk.degree = g.v.p;
  std::copy(g.u.U.begin(), g.u.U.end(), s->uk.knots);
  std::copy(g.v.U.begin(), g.v.U.end(), s->vk.knots);
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i)
      std::copy_n(g.P[j][i].begin(), g.st, s->cps + (static_cast<size_t>(j) * nu + i) * g.st);
  // The domain runs from knot p to knot n: a cubic with 7 points has 11 knots and spans U[3] to
  // U[7].
  s->uk.t0 = g.u.U[g.u.p];
  s->uk.t1 = g.u.U[nu];
  s->vk.t0 = g.v.U[g.v.p];
  s->vk.t1 = g.v.U[nv];
  nrb::SrfBox(s);
  return s;
}

void Transpose(Grid& g) {
  std::swap(g.u, g.v);
  // The counts come from P, which is still in its old layout, so the swap above does not disturb
  // them.
  std::vector<std::vector<std::vector<double>>> T(g.nu(), std::vector<std::vector<double>>(g.nv()));
  for (int j = 0; j < g.nv(); ++j)
    for (int i = 0; i < g.nu(); ++i) T[i][j] = g.P[j][i];
  g.P.swap(T);
}

void ReverseU(Grid& g) {
  // Only the knots go through this call, the point array being null; the rows are turned below,
  // whole points at a time, so each weight stays with its coordinates.
  nrb::ReverseArrays(g.u.U.data(), static_cast<int>(g.u.U.size()), nullptr, 0, g.st, g.u.U.front(), g.u.U.back());
  for (auto& row : g.P) std::reverse(row.begin(), row.end());
}

JsPoint GridPt(const Grid& g, int j, int i) {
  const std::vector<double>& q = g.P[j][i];
  // Reads three coordinates, so the stride must be at least 3, or 4 when rational.
  double w = g.rat ? q[g.st - 1] : 1.0;
  return JsPoint{q[0] / w, q[1] / w, q[2] / w};
}

}  // namespace geomgrid
