// Profiles cut by a closed outline: the deep copy and the cut that keeps
// one side, rebuilt through the profile maker.
#include "geom/GeomPrfClip.h"

#include <algorithm>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomClipBnd.h"
#include "geom/GeomCopy.h"
#include "geom/GeomFail.h"
#include "geom/GeomProfile.h"

using namespace geomk;

namespace {

// A copy of one loop with everything hanging from it; null on failure
// (what was made freed).
JsPrfLoop* CopyLoop(const JsPrfLoop* src) {
  JsPrfLoop* lp = nullptr;
  if (JkMemAlloc(sizeof(JsPrfLoop), &lp) != 0) return nullptr;
  *lp = *src;
  // The plain struct copy above still points at the source's data. Every link and count is cleared
  // before anything can fail, so that the clean-up at the end frees only what this copy owns.
  lp->next = lp->inner = nullptr;
  lp->bnd.elems = nullptr;
  lp->bnd.poly = nullptr;
  lp->bnd.count = lp->bnd.npoly = 0;
  bool ok = true;
  if (src->bnd.count > 0 && src->bnd.elems) {
    ok = JkMemAlloc(sizeof(JsPrfLpElem) * src->bnd.count, &lp->bnd.elems) == 0;
    for (int i = 0; ok && i < src->bnd.count; ++i) {
      lp->bnd.elems[i] = src->bnd.elems[i];
      lp->bnd.elems[i].crv = nullptr;
      // The count grows with each element, its curve pointer already null, so a failure halfway
      // leaves a loop whose count covers only initialised elements.
      lp->bnd.count = i + 1;
      ok = !src->bnd.elems[i].crv || (lp->bnd.elems[i].crv = JkCrvCpy(src->bnd.elems[i].crv)) != nullptr;
    }
  }
  if (ok && src->bnd.npoly > 0 && src->bnd.poly) {
    ok = JkMemAlloc(sizeof(JsPoint2) * src->bnd.npoly, &lp->bnd.poly) == 0;
    if (ok) {
      std::copy(src->bnd.poly, src->bnd.poly + src->bnd.npoly, lp->bnd.poly);
      lp->bnd.npoly = src->bnd.npoly;
    }
  }
  if (ok && src->inner) ok = (lp->inner = CopyLoop(src->inner)) != nullptr;
  // Siblings are copied by recursion as well as holes, so the depth grows with the length of the
  // next chain.
  if (ok && src->next) ok = (lp->next = CopyLoop(src->next)) != nullptr;
  if (!ok) YeLoopGenFreeLoopAndCurves(&lp);
  return lp;
}

// The curves of the tree with their elements' sources (spare[0]).
void Curves(const JsPrfLoop* lp, std::vector<const JsNurbCurv*>& v, std::vector<int32_t>& src) {
  // Each loop gives its own curves, then those of its holes, then its next sibling follows. Both
  // vectors are pushed together, so equal indices belong together; the curves stay owned by the
  // profile.
  for (; lp; lp = lp->next) {
    for (int i = 0; lp->bnd.elems && i < lp->bnd.count; ++i)
      if (lp->bnd.elems[i].crv) {
        v.push_back(lp->bnd.elems[i].crv);
        src.push_back(lp->bnd.elems[i].spare[0]);
      }
    Curves(lp->inner, v, src);
  }
}

// Appends the pieces of crv on the kept side of the outline g to kept, each
// with the source src.
int Keep(const JsNurbCurv* crv, int32_t src, double tol, const JsClipBndGeom& g, bool first,
         std::vector<JsNurbCurv*>& kept, std::vector<int32_t>& srcs) {
  int n1 = 0, n2 = 0;
  JsNurbCurv** a1 = nullptr;
  JsNurbCurv** a2 = nullptr;
  // The cut returns two sets of new pieces, a1 for the inside and a2 for the outside. The chosen
  // set passes to kept, which then owns it; the other is freed piece by piece, and both arrays are
  // released in either case.
  if (JkClipCrvByBnd(crv, tol, &g, &n1, &a1, &n2, &a2) != 0) return 1;
  for (int i = 0; i < n1; ++i) {
    if (first) {
      kept.push_back(a1[i]);
      srcs.push_back(src);
    } else {
      JkCrvFree(&a1[i]);
    }
  }
  for (int i = 0; i < n2; ++i) {
    if (!first) {
      kept.push_back(a2[i]);
      srcs.push_back(src);
    } else {
      JkCrvFree(&a2[i]);
    }
  }
  if (a1) JkMemFree(&a1);
  if (a2) JkMemFree(&a2);
  return 0;
}

constexpr int kOutline = 6;

}  // namespace

int JkPcopyProf(const JsGeomPrf* src, JsGeomPrf* out) {
  return Op("JkPcopyProf", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(out)) return 1;
    *out = JsGeomPrf{};
    if (!op.given(src)) return 1;
    // The copy is built in a local and handed over only when complete, so a failure leaves *out
    // empty. As *out was emptied before src is read, the two must be different objects.
    JsGeomPrf copy = *src;
    copy.loops = nullptr;
    copy.mat = nullptr;
    if (src->loops && !(copy.loops = CopyLoop(src->loops))) return op.fail(kGeomNoMem);
    if (src->mat) {
      if (JkMemAlloc(sizeof(double) * 16, &copy.mat) != 0) {
        JkPrfFree(&copy);
        return op.fail(kGeomNoMem);
      }
      std::copy(src->mat, src->mat + 16, copy.mat);
    }
    *out = copy;
    return 0;
  });
}

int JkPrfClipCrvs(const JsGeomPrf* prf, int n, const JsNurbCurv* const* outline, double tol, int keepInside,
                  JsGeomPrf* out) {
  return Op("JkPrfClipCrvs", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(out)) return 1;
    *out = JsGeomPrf{};
    if (!op.given(prf, outline)) return 1;
    if (n < 1) return op.fail(kGeomCount, n);
    if (!op.tol(tol)) return 1;
    std::vector<const JsNurbCurv*> own;
    std::vector<int32_t> ownSrc;
    Curves(prf->loops, own, ownSrc);
    if (own.empty()) return 0;
    std::vector<JsNurbCurv*> kept;
    std::vector<int32_t> srcs;
    // The pieces in kept belong to this function until the end: the maker is given const pointers
    // to them, and they are freed on success as well as on failure.
    auto done = [&](int rc) {
      for (JsNurbCurv*& c : kept) JkCrvFree(&c);
      return rc;
    };
    const JsClipBndGeom cut{kOutline, 0.0, nullptr, 0, nullptr, n, outline};
    for (size_t i = 0; i < own.size(); ++i)
      if (Keep(own[i], ownSrc[i], tol, cut, keepInside != 0, kept, srcs) != 0) return done(1);
    // The second cut swaps the roles: the profile's own curves become the region and the outline
    // is cut by it. Its inside pieces are wanted for either value of keepInside, as they close the
    // gap. For a profile square 0 to 4 and an outline square 2 to 6, they run (2,4), (2,2), (4,2)
    // and complete either the 2 by 2 overlap or the remaining L shape.
    const JsClipBndGeom mine{kOutline, 0.0, nullptr, 0, nullptr, static_cast<int32_t>(own.size()), own.data()};
    for (int i = 0; i < n; ++i)
      if (outline[i] && Keep(outline[i], -1, tol, mine, true, kept, srcs) != 0) return done(1);
    if (kept.empty()) return 0;
    const JsPrfMkSet set{tol, {}};
    std::vector<const JsNurbCurv*> chain(kept.begin(), kept.end());
    if (JkPrfMk(0, 0, static_cast<int>(chain.size()), chain.data(), &set, out) != 0) return done(1);
    // Pieces that chain into no closed loop leave nothing to return, so the result is emptied and
    // the source step below is skipped.
    if (out->nLoops < 1) JkPrfFree(out);
    // The elements' positions in the chain become the sources of their pieces.
    std::vector<JsPrfCrvEnt> ents(srcs.size());
    for (size_t i = 0; i < srcs.size(); ++i) ents[i].src = srcs[i];
    if (out->loops) JkPrfEntSources(static_cast<int>(ents.size()), ents.data(), out);
    return done(0);
  });
}
