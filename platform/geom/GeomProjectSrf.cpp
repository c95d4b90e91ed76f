// Points onto surfaces: bound-constrained Newton, the global search (knot
// cells nearest first, pruned by their control-point boxes), plane maps, and
// the exported projections, ray hits and frames.
#include "geom/GeomProject.h"

#include <GeomAPI_IntCS.hxx>
#include <Geom_Line.hxx>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomKern.h"
#include "geom/GeomOcct.h"
#include "geom/GeomProjectKern.h"
#include "geom/GeomTol.h"

using namespace geomk;

namespace geomprj {
// ---- surfaces ------------------------------------------------------------------------
namespace {

// One parameter direction of a bounded search: its range, whether it runs
// round (a closed direction searched whole, evaluated periodically) and its
// creases (knots where the surface may bend: multiplicity at least the
// degree), which the search treats like bounds it may cross.
struct SearchDir {
  const Crv* c = nullptr;
  double lo = 0, hi = 0;
  bool wrap = false;
  double per = 0;
  // The creases inside (lo, hi), in order (kept in place for the usual few:
  // the search runs in the inner loops of tracing and fitting).
  static constexpr int kInline = 32;
  double few[kInline];
  std::vector<double> many;
  const double* cr = few;
  int ncr = 0;

  SearchDir(const Crv& d, double a, double b) : c(&d), lo(a), hi(b) {
    wrap = d.closed && a <= d.k0 && b >= d.k1;
    per = d.k1 - d.k0;
    for (int i = d.deg + 1; i < d.ncp;) {
      int m = 1;
      while (i + m < d.ncp && d.U[i + m] == d.U[i]) ++m;
      if (m >= d.deg && d.U[i] > lo && d.U[i] < hi) {
        if (ncr < kInline) {
          few[ncr] = d.U[i];
        } else {
          if (many.empty()) many.assign(few, few + kInline);
          many.push_back(d.U[i]);
        }
        ++ncr;
      }
      i += m;
    }
    if (!many.empty()) cr = many.data();
  }
  SearchDir(const SearchDir&) = delete;
  SearchDir& operator=(const SearchDir&) = delete;
  // The representative of x in the domain (wrap: reduced by periods).
  double base(double x) const { return wrap ? GeomPeriodic(x, true, c->k0, c->k1) : x; }
  // The cell [a, b] of lines (creases, bounds, the seam) around x, on the side
  // up (true) or down of a line x lies on; on a line that side must exist.
  void cell(double x, bool up, double& a, double& b) const {
    double r = base(x), off = x - r;
    double first = wrap ? c->k0 : lo, last = wrap ? c->k1 : hi;
    a = first;
    b = last;
    for (int i = 0; i < ncr; ++i) {
      double k = cr[i];
      if (k < r || (k == r && up)) a = k;
      if (k > r || (k == r && !up)) {
        b = k;
        break;
      }
    }
    if (wrap && r == c->k0 && !up) {
      // Below the seam: the last cell of the period before.
      a = ncr == 0 ? c->k0 : cr[ncr - 1];
      b = c->k1;
      off -= per;
    } else if (wrap && r == c->k1 && up) {
      a = c->k0;
      b = ncr == 0 ? c->k1 : cr[0];
      off += per;
    }
    a += off;
    b += off;
  }
  // x lies on a line (a crease, a bound or the seam).
  bool onLine(double x) const {
    double r = base(x);
    if (wrap ? (r == c->k0 || r == c->k1) : (r <= lo || r >= hi)) return true;
    return std::binary_search(cr, cr + ncr, r);
  }
  bool canUp(double x) const { return wrap || x < hi; }
  bool canDown(double x) const { return wrap || x > lo; }
};

// Evaluation at (u, v), each direction from the side given (periodic
// directions reduced; at the seam the side picks the end of the domain).
void evalSide(const Srf& s, const SearchDir& du, const SearchDir& dv, double u, double v, bool upU, bool upV, int nd,
              JsPoint* out) {
  double ru = du.base(u), rv = dv.base(v);
  if (du.wrap && ru == s.u.k0 && !upU) ru = s.u.k1;
  if (dv.wrap && rv == s.v.k0 && !upV) rv = s.v.k1;
  evalSrf(s, ru, rv, nd, out, upU ? nrb::kSideAbove : nrb::kSideBelow, upV ? nrb::kSideAbove : nrb::kSideBelow);
}

}  // namespace

// The answer of a search that ended at (u, v) at distance d: on a bound of
// the box the foot is held there when the distance falls outwards (the
// gradient of the inner side points out).
static int boundCode(const Srf& s, JsPoint P, const double box[4], double u, double v, double d) {
  if (!(d > 1e-12)) return kFootInside;
  SearchDir D[2] = {SearchDir(s.u, box[0], box[1]), SearchDir(s.v, box[2], box[3])};
  double xs[2] = {u, v};
  for (int k = 0; k < 2; ++k) {
    if (D[k].wrap) continue;
    bool atLo = xs[k] <= box[2 * k], atHi = xs[k] >= box[2 * k + 1];
    if (!atLo && !atHi) continue;
    // The gradient of the inner side.
    JsPoint T[3]{};
    evalSide(s, D[0], D[1], u, v, k == 0 ? atLo : true, k == 1 ? atLo : true, 1, T);
    double gk = dot(T[0] - P, T[1 + k]);
    double gt = 1e-9 * norm(T[1 + k]) * (d + 1e-300);
    if ((atLo && gk > gt) || (atHi && gk < -gt)) return kFootOnBound;
  }
  return kFootInside;
}

int newtonSrf(const Srf& s, JsPoint P, const double box[4], double& u, double& v, int maxIt, double uvTol) {
  SearchDir D[2] = {SearchDir(s.u, box[0], box[1]), SearchDir(s.v, box[2], box[3])};
  double x[2] = {D[0].wrap ? u : clampd(u, box[0], box[1]), D[1].wrap ? v : clampd(v, box[2], box[3])};
  double tol[2] = {uvTol > 0 ? uvTol : 1e-15 * (box[1] - box[0] + std::fabs(x[0])),
                   uvTol > 0 ? uvTol : 1e-15 * (box[3] - box[2] + std::fabs(x[1]))};
  double lim[2] = {0.5 * (box[1] - box[0]), 0.5 * (box[3] - box[2])};
  JsPoint S[6]{};
  evalSide(s, D[0], D[1], x[0], x[1], true, true, 0, S);
  double dc = dist(S[0], P);
  for (int it = 0; it < maxIt; ++it) {
    // Per direction: free or held, the side the search looks to, the cell
    // it may move in. On a line a direction is free towards a side where the
    // distance falls (the gradient of that side points away from it).
    bool up[2] = {true, true}, freeDir[2] = {true, true};
    double cellLo[2], cellHi[2];
    for (int k = 0; k < 2; ++k) {
      if (!(D[k].hi > D[k].lo) && !D[k].wrap) {
        // A box of no width in this direction: the search runs along the line.
        freeDir[k] = false;
        cellLo[k] = cellHi[k] = x[k];
        continue;
      }
      if (!D[k].onLine(x[k])) {
        D[k].cell(x[k], true, cellLo[k], cellHi[k]);
        continue;
      }
      JsPoint A[3]{}, B[3]{};
      bool cu = D[k].canUp(x[k]), cd = D[k].canDown(x[k]);
      double gUp = 0, gDown = 0;
      if (cu) {
        evalSide(s, D[0], D[1], x[0], x[1], k == 0 ? true : up[0], k == 1 ? true : up[1], 1, A);
        gUp = dot(A[0] - P, A[1 + k]);
      }
      if (cd) {
        evalSide(s, D[0], D[1], x[0], x[1], k == 0 ? false : up[0], k == 1 ? false : up[1], 1, B);
        gDown = dot(B[0] - P, B[1 + k]);
      }
      if (cu && gUp < 0) {
        up[k] = true;
      } else if (cd && gDown > 0) {
        up[k] = false;
      } else {
        freeDir[k] = false;
      }
      D[k].cell(x[k], up[k], cellLo[k], cellHi[k]);
    }
    if (!freeDir[0] && !freeDir[1]) break;
    evalSide(s, D[0], D[1], x[0], x[1], up[0], up[1], 2, S);
    JsPoint r = S[0] - P;
    double g[2] = {dot(r, S[1]), dot(r, S[2])};
    double H[2][2] = {{dot(S[1], S[1]) + dot(r, S[3]), dot(S[1], S[2]) + dot(r, S[4])},
                      {dot(S[1], S[2]) + dot(r, S[4]), dot(S[2], S[2]) + dot(r, S[5])}};
    double G[2][2] = {{dot(S[1], S[1]), dot(S[1], S[2])}, {dot(S[1], S[2]), dot(S[2], S[2])}};
    // The Newton step of the free directions (Gauss-Newton where the distance
    // is not convex, the gradient where both are singular).
    auto solve = [&](const double M[2][2], const bool fr[2], double st[2]) {
      st[0] = st[1] = 0;
      if (fr[0] && fr[1]) {
        double det = M[0][0] * M[1][1] - M[0][1] * M[0][1];
        if (!(M[0][0] > 0 && det > 1e-300 * (M[0][0] * M[1][1] + 1e-300))) return false;
        st[0] = -(M[1][1] * g[0] - M[0][1] * g[1]) / det;
        st[1] = -(M[0][0] * g[1] - M[0][1] * g[0]) / det;
        return true;
      }
      int k = fr[0] ? 0 : 1;
      if (!(M[k][k] > 1e-300)) return false;
      st[k] = -g[k] / M[k][k];
      return true;
    };
    double step[2];
    if (!solve(H, freeDir, step) || step[0] * g[0] + step[1] * g[1] >= 0) {
      if (!solve(G, freeDir, step)) {
        double n2 = dot(S[1], S[1]) + dot(S[2], S[2]);
        if (!(n2 > 1e-300)) break;  // a pole with no direction to go
        for (int k = 0; k < 2; ++k) step[k] = freeDir[k] ? -g[k] / n2 : 0.0;
      }
    }
    // Try the step (then each free direction alone), halved until the point
    // comes no farther; each direction kept inside its cell.
    auto attempt = [&](double su, double sv, double xn[2], double& dn) {
      double sc = 1.0;
      if (std::fabs(su) > lim[0]) sc = std::min(sc, lim[0] / std::fabs(su));
      if (std::fabs(sv) > lim[1]) sc = std::min(sc, lim[1] / std::fabs(sv));
      su *= sc;
      sv *= sc;
      JsPoint T[1]{};
      for (int h = 0; h < 40; ++h) {
        xn[0] = clampd(x[0] + su, cellLo[0], cellHi[0]);
        xn[1] = clampd(x[1] + sv, cellLo[1], cellHi[1]);
        if (xn[0] == x[0] && xn[1] == x[1]) return false;
        evalSide(s, D[0], D[1], xn[0], xn[1], up[0], up[1], 0, T);
        dn = dist(T[0], P);
        if (dn <= dc * (1 + 1e-15) + 1e-300) return true;
        su *= 0.5;
        sv *= 0.5;
      }
      return false;
    };
    double xn[2], dn = dc;
    bool moved = attempt(step[0], step[1], xn, dn);
    for (int k = 0; k < 2 && !moved; ++k) {
      if (!freeDir[k]) continue;
      double h = G[k][k] > 1e-300 ? -g[k] / (H[k][k] > 0 ? H[k][k] : G[k][k]) : 0.0;
      moved = attempt(k == 0 ? h : 0.0, k == 1 ? h : 0.0, xn, dn);
    }
    if (!moved) break;
    bool settled = std::fabs(xn[0] - x[0]) <= tol[0] && std::fabs(xn[1] - x[1]) <= tol[1];
    x[0] = xn[0];
    x[1] = xn[1];
    dc = dn;
    if (settled) break;
  }
  u = D[0].base(x[0]);
  v = D[1].base(x[1]);
  return boundCode(s, P, box, u, v, dc);
}

std::vector<SrfCell> srfCells(const Srf& s, const double box[4]) {
  std::vector<SrfCell> out;
  const int nu = s.u.ncp, st = s.stride;
  for (int iv = s.v.deg; iv < s.v.ncp; ++iv) {
    double v0 = std::max(box[2], s.v.U[iv]), v1 = std::min(box[3], s.v.U[iv + 1]);
    if (!(s.v.U[iv + 1] > s.v.U[iv]) || v1 < v0) continue;
    for (int iu = s.u.deg; iu < s.u.ncp; ++iu) {
      double u0 = std::max(box[0], s.u.U[iu]), u1 = std::min(box[1], s.u.U[iu + 1]);
      if (!(s.u.U[iu + 1] > s.u.U[iu]) || u1 < u0) continue;
      SrfCell c{{1e300, 1e300, 1e300}, {-1e300, -1e300, -1e300}, {u0, u1, v0, v1}, iu, iv};
      for (int j = iv - s.v.deg; j <= iv; ++j)
        for (int i = iu - s.u.deg; i <= iu; ++i) {
          const double* q = s.P + ((size_t)j * nu + i) * st;
          double w = s.rat ? q[3] : 1.0;
          for (int k = 0; k < 3; ++k) {
            c.lo[k] = std::min(c.lo[k], q[k] / w);
            c.hi[k] = std::max(c.hi[k], q[k] / w);
          }
        }
      out.push_back(c);
    }
  }
  return out;
}

// Intervals of the grid of distances over a cell (four times as many along a
// bound of the search box).
constexpr int kCellGrid = 4;
int nearestOnSrf(const Srf& s, JsPoint P, const double box[4], double& u, double& v, JsPoint& foot, double& d,
                 const std::vector<SrfCell>* prepared) {
  std::vector<SrfCell> own;
  if (!prepared) own = srfCells(s, box);
  const std::vector<SrfCell>& cells = prepared ? *prepared : own;
  // Cells ordered by the distance of P from the box of their control points
  // (the patch lies inside it); a cell that cannot beat the best foot found
  // is never looked at. In each cell looked at, Newton kept inside the cell
  // runs from the nearest points of a grid over it and along its bounds.
  std::vector<std::pair<double, size_t>> order(cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    const SrfCell& c = cells[i];
    double pc[3] = {P.x, P.y, P.z}, g = 0;
    for (int k = 0; k < 3; ++k) {
      double e = pc[k] < c.lo[k] ? c.lo[k] - pc[k] : (pc[k] > c.hi[k] ? pc[k] - c.hi[k] : 0.0);
      g += e * e;
    }
    order[i] = {std::sqrt(g), i};
  }
  std::sort(order.begin(), order.end());
  d = 1e300;
  for (auto& o : order) {
    if (o.first > d) break;
    const SrfCell& cell = cells[o.second];
    const double* cb = cell.box;
    auto offer = [&](double uu, double vv) {
      const JsPoint q = pointSrf(s, uu, vv);
      const double dq = dist(q, P);
      if (dq < d) {
        d = dq;
        u = uu;
        v = vv;
        foot = q;
      }
    };
    // The distances at a grid of the cell; Newton kept inside the cell
    // starts from each grid point nearer than its neighbours in the grid.
    constexpr int G = kCellGrid;
    double g[G + 1][G + 1];
    {
      double gu[G + 1], gv[G + 1];
      for (int i = 0; i <= G; ++i) {
        gu[i] = cb[0] + (cb[1] - cb[0]) * i / G;
        gv[i] = cb[2] + (cb[3] - cb[2]) * i / G;
      }
      JsPoint q[(G + 1) * (G + 1)];
      pointsSrfIn(s, cell.iu, cell.iv, gu, G + 1, gv, G + 1, q);
      for (int j = 0; j <= G; ++j)
        for (int i = 0; i <= G; ++i) g[j][i] = dist(q[j * (G + 1) + i], P);
    }
    // On a bound of the search box a minimum is one along the bound: finer
    // samples along each bound the cell lies on, and the search held to the
    // bound (a box of no width across it) from each sample nearer than its
    // neighbours, then on into the cell from the foot it finds (a step of
    // the search inside may run past a foot the bound holds).
    const bool bound[4] = {cb[0] <= box[0], cb[1] >= box[1], cb[2] <= box[2], cb[3] >= box[3]};
    for (int e = 0; e < 4; ++e) {
      if (!bound[e]) continue;
      const bool alongU = e >= 2;  // v fixed, u runs
      const double value = cb[e], lo = alongU ? cb[0] : cb[2], hi = alongU ? cb[1] : cb[3];
      double eb[4] = {cb[0], cb[1], cb[2], cb[3]};
      if (alongU)
        eb[2] = eb[3] = value;
      else
        eb[0] = eb[1] = value;
      constexpr int E = 4 * G;
      double de[E + 1], xs[E + 1];
      JsPoint q[E + 1];
      for (int k = 0; k <= E; ++k) xs[k] = lo + (hi - lo) * k / E;
      if (alongU)
        pointsSrfIn(s, cell.iu, cell.iv, xs, E + 1, &value, 1, q);
      else
        pointsSrfIn(s, cell.iu, cell.iv, &value, 1, xs, E + 1, q);
      for (int k = 0; k <= E; ++k) de[k] = dist(q[k], P);
      for (int k = 0; k <= E; ++k) {
        if ((k > 0 && de[k - 1] < de[k]) || (k < E && de[k + 1] < de[k])) continue;
        const double x = lo + (hi - lo) * k / E;
        double uu = alongU ? x : value, vv = alongU ? value : x;
        newtonSrf(s, P, eb, uu, vv, 60, 0.0);
        offer(uu, vv);
        newtonSrf(s, P, cb, uu, vv, 60, 0.0);
        offer(uu, vv);
      }
    }
    // Inside: each grid point nearer than its eight neighbours, each on a
    // bound nearer than its two neighbours along it, and the three nearest
    // grid points whatever their neighbours.
    double third;
    {
      double all[(G + 1) * (G + 1)];
      for (int j = 0; j <= G; ++j)
        for (int i = 0; i <= G; ++i) all[j * (G + 1) + i] = g[j][i];
      std::nth_element(all, all + 2, all + (G + 1) * (G + 1));
      third = all[2];
    }
    auto lowestAlong = [&](int i, int j, int stepI, int stepJ) {
      for (int s2 = -1; s2 <= 1; s2 += 2) {
        const int ii = i + s2 * stepI, jj = j + s2 * stepJ;
        if (ii >= 0 && ii <= G && jj >= 0 && jj <= G && g[jj][ii] < g[j][i]) return false;
      }
      return true;
    };
    for (int j = 0; j <= G; ++j)
      for (int i = 0; i <= G; ++i) {
        bool low = true;
        for (int dj = -1; dj <= 1 && low; ++dj)
          for (int di = -1; di <= 1 && low; ++di) {
            const int jj = j + dj, ii = i + di;
            if ((di || dj) && jj >= 0 && jj <= G && ii >= 0 && ii <= G && g[jj][ii] < g[j][i]) low = false;
          }
        low = low || (((i == 0 && bound[0]) || (i == G && bound[1])) && lowestAlong(i, j, 0, 1)) ||
              (((j == 0 && bound[2]) || (j == G && bound[3])) && lowestAlong(i, j, 1, 0)) || g[j][i] <= third;
        if (!low) continue;
        double uu = cb[0] + (cb[1] - cb[0]) * i / G, vv = cb[2] + (cb[3] - cb[2]) * j / G;
        newtonSrf(s, P, cb, uu, vv, 60, 0.0);
        offer(uu, vv);
      }
  }
  if (!(d < 1e300)) return kFootNotFound;
  return boundCode(s, P, box, u, v, d);
}

void knotBox(const Srf& s, double box[4]) {
  box[0] = s.u.k0;
  box[1] = s.u.k1;
  box[2] = s.v.k0;
  box[3] = s.v.k1;
}

// A plane whose parameterisation is affine: S(u, v) = O + (u - u0) A + (v - v0) B.
bool affinePlane(const Srf& s, JsPoint& O, JsPoint& A, JsPoint& B, double& u0, double& v0) {
  u0 = s.u.k0;
  v0 = s.v.k0;
  double du = s.u.k1 - s.u.k0, dv = s.v.k1 - s.v.k0;
  O = pointSrf(s, u0, v0);
  A = (1.0 / du) * (pointSrf(s, s.u.k1, v0) - O);
  B = (1.0 / dv) * (pointSrf(s, u0, s.v.k1) - O);
  double size = norm(A) * du + norm(B) * dv;
  if (!(norm(cross(A, B)) > 0)) return false;
  for (int j = 0; j <= 4; ++j)
    for (int i = 0; i <= 4; ++i) {
      double u = u0 + du * (i + 0.37 * (i % 2)) / 4.6, v = v0 + dv * (j + 0.41 * (j % 2)) / 4.6;
      JsPoint q = O + (u - u0) * A + (v - v0) * B;
      if (dist(q, pointSrf(s, u, v)) > 1e-12 * size) return false;
    }
  return true;
}

double uvTolAt(const Srf& s, double tol) {
  JsPoint d[3]{};
  evalSrf(s, 0.5 * (s.u.k0 + s.u.k1), 0.5 * (s.v.k0 + s.v.k1), 1, d);
  double sp = std::max(norm(d[1]), norm(d[2]));
  return sp > 0 ? 0.5 * tol / sp : tol;
}

// Solves x A + y B = q in the least-squares sense.
void affineInv(JsPoint A, JsPoint B, JsPoint q, double& x, double& y) {
  double a = dot(A, A), b = dot(A, B), c = dot(B, B), p = dot(A, q), r = dot(B, q);
  double det = a * c - b * b;
  x = (c * p - b * r) / det;
  y = (a * r - b * p) / det;
}

}  // namespace geomprj

using namespace geomprj;

// ---- exported: surfaces -------------------------------------------------------------
int JkSrfPrjPntGlbl(const JsNurbSurf* srf, const JsPoint* p, const JsPoint2* uv0, const double urange[2],
                    const double vrange[2], int maxIter, double tol, double uvTol, int refine, double* work, int reuse,
                    JsPoint2* uv, JsPoint* foot) {
  (void)work;
  (void)reuse;
  (void)refine;
  return Op("JkSrfPrjPntGlbl", Out(uv), Out(foot)).run(int{JK_PRJ_FAILED}, [&](const Op& op) -> int {
    Srf s;
    if (!op.point(p) || !op.srf(srf, s)) return JK_PRJ_FAILED;
    if (!op.out(uv)) return JK_PRJ_FAILED;
    if (!std::isfinite(tol) || !std::isfinite(uvTol)) return fail(kGeomNonFinite, op, "tolerance"), JK_PRJ_FAILED;
    double box[4];
    knotBox(s, box);
    if (urange && std::isfinite(urange[0]) && std::isfinite(urange[1]) && urange[1] > urange[0]) {
      box[0] = std::max(box[0], urange[0]);
      box[1] = std::min(box[1], urange[1]);
    }
    if (vrange && std::isfinite(vrange[0]) && std::isfinite(vrange[1]) && vrange[1] > vrange[0]) {
      box[2] = std::max(box[2], vrange[0]);
      box[3] = std::min(box[3], vrange[1]);
    }
    if (!(box[1] > box[0]) || !(box[3] > box[2]))
      return fail(kGeomRange, op, "parameter ranges outside the surface"), JK_PRJ_FAILED;
    JsPoint P = *p;
    double u, v;
    int code;
    bool inside = uv0 && finite(*uv0) && uv0->u >= box[0] && uv0->u <= box[1] && uv0->v >= box[2] && uv0->v <= box[3];
    if (inside) {
      u = uv0->u;
      v = uv0->v;
      code = newtonSrf(s, P, box, u, v, maxIter > 0 ? maxIter : 100, std::max(0.0, uvTol) * 1e-3);
    } else {
      JsPoint f{};
      double d;
      code = nearestOnSrf(s, P, box, u, v, f, d);
      if (code == geomprj::kFootNotFound) return fail(kGeomNotFound, op, "no nearest point"), JK_PRJ_FAILED;
    }
    uv->u = u;
    uv->v = v;
    if (foot) *foot = pointSrf(s, u, v);
    return code == geomprj::kFootOnBound ? JK_PRJ_ON_BOUND : 0;
  });
}

int DistPntSrf(const JsPoint* p, const JsNurbSurf* srf, int opt, JsPoint2* uv, JsPoint* foot, double* d) {
  (void)opt;
  return Op("DistPntSrf", Out(uv), Out(foot), Out(d)).run([&](const Op& op) -> int {
    Srf s;
    if (!op.point(p) || !op.srf(srf, s)) return 1;
    double box[4];
    knotBox(s, box);
    double u, v, dd;
    JsPoint f{};
    if (nearestOnSrf(s, *p, box, u, v, f, dd) == geomprj::kFootNotFound)
      return fail(kGeomNotFound, op, "no nearest point");
    if (uv) *uv = JsPoint2{u, v};
    if (foot) *foot = f;
    if (d) *d = dd;
    return 0;
  });
}

// The prepared search: the surface it was made for (the identity check), its
// view, the search box and its knot cells with their control-point boxes.
struct JsSrfPtMesh {
  const JsNurbSurf* srf = nullptr;
  Srf s;
  double box[4] = {};
  std::vector<SrfCell> cells;
};

int DistPntSrfMeshInit(const JsNurbSurf* srf, int opt, JsSrfPtMesh** mesh) {
  (void)opt;
  return Op("DistPntSrfMeshInit", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(mesh)) return 1;
    *mesh = nullptr;
    Srf s;
    if (!op.srf(srf, s)) return 1;
    void* mem = nullptr;
    if (JkMemAlloc(sizeof(JsSrfPtMesh), &mem) != 0) return fail(kGeomNoMem, op, "mesh");
    JsSrfPtMesh* m = new (mem) JsSrfPtMesh();
    m->srf = srf;
    m->s = s;
    knotBox(s, m->box);
    try {
      m->cells = srfCells(s, m->box);
    } catch (...) {
      m->~JsSrfPtMesh();
      JkMemFree(&mem);
      throw;
    }
    *mesh = m;
    return 0;
  });
}

int DistPntSrfWithMeshEnt(const JsPoint* p, const JsNurbSurf* srf, int opt, JsSrfPtMesh** mesh, JsPoint2* uv,
                          JsPoint* foot, double* d) {
  (void)opt;
  return Op("DistPntSrfWithMeshEnt", Out(uv), Out(foot), Out(d)).run([&](const Op& op) -> int {
    if (!mesh || !*mesh) return fail(kGeomNull, op, "null mesh");
    if (!op.point(p)) return 1;
    JsSrfPtMesh* m = *mesh;
    if (srf && srf != m->srf) {
      // A mesh of another surface: the surface given wins.
      return DistPntSrf(p, srf, opt, uv, foot, d);
    }
    double u, v, dd;
    JsPoint f{};
    if (nearestOnSrf(m->s, *p, m->box, u, v, f, dd, &m->cells) == geomprj::kFootNotFound)
      return fail(kGeomNotFound, op, "no nearest point");
    if (uv) *uv = JsPoint2{u, v};
    if (foot) *foot = f;
    if (d) *d = dd;
    return 0;
  });
}

int SfPtMeshDealloc(JsSrfPtMesh** mesh) {
  if (!mesh || !*mesh) return 0;
  // The block is freed whatever the destructor does.
  int st = Op("SfPtMeshDealloc", kNoResults).run([&](const Op&) {
    (*mesh)->~JsSrfPtMesh();
    return 0;
  });
  void* mem = *mesh;
  JkMemFree(&mem);
  *mesh = nullptr;
  return st;
}

// A parameter point lies at a pole when a unit parameter step there moves the
// point by (almost) nothing in one direction.
static bool atPole(const Srf& s, double u, double v) {
  JsPoint d[3]{};
  evalSrf(s, u, v, 1, d);
  double su = norm(d[1]) * (s.u.k1 - s.u.k0), sv = norm(d[2]) * (s.v.k1 - s.v.k0);
  double tol = JgTolPoint * 1e-3;
  return su < tol || sv < tol;
}

int JkSameSrfPtNoPole(const JsNurbSurf* srf, const JsPoint2* a, const JsPoint2* b) {
  return Op("JkSameSrfPtNoPole", kNoResults).run(0, [&](const Op& op) -> int {
    Srf s;
    if (!op.srf(srf, s)) return 0;
    if (!a || !b) return fail(kGeomNull, op, "null point"), 0;
    if (!finite(*a) || !finite(*b)) return fail(kGeomNonFinite, op, "parameter point"), 0;
    double ua = clampd(a->u, s.u.k0, s.u.k1), va = clampd(a->v, s.v.k0, s.v.k1);
    double ub = clampd(b->u, s.u.k0, s.u.k1), vb = clampd(b->v, s.v.k0, s.v.k1);
    if (atPole(s, ua, va) || atPole(s, ub, vb)) return 0;
    return dist(pointSrf(s, ua, va), pointSrf(s, ub, vb)) < JgTolPoint ? 1 : 0;
  });
}

int JkSrfPtGetDtm(const JsNurbSurf* srf, const JsPoint* p, JsMat3* frame) {
  return Op("JkSrfPtGetDtm", Out(frame)).run([&](const Op& op) -> int {
    Srf s;
    if (!op.point(p) || !op.srf(srf, s)) return 1;
    if (!op.out(frame)) return 1;
    double box[4];
    knotBox(s, box);
    double u, v, dd;
    JsPoint f{};
    if (nearestOnSrf(s, *p, box, u, v, f, dd) == geomprj::kFootNotFound)
      return fail(kGeomNotFound, op, "no foot point");
    JsPoint d[3]{};
    evalSrf(s, u, v, 1, d);
    JsPoint n{};
    if (!normalSrf(s, u, v, n)) return fail(kGeomDegenerate, op, "no normal at the foot");
    JsPoint x = d[1] - dot(d[1], n) * n;
    if (!unit(x)) {
      x = d[2] - dot(d[2], n) * n;
      if (!unit(x)) x = perp(n);
      x = cross(x, n);
    }
    JsPoint y = cross(n, x);
    frame->ident = 0;
    JsPoint cols[4] = {x, y, n, f};
    for (int c = 0; c < 4; ++c) {
      frame->m[0][c] = cols[c].x;
      frame->m[1][c] = cols[c].y;
      frame->m[2][c] = cols[c].z;
    }
    return 0;
  });
}

namespace geomprj {
int lineSrfHits(const JsNurbSurf* srf, const JsPoint& p, const JsPoint& D, double tol, std::vector<LineSrfHit>& out) {
  out.clear();
  Handle(Geom_BSplineSurface) h = geomocc::toOcc(srf);
  if (h.IsNull()) return 1;
  try {
    Handle(Geom_Line) L = new Geom_Line(gp_Pnt(p.x, p.y, p.z), gp_Dir(D.x, D.y, D.z));
    GeomAPI_IntCS cs(L, h);
    if (cs.IsDone())
      for (int i = 1; i <= cs.NbPoints(); ++i) {
        double u, v, w;
        cs.Parameters(i, u, v, w);
        if (w >= -tol) out.push_back({w, u, v});
      }
  } catch (...) {
    out.clear();
    return 2;
  }
  return 0;
}
}  // namespace geomprj

int JkPntOnSrf(const JsNurbSurf* srf, const JsPoint* p, const JsPoint* dir, double tol, JsPoint2* uv, JsPoint* hit) {
  return Op("JkPntOnSrf", Out(uv), Out(hit)).run([&](const Op& op) -> int {
    Srf s;
    if (!op.point(p) || !op.point(dir) || !op.srf(srf, s)) return 1;
    if (!op.out(uv, hit)) return 1;
    JsPoint D = *dir;
    if (!unit(D)) return fail(kGeomDegenerate, op, "zero direction");
    if (!(tol >= 0)) tol = JgTolPoint;
    std::vector<LineSrfHit> hits;
    const int found = lineSrfHits(srf, *p, D, tol, hits);
    if (found == 1) return fail(kGeomOcct, op, "surface conversion");
    if (found == 2) return fail(kGeomOcct, op, "line-surface intersection");
    double best = 1e300, bu = 0, bv = 0;
    for (const LineSrfHit& x : hits)
      if (x.w < best) {
        best = x.w;
        bu = x.u;
        bv = x.v;
      }
    if (best >= 1e300) return JK_GEOM_NOT_FOUND;
    // Polish: Newton on S(u, v) - (p + w D) = 0 in (u, v, w).
    double u = bu, v = bv, w = best;
    for (int it = 0; it < 20; ++it) {
      JsPoint S[3]{};
      evalSrf(s, u, v, 1, S);
      JsPoint r = S[0] - (*p + w * D);
      // Solve [Su Sv -D] x = -r.
      JsPoint a = S[1], b = S[2], c = -D;
      double det = dot(a, cross(b, c));
      if (std::fabs(det) < 1e-300) break;
      double x = -dot(r, cross(b, c)) / det, y = -dot(a, cross(r, c)) / det, z = -dot(a, cross(b, r)) / det;
      u = clampd(u + x, s.u.k0, s.u.k1);
      v = clampd(v + y, s.v.k0, s.v.k1);
      w += z;
      if (std::fabs(x) + std::fabs(y) < 1e-15 * (1 + std::fabs(u) + std::fabs(v))) break;
    }
    uv->u = u;
    uv->v = v;
    *hit = pointSrf(s, u, v);
    return 0;
  });
}
