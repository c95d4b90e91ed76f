// Joining two untrimmed surfaces that share a whole boundary into one.
#include "geom/GeomSplit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomProfile.h"
#include "geom/GeomTol.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {
// A surface as a grid: P[j][i] (i along u), stride doubles each.
struct Grid {
  nrb::Bs u, v;  // degrees and knots (their P unused)
  int st = 0, rat = 0;
  std::vector<std::vector<std::vector<double>>> P;  // [j][i][m]
  int nu() const { return static_cast<int>(P[0].size()); }
  int nv() const { return static_cast<int>(P.size()); }
};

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
      const double* q = s->cps + (static_cast<size_t>(j) * nu + i) * g.st;
      g.P[j][i].assign(q, q + g.st);
    }
  return g;
}

void Transpose(Grid& g) {
  std::swap(g.u, g.v);
  std::vector<std::vector<std::vector<double>>> T(g.nu(), std::vector<std::vector<double>>(g.nv()));
  for (int j = 0; j < g.nv(); ++j)
    for (int i = 0; i < g.nu(); ++i) T[i][j] = g.P[j][i];
  g.P.swap(T);
}

void ReverseU(Grid& g) {
  double a = g.u.U.front(), e = g.u.U.back();
  std::reverse(g.u.U.begin(), g.u.U.end());
  for (double& k : g.u.U) k = a + e - k;
  for (auto& row : g.P) std::reverse(row.begin(), row.end());
}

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
      g.P[j][i].assign(cols[i].P.begin() + static_cast<size_t>(j) * g.st, cols[i].P.begin() + static_cast<size_t>(j + 1) * g.st);
}
template <class F>
void EachRow(Grid& g, F op) {
  Transpose(g);
  EachColumn(g, op);
  Transpose(g);
}

JsPoint GridPt(const Grid& g, int j, int i) {
  const std::vector<double>& q = g.P[j][i];
  double w = g.rat ? q[g.st - 1] : 1.0;
  return JsPoint{q[0] / w, q[1] / w, q[2] / w};
}
}  // namespace

int SfMrg2AdjUtr(double tol, const JsNurbSurf* a, const JsNurbSurf* b, JsNurbSurf** out) {
  return Op("SfMrg2AdjUtr").run([&](const Op& op) -> int {
    if (!op.out(out)) return 1;
    *out = nullptr;
    if (int f = GeomCheckSrf(a, op)) return f;
    if (int f = GeomCheckSrf(b, op)) return f;
    if (tol <= 0.0) tol = JgTolPoint;
    // Work on the pieces over their intervals, as grids.
    double aur[2] = {a->uk.t0, a->uk.t1}, avr[2] = {a->vk.t0, a->vk.t1};
    double bur[2] = {b->uk.t0, b->uk.t1}, bvr[2] = {b->vk.t0, b->vk.t1};
    JsNurbSurf *sa = nullptr, *sb = nullptr;
    if (int f = ExtractSubSf(a, aur, avr, &sa)) return f;
    if (int f = ExtractSubSf(b, bur, bvr, &sb)) {
      JkSrfFree(sa);
      return f;
    }
    Grid A = ToGrid(sa), B = ToGrid(sb);
    JkSrfFree(sa);
    JkSrfFree(sb);
    // Try every way of bringing A's shared side to u = max and B's to u = min
    // with v running alike; the boundary control polygons must coincide
    // (clamped ends) once both are in one form.
    for (int ta = 0; ta < 4; ++ta) {
      Grid ga = A;
      if (ta >= 2) Transpose(ga);
      if (ta % 2) ReverseU(ga);  // A's u = min side moved to the end
      for (int tb = 0; tb < 8; ++tb) {
        Grid gb = B;
        if (tb >= 4) Transpose(gb);
        if (tb % 2) ReverseU(gb);
        bool revV = (tb / 2) % 2;
        if (revV) {
          Transpose(gb);
          ReverseU(gb);
          Transpose(gb);
        }
        // Quick test on the boundary ends and middle, in space.
        int la = ga.nu() - 1;
        if (dist(GridPt(ga, 0, la), GridPt(gb, 0, 0)) > tol ||
            dist(GridPt(ga, ga.nv() - 1, la), GridPt(gb, gb.nv() - 1, 0)) > tol)
          continue;
        // Common v form for both.
        nrb::Bs va = ga.v, vb = gb.v;
        int p = std::max(va.p, vb.p);
        EachColumn(ga, [&](nrb::Bs& c) {
          if (c.p < p) nrb::Elevate(c, p - c.p);
          nrb::Reparam(c, 0.0, 1.0);
        });
        EachColumn(gb, [&](nrb::Bs& c) {
          if (c.p < p) nrb::Elevate(c, p - c.p);
          nrb::Reparam(c, 0.0, 1.0);
        });
        nrb::Bs ka = ga.v, kb = gb.v;
        ka.stride = kb.stride = 1;
        ka.P.assign(ka.U.size() - ka.p - 1, 0.0);
        kb.P.assign(kb.U.size() - kb.p - 1, 0.0);
        nrb::MergeKnots(ka, kb);
        auto insertAll = [](Grid& g, const std::vector<double>& want) {
          EachColumn(g, [&](nrb::Bs& c) {
            size_t i = 0;
            while (i < want.size()) {
              size_t j = i;
              while (j < want.size() && want[j] == want[i]) ++j;
              if (want[i] > c.U[c.p] && want[i] < c.U[c.n()]) nrb::InsertTo(c, want[i], static_cast<int>(j - i));
              i = j;
            }
          });
        };
        insertAll(ga, ka.U);
        insertAll(gb, ka.U);
        if (ga.nv() != gb.nv()) continue;
        // The shared boundary rows must coincide point for point.
        bool same = true;
        double ratio = 0.0;
        for (int j = 0; j < ga.nv() && same; ++j) {
          if (dist(GridPt(ga, j, la), GridPt(gb, j, 0)) > tol) same = false;
          if (ga.rat) {
            double r = ga.P[j][la][ga.st - 1] / gb.P[j][0][gb.st - 1];
            if (j == 0) ratio = r;
            else if (std::fabs(r - ratio) > 1e-12 * std::fabs(ratio)) same = false;
          }
        }
        if (!same) continue;
        if (ga.rat != gb.rat) continue;
        // Join every row: B continues A's u parameter at its own span.
        int pu = std::max(ga.u.p, gb.u.p);
        EachRow(ga, [&](nrb::Bs& r) {
          if (r.p < pu) nrb::Elevate(r, pu - r.p);
        });
        EachRow(gb, [&](nrb::Bs& r) {
          if (r.p < pu) nrb::Elevate(r, pu - r.p);
          for (double& x : r.P) x *= (ga.rat ? ratio : 1.0);
        });
        double ua0 = ga.u.U[ga.u.p], ua1 = ga.u.U.back(), lenB = gb.u.U.back() - gb.u.U[gb.u.p];
        int nuA = ga.nu(), nuB = gb.nu();
        std::vector<double> U(ga.u.U.begin(), ga.u.U.end() - 1);
        for (size_t k = gb.u.p + 1; k < gb.u.U.size(); ++k) U.push_back(ua1 + (gb.u.U[k] - gb.u.U[gb.u.p]));
        int nu = nuA + nuB - 1, nv = ga.nv(), stw = ga.st;
        JsNurbSurf* s = nrb::NewSrf(static_cast<int>(U.size()), static_cast<int>(ga.v.U.size()), nu * nv, stw);
        if (!s) return fail(kGeomNoMem, op);
        s->kind = JK_SRF_FREE;
        s->dir = a->dir;
        s->rational = ga.rat;
        s->uk.degree = pu;
        s->vk.degree = ga.v.p;
        std::copy(U.begin(), U.end(), s->uk.knots);
        std::copy(ga.v.U.begin(), ga.v.U.end(), s->vk.knots);
        for (int j = 0; j < nv; ++j)
          for (int i = 0; i < nu; ++i) {
            std::vector<double> q = i < nuA ? ga.P[j][i] : gb.P[j][i - nuA + 1];
            if (i == nuA - 1)
              for (int m = 0; m < stw; ++m) q[m] = 0.5 * (ga.P[j][i][m] + gb.P[j][0][m]);
            std::copy(q.begin(), q.end(), s->cps + (static_cast<size_t>(j) * nu + i) * stw);
          }
        s->uk.t0 = ua0;
        s->uk.t1 = ua1 + lenB;
        s->vk.t0 = 0.0;
        s->vk.t1 = 1.0;
        s->planar = -1;
        nrb::SrfBox(s);
        *out = s;
        return 0;
      }
    }
    return JK_GEOM_NOT_FOUND;  // not joinable: an answer, not logged
  });
}
