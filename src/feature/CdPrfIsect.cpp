// The loop builder of profile curves: entries copied, split at their mutual
// intersections when asked, and chained into closed loops.
#include "feature/CdPrfIsect.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "common/DbMsg.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPrfHatch.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"

int JgPrfCloseOpen = 0;

namespace {

constexpr double kSplitFrac = 1e-9;  // parameters this near an end (a fraction of the interval) split nothing

double Dist(const JsPoint& a, const JsPoint& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// Owned copies of entries, freed at scope exit.
struct Copies {
  std::vector<JsPrfCrvEnt> e;
  ~Copies() {
    for (JsPrfCrvEnt& x : e) JkCrvFree(&x.crv);
  }
};

// Pieces left dangling by the cuts (an end that meets no other piece's
// end) can close no loop and would stop the chaining: they are dropped,
// again until none is left. false when an end cannot be had.
bool Prune(Copies* c) {
  const double tol = JgTolPoint;
  for (bool again = true; again;) {
    again = false;
    std::vector<JsPoint> p0(c->e.size()), p1(c->e.size());
    for (size_t i = 0; i < c->e.size(); ++i)
      if (JkCrvEvalEndPnt(c->e[i].crv, 0, &p0[i]) != 0 || JkCrvEvalEndPnt(c->e[i].crv, 1, &p1[i]) != 0) return false;
    auto meets = [&](size_t i, const JsPoint& q) {
      for (size_t j = 0; j < c->e.size(); ++j)
        if (j != i && (Dist(p0[j], q) <= tol || Dist(p1[j], q) <= tol)) return true;
      return Dist(p0[i], p1[i]) <= tol;
    };
    for (size_t i = c->e.size(); i-- > 0;)
      if (!meets(i, p0[i]) || !meets(i, p1[i])) {
        JkCrvFree(&c->e[i].crv);
        c->e.erase(c->e.begin() + static_cast<std::ptrdiff_t>(i));
        again = true;
        break;
      }
  }
  return true;
}

// Each copy cut at the parameters where it meets another (point
// intersections), the pieces keeping the source, and the dangling pieces
// dropped. false on a failure.
bool Split(Copies* c) {
  const int n = static_cast<int>(c->e.size());
  std::vector<JsGeomEnt> g(c->e.size());
  for (int i = 0; i < n; ++i) {
    g[i] = JsGeomEnt{};
    g[i].kind = JK_ENT_CURVE;
    g[i].crv = c->e[i].crv;
    g[i].id = g[i].id2 = -1;
  }
  int nx = 0;
  JsGenIsect* recs = nullptr;
  if (JkNrbIsectList(n, g.data(), 0, JgTolPoint, &nx, &recs) != 0) return false;
  std::vector<std::vector<double>> cuts(c->e.size());
  for (int k = 0; k < nx; ++k) {
    if (recs[k].kind != 0) continue;
    for (int s = 0; s < 2; ++s)
      for (int i = 0; i < n; ++i)
        if (recs[k].ent[s].crv == c->e[i].crv && recs[k].side[s].type == JK_IGEOM_POINT)
          cuts[i].push_back(recs[k].side[s].par[0]);
  }
  FreeGenIsecTbl(nx, recs);
  Copies out;
  for (int i = 0; i < n; ++i) {
    JsNurbCurv* crv = c->e[i].crv;
    const double t0 = crv->kv.t0, t1 = crv->kv.t1, eps = kSplitFrac * (t1 - t0);
    std::vector<double> ts{t0};
    std::sort(cuts[i].begin(), cuts[i].end());
    for (double t : cuts[i])
      if (t > ts.back() + eps && t < t1 - eps) ts.push_back(t);
    ts.push_back(t1);
    if (ts.size() == 2) {
      out.e.push_back(c->e[i]);
      c->e[i].crv = nullptr;
      continue;
    }
    for (size_t j = 0; j + 1 < ts.size(); ++j) {
      JsPrfCrvEnt piece = c->e[i];
      piece.crv = nullptr;
      if (ExtractSubCurve(crv, ts[j], ts[j + 1], &piece.crv) != 0 || !piece.crv) return false;
      out.e.push_back(piece);
    }
  }
  std::swap(c->e, out.e);
  return Prune(c);
}

}  // namespace

int CdPrfIsectLists(const JsPoint2* inside, int count, const JsPrfCrvEnt* ents, int mode, JsPrfLoop** chain, int, int) {
  if (!chain) return DbErrLog(kDbErrNullArg, "CdPrfIsectLists");
  *chain = nullptr;
  if (!ents) return DbErrLog(kDbErrNullArg, "CdPrfIsectLists");
  if (count < 1 || (mode != kCdPrfIsectWhole && mode != kCdPrfIsectSplit))
    return DbErrLog(kDbErrBadArg, "CdPrfIsectLists: count or mode");
  try {
    Copies c;
    for (int i = 0; i < count; ++i) {
      JsPrfCrvEnt x = ents[i];
      x.crv = ents[i].crv ? JkCrvCpy(ents[i].crv) : nullptr;
      if (!x.crv) return DbErrLog(kDbErrBadArg, "CdPrfIsectLists: an entry without a curve");
      c.e.push_back(x);
    }
    if (mode == kCdPrfIsectSplit && !Split(&c)) return 1;
    const int n = static_cast<int>(c.e.size());
    JsTol2 tol{};
    if (JkPrfCalcTol(n, c.e.data(), &tol) != 0) return 1;
    JsGeomPrf prf{};
    int st = 0;
    if (inside) {
      st = JkPrfMkForHat(inside, n, c.e.data(), &tol, &prf);
    } else {
      std::vector<const JsNurbCurv*> crvs;
      for (const JsPrfCrvEnt& x : c.e) crvs.push_back(x.crv);
      JsPrfMkSet set{};
      set.tol = tol.tol;
      st = JkPrfMk(0, 0, n, crvs.data(), &set, &prf);
      if (st == 0) st = JkPrfEntSources(n, c.e.data(), &prf);
      if (st == 0 && JgPrfCloseOpen && JkIsPrfOpen(&prf)) st = JkPrfCloseLoops(n, c.e.data(), &tol, &prf);
    }
    JkTol2Del(&tol);
    if (st != 0) {
      JkPrfFree(&prf);
      return 1;
    }
    *chain = prf.loops;
    prf.loops = nullptr;
    JkPrfFree(&prf);
    return 0;
  } catch (...) {
    return DbErrCaught("CdPrfIsectLists");
  }
}
