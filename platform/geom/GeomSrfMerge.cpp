// Joining two untrimmed surfaces that share a whole boundary into one.
#include "geom/GeomSplit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "geom/GeomValid.h"
#include "geom/GeomGrid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;
using namespace geomgrid;

int SfMrg2AdjUtr(double tol, const JsNurbSurf* a, const JsNurbSurf* b, JsNurbSurf** out) {
  return Op("SfMrg2AdjUtr", Out::made(out)).run([&](const Op& op) -> int {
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
            if (j == 0)
              ratio = r;
            else if (std::fabs(r - ratio) > 1e-12 * std::fabs(ratio))
              same = false;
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
        // The joined net: A's rows, the shared column averaged, then B's rows
        // after their first point.
        const double ua1 = ga.u.U.back();
        Grid j = ga;
        j.u.U.pop_back();
        for (size_t k = gb.u.p + 1; k < gb.u.U.size(); ++k) j.u.U.push_back(ua1 + (gb.u.U[k] - gb.u.U[gb.u.p]));
        const int la2 = ga.nu() - 1;
        for (int r = 0; r < j.nv(); ++r) {
          for (int m = 0; m < j.st; ++m) j.P[r][la2][m] = 0.5 * (ga.P[r][la2][m] + gb.P[r][0][m]);
          j.P[r].insert(j.P[r].end(), gb.P[r].begin() + 1, gb.P[r].end());
        }
        JsNurbSurf* s = GridToSrf(j, a);
        if (!s) return fail(kGeomNoMem, op);
        s->kind = JK_SRF_FREE;
        s->shape = 0;
        s->planar = -1;
        // The joined surface closes where its end rows meet (two halves of a
        // ring joined along both seams, two rings joined along a circle).
        s->uk.closed = GeomSrfCloses(s, true) ? 1 : 0;
        s->vk.closed = GeomSrfCloses(s, false) ? 1 : 0;
        *out = s;
        return 0;
      }
    }
    return JK_GEOM_NOT_FOUND;  // not joinable: an answer, not logged
  });
}
