// The profile maker: loose curves chained end to end into closed loops,
// each loop owning copies of its curves in chain order.
#include "geom/GeomPrfMk.h"

#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFail.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomVec.h"

using namespace geomk;

namespace {

// Chains curves by their end points and gives every closed chain to a profile as a loop of copied
// curves. PrfChain does the work for both JkPrfMk, which drops open chains and counts them, and
// JkPrfCloseLoops, which closes them with a line. AddLoop takes over each finished chain and notes
// the input positions in spare[0]; JkPrfEntSources may replace those with source indices only
// afterwards. The input curves are never changed, because reversal acts on the copies.
struct Ends {
  JsPoint p0, p1;
};

void FreeCurves(std::vector<JsNurbCurv*>& v) {
  for (JsNurbCurv*& c : v) JkCrvFree(&c);
  v.clear();
}

// A loop record over the curves (taken over), linked after *tail; each
// element's source word takes the curve's input position (-1 a closing line).
int AddLoop(std::vector<JsNurbCurv*>& crvs, const std::vector<int>& pos, JsGeomPrf* out, JsPrfLoop** tail) {
  JsPrfLoop* lp = nullptr;
  if (JkMemAlloc(sizeof(JsPrfLoop), &lp) != 0) return 1;
  *lp = JsPrfLoop{};
  // On either failed allocation crvs is left filled, so the curves are still the caller's to free;
  // only success empties it.
  if (JkMemAlloc(sizeof(JsPrfLpElem) * crvs.size(), &lp->bnd.elems) != 0) {
    JkMemFree(&lp);
    return 1;
  }
  for (size_t i = 0; i < crvs.size(); ++i) {
    JsPrfLpElem e{};
    e.crv = crvs[i];
    // The elements form a ring: for three curves the next fields are 1, 2, 0.
    e.next = i + 1 < crvs.size() ? static_cast<int32_t>(i + 1) : 0;
    e.vtx0 = e.vtx1 = -1;
    e.spare[0] = pos[i];
    lp->bnd.elems[i] = e;
  }
  lp->bnd.count = static_cast<int32_t>(crvs.size());
  lp->bnd.reserved = 1;
  lp->loop = -1;
  crvs.clear();
  if (*tail)
    (*tail)->next = lp;
  else
    out->loops = lp;
  *tail = lp;
  ++out->nLoops;
  return 0;
}

}  // namespace

int JkPrfFree(JsGeomPrf* prf) {
  if (!prf) return 0;
  if (prf->loops) YeLoopGenFreeLoopAndCurves(&prf->loops);
  if (prf->mat) JkMemFree(&prf->mat);
  *prf = JsGeomPrf{};
  return 0;
}

namespace {

// Greedy chaining: each unused curve in input order starts a chain that grows only at its far end.
// With ends A 0-1, B 2-1 and C 2-0, A leads to 1, B matches there by its end and is reversed,
// leading to 2, and C returns to 0, giving one loop with positions 0, 1, 2.
int PrfChain(const char* name, int count, const JsNurbCurv* const* crvs, const JsPrfMkSet* set, bool closeOpen,
             JsGeomPrf* out) {
  return Op(name, kNoResults).run([&](const Op& op) -> int {
    if (!op.out(out)) return 1;
    *out = JsGeomPrf{};
    if (!op.given(crvs, set)) return 1;
    if (count < 1) return op.fail(kGeomCount, count);
    if (!op.tol(set->tol)) return 1;
    const double tol = set->tol;
    std::vector<Ends> ends(static_cast<size_t>(count));
    // All ends are evaluated before the first copy is made, so these early returns have nothing to
    // release.
    for (int i = 0; i < count; ++i) {
      if (!crvs[i]) return op.fail(kGeomNull, "null curve");
      if (JkCrvEvalEndPnt(crvs[i], 0, &ends[i].p0) != 0 || JkCrvEvalEndPnt(crvs[i], 1, &ends[i].p1) != 0) return 1;
    }
    std::vector<bool> used(static_cast<size_t>(count), false);
    std::vector<JsNurbCurv*> chain;
    std::vector<int> pos;
    JsPrfLoop* tail = nullptr;
    // Releases the unfinished chain as well as the loops already linked, so a failure never leaves
    // a partial profile.
    auto fail = [&]() {
      FreeCurves(chain);
      pos.clear();
      JkPrfFree(out);
      return op.fail(kGeomNoMem);
    };
    for (int i = 0; i < count; ++i) {
      if (used[i]) continue;
      used[i] = true;
      JsNurbCurv* c = JkCrvCpy(crvs[i]);
      if (!c) return fail();
      chain.push_back(c);
      pos.assign(1, i);
      const JsPoint start = ends[i].p0;
      JsPoint at = ends[i].p1;
      bool closed = dist(start, at) <= tol;
      while (!closed) {
        int next = -1;
        bool flip = false;
        // The lowest unused index within tol wins, not the nearest end, so input order decides at
        // a point where several curves meet.
        for (int j = 0; j < count && next < 0; ++j) {
          if (used[j]) continue;
          if (dist(ends[j].p0, at) <= tol) {
            next = j;
          } else if (dist(ends[j].p1, at) <= tol) {
            next = j;
            flip = true;
          }
        }
        if (next < 0) break;
        used[next] = true;
        JsNurbCurv* n = JkCrvCpy(crvs[next]);
        if (!n) return fail();
        chain.push_back(n);
        pos.push_back(next);
        if (flip && JkCrvRvrsDir(n) != 0) {
          FreeCurves(chain);
          JkPrfFree(out);
          return 1;
        }
        // The table keeps the ends of the unreversed input, so a flipped curve continues from its
        // p0.
        at = flip ? ends[next].p0 : ends[next].p1;
        closed = dist(start, at) <= tol;
      }
      if (!closed && closeOpen) {
        // The straight step from the chain's end back to its start closes it.
        JsNurbCurv* line = nullptr;
        // The stride counts the weight of a rational curve: stride 3 with weights is 2D, stride 4
        // with weights is 3D.
        const int dim = chain.front()->stride - (chain.front()->rational ? 1 : 0);
        if (MakeLine(&at, &start, dim == 2 ? 2 : 3, &line) != 0 || !line) return fail();
        chain.push_back(line);
        pos.push_back(-1);
        closed = true;
      }
      if (!closed) {
        // An open chain makes no loop.
        FreeCurves(chain);
        ++out->nOpen;
        continue;
      }
      if (AddLoop(chain, pos, out, &tail) != 0) return fail();
    }
    return 0;
  });
}

}  // namespace

int JkPrfMk(int, int, int count, const JsNurbCurv* const* crvs, const JsPrfMkSet* set, JsGeomPrf* out) {
  return PrfChain("JkPrfMk", count, crvs, set, false, out);
}

// Rewrites spare[0] in place, so it must run once per made profile: a second pass would read
// sources as positions. With sources 7, 7, 9, position 2 becomes 9.
int JkPrfEntSources(int count, const JsPrfCrvEnt* ents, JsGeomPrf* prf) {
  if (!prf || (count > 0 && !ents)) return fail(kGeomNull, "JkPrfEntSources");
  std::vector<JsPrfLoop*> todo{prf->loops};
  while (!todo.empty()) {
    JsPrfLoop* lp = todo.back();
    todo.pop_back();
    if (!lp) continue;
    for (int i = 0; i < lp->bnd.count; ++i) {
      int32_t& w = lp->bnd.elems[i].spare[0];
      w = w >= 0 && w < count ? ents[w].src : -1;
    }
    todo.push_back(lp->next);
    todo.push_back(lp->inner);
  }
  return 0;
}

int JkPrfCloseLoops(int count, const JsPrfCrvEnt* ents, const JsTol2* tol, JsGeomPrf* prf) {
  if (!prf) return fail(kGeomNull, "JkPrfCloseLoops");
  // Freed before the other checks so that each error leaves an empty profile, and because PrfChain
  // overwrites the record without freeing it.
  JkPrfFree(prf);
  if (!ents || !tol) return fail(kGeomNull, "JkPrfCloseLoops");
  if (count < 1) return fail(kGeomCount, "JkPrfCloseLoops", count);
  std::vector<const JsNurbCurv*> crvs(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) crvs[i] = ents[i].crv;
  JsPrfMkSet set{};
  set.tol = tol->tol;
  if (PrfChain("JkPrfCloseLoops", count, crvs.data(), &set, true, prf) != 0) return 1;
  return JkPrfEntSources(count, ents, prf);
}

int JkIsPrfOpen(const JsGeomPrf* prf) { return prf && prf->nOpen > 0 ? 1 : 0; }
