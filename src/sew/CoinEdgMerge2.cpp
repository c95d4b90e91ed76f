// The coincident-edge merge of sewing: the mate search over the open set,
// the settling of edges without a single free partner, the merges with the
// survivor's exactness, and the side of a parameter rectangle a uv curve
// lies on.
#include "sew/CoinEdgMerge2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "core/JkScope.h"
#include "edit/CoincEdgSupport.h"
#include "edit/EdgMerge.h"
#include "geom/GeomKnots.h"
#include "geom/GeomRecog.h"
#include "sew/CoinEdgSeam.h"
#include "sew/SewUtil.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"
#include "table/TtUtil.h"

using namespace sewutil;

namespace {

// Pairs open edges that coincide and merges each pair into one edge. JkCoinEdgMerge2 runs
// FindCoinMates for each open edge not yet dealt with, keeps a state per edge that settles
// competing claims, and merges only when the claims are settled. FindCoinMates compares curves and
// asks CoinEdgSeamKeeps about edges of one face, which in its older form relies on JkUvCvOnSfEdg.
// SewSetEdgExact then settles the exactness of the edge that survives. The feature version decides
// which comparison, sample count and seam rule apply, so results depend on it.
constexpr int kVtxTestFrom =
    1910;  // coincidence test at the vertices; seam rule by parameter boxes; no degenerate merge
constexpr int kSampleFrom = kFtrV1800;      // sample count from the knot spans
constexpr int kExactClearFrom = kFtrV2110;  // the merged edge's exactness is always cleared
// The states below 0 must stay apart from edge indices, since the state of a paired edge is the
// index of its partner.
constexpr int kFree = -1;                   // pairing state: not dealt with
constexpr int kUnresolved = -5;             // no partner or several
constexpr int kConflict = -9;               // three edges claimed each other

int TraceOn = 0;  // developer traces, off

// An edge without a pre-image list does not count as open, while one with an empty list does.
bool IsOpen(const JsEdge* e) {
  return e->mod != JK_TT_DELETED && e->type != JK_EDG_DEGEN && e->list_img && e->list_img->count <= 1;
}

// Knot spans the range [t0, t1] of the curve covers.
int SpanCount(const JsNurbCurv* c, const double r[2]) {
  // A range from span 3 to span 5 covers 3 spans. If either end finds no span, the count falls
  // back to 1.
  const int hi = FindKnotSpan(c, r[1], 1);
  const int lo = FindKnotSpan(c, r[0], 0);
  if (hi < 0 || lo < 0) return 1;
  return hi - lo + 1;
}

// The count grows with the logarithm of the larger span number and stays between 2 and 5. One span
// gives 2 samples, 5 spans give floor(2.32) + 1 = 3, and 40 spans give 6, cut to 5.
int SampleCount(const JsNurbCurv* a, const double ra[2], const JsNurbCurv* b, const double rb[2], int twoSample) {
  if (FtrBefore(kSampleFrom) || twoSample) return 2;
  const int s = std::max(SpanCount(a, ra), SpanCount(b, rb));
  const int n = s <= 1 ? 1 : static_cast<int>(std::floor(std::log(static_cast<double>(s)) / std::log(2.0))) + 1;
  return std::clamp(n, 2, 5);
}

void Trace(const char* fmt, int a, int b = 0) {
  if (TraceOn) std::printf(fmt, a, b);
}

}  // namespace

// Two coincident edges of one face stay a pair only as the two sides of a
// seam: their uv curves lie apart in the face's parameters.
int CoinEdgSeamKeeps(JsApplTopTable* tt, int e, const JsEdge* er, int g, const JsEdge* gr, bool byBoxes, bool* keep) {
  *keep = true;
  JsXRef2 fe{}, fg{};
  int st = FirstFace(tt, e, &fe);
  if (st == 0) st = FirstFace(tt, g, &fg);
  if (st != 0) return st;
  // The seam rule concerns only two edges of the same shell and face. Otherwise *keep stays true
  // and no geometry is read.
  if (fe.a < 0 || fg.a < 0 || fe.a != fg.a || fe.b != fg.b) return 0;
  CrvPtr ce, cg;
  if ((st = FirstPEdgCrv(tt, er, &ce)) != 0 || (st = FirstPEdgCrv(tt, gr, &cg)) != 0) return st;
  JsNurbSurf* s = nullptr;
  if ((st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &fe, nullptr, reinterpret_cast<void**>(&s))) != 0) return st;
  SrfPtr srf(s);
  if (byBoxes) {
    const JsKnotVec& uk = srf->uk;
    const JsKnotVec& vk = srf->vk;
    if (!uk.knots || !vk.knots) return 1;
    // The tolerance is one percent of the surface's parameter range, at least 1e-9 so that a tiny
    // range does not bring it to zero. Over a range of 0 to 1 it is 0.01.
    const double du = std::max(0.01 * (uk.knots[uk.nknots - uk.degree - 1] - uk.knots[uk.degree]), 1e-9);
    const double dv = std::max(0.01 * (vk.knots[vk.nknots - vk.degree - 1] - vk.knots[vk.degree]), 1e-9);
    const double* a = ce->box;
    const double* b = cg->box;
    // Both the lower and the upper bound must differ in the same direction. Curves along u = 0 and
    // u = 1 differ by 1 in both and are apart; curves that share a bound in u and one in v are
    // not.
    const bool apartU = std::fabs(a[0] - b[0]) > du && std::fabs(a[1] - b[1]) > du;
    const bool apartV = std::fabs(a[2] - b[2]) > dv && std::fabs(a[3] - b[3]) > dv;
    *keep = apartU || apartV;
    return 0;
  }
  int se = -1, sg = -1;
  // A curve that lies on no side of the surface leaves the pair standing.
  if (JkUvCvOnSfEdg(srf.get(), ce.get(), &se) == 0 || JkUvCvOnSfEdg(srf.get(), cg.get(), &sg) == 0) return 0;
  *keep = (se ^ 1) == sg;
  return 0;
}

// Returns 1 when a side is found and 0 when not, unlike the status functions here; *side is
// written only on 1. The curve's box must be flat within 1e-9 in one direction and lie on a limit
// of the surface there. A curve flat in u but off both u limits is still tried against v.
int JkUvCvOnSfEdg(const JsNurbSurf* srf, const JsNurbCurv* uv, int* side) {
  if (!srf || !uv || !side || !srf->uk.knots || !srf->vk.knots) return 0;
  const JsKnotVec& uk = srf->uk;
  const JsKnotVec& vk = srf->vk;
  // The usable range leaves out degree knots at each end: with degree 2 and 8 knots it runs from
  // knots[2] to knots[5].
  const double ulo = uk.knots[uk.degree], uhi = uk.knots[uk.nknots - uk.degree - 1];
  const double vlo = vk.knots[vk.degree], vhi = vk.knots[vk.nknots - vk.degree - 1];
  const double umin = uv->box[0], umax = uv->box[1], vmin = uv->box[2], vmax = uv->box[3];
  int s = -1;
  if (umax - umin < 1e-9) {
    if (std::fabs(umax - ulo) < 1e-9)
      s = kUvSideUMin;
    else if (std::fabs(umin - uhi) < 1e-9)
      s = kUvSideUMax;
  }
  if (s < 0 && vmax - vmin < 1e-9) {
    if (std::fabs(vmax - vlo) < 1e-9)
      s = kUvSideVMin;
    else if (std::fabs(vmin - vhi) < 1e-9)
      s = kUvSideVMax;
  }
  if (s < 0) return 0;
  *side = s;
  return 1;
}

// A mode of 0 or more is set on the kept edge, -2 copies the exactness of the other edge, and
// other negative modes change nothing. The clearing comes last, so from its feature version on it
// overrides what the mode did.
int SewSetEdgExact(JsApplTopTable* tt, int mode, int keep, int other) {
  JsEdge* k = EdgeAt(tt, keep);
  if (!k) return 1;
  auto touch = [k] {
    // Only an unmodified edge changes state, so that any other state it already carries is not
    // overwritten.
    if (k->mod == JK_TT_UN_MODIFIED) k->mod = JK_TT_MODIFIED;
  };
  if (mode >= 0) {
    JkEdgSetExact2(k, static_cast<char>(mode));
    touch();
  } else if (mode == -2) {
    JsEdge* o = EdgeAt(tt, other);
    if (!o) return 1;
    JkEdgCopyExact(o, k);
    touch();
  }
  if (FtrFrom(kExactClearFrom)) {
    JkEdgClearExact2(k);
    touch();
  }
  return 0;
}

// Gathers each coincident partner instead of stopping at the second, because the caller has to
// mark all the edges of an ambiguous group. The list is emptied first, so one list serves many
// calls. A deleted start vertex is no error here: it returns 0 with no matches.
int FindCoinMates(JsApplTopTable* tt, int e, double tol, int crvFlag, JsListObj* openSet, int twoSample,
                  JsListObj* matches, double* maxDev) {
  if (!tt || !matches || !maxDev) return TopoErrLog(TOPO_ERR_BAD_ARG, "FindCoinMates");
  try {
    if (JkListReset(matches) != 0) return 1;
    double largest = 0.0;
    JsEdge* er = EdgeAt(tt, e);
    if (!er) return 1;
    const int p = er->vertices[0];
    const int q = er->vertices[1];
    JsVertex* v = VtxAt(tt, p);
    if (!v) return 1;
    if (v->mod == JK_TT_DELETED) return 0;
    // The edge indices are copied out, so the loop does not depend on the vertex record staying in
    // place while curves are read.
    std::vector<int> atVtx;
    if (ReadInts(v->edges, &atVtx) != 0) return 1;
    CrvPtr ce;
    for (const int g : atVtx) {
      if (g == e) continue;
      JsEdge* gr = EdgeAt(tt, g);
      if (!gr) return 1;
      const bool ends =
          (gr->vertices[0] == p && gr->vertices[1] == q) || (gr->vertices[0] == q && gr->vertices[1] == p);
      if (!ends || !InSet(openSet, g)) continue;
      int st = 0;
      if (!ce && (st = EdgeCrv(tt, e, &ce)) != 0) return st;
      CrvPtr cg;
      if ((st = EdgeCrv(tt, g, &cg)) != 0) return st;
      // The records may have moved while the curves were read.
      er = EdgeAt(tt, e);
      gr = EdgeAt(tt, g);
      const int samples = SampleCount(ce.get(), er->interval, cg.get(), gr->interval, twoSample);
      int same = 0;
      double dev = 0.0;
      // crvFlag has an effect only in the older comparison; the one at the vertices gets a fixed
      // 1.
      if (FtrFrom(kVtxTestFrom)) {
        const JsGeomEnt a{JK_ENT_CURVE, {ce.get()}, nullptr, nullptr, -1, -1};
        const JsGeomEnt b{JK_ENT_CURVE, {cg.get()}, nullptr, nullptr, -1, -1};
        st = CrvSameAtVtxs(tt, p, q, &a, er->interval, &b, gr->interval, samples, tol, 1, &same, &dev);
      } else {
        st = JkCrvSame(ce.get(), er->interval, cg.get(), gr->interval, samples, tol, crvFlag, &same, &dev);
      }
      if (st != 0) return st;
      bool coincident = same != 0;
      if (coincident) {
        Trace("Edges %d and %d coincident.\n", e, g);
        // The seam rule can turn the result back to false; the edge is then treated as rejected
        // and its deviation counts towards the largest.
        if ((st = CoinEdgSeamKeeps(tt, e, er, g, gr, FtrFrom(kVtxTestFrom), &coincident)) != 0) return st;
      }
      if (coincident) {
        if ((st = AppendInt(matches, g)) != 0) return st;
      } else {
        largest = std::max(largest, dev);
      }
      if (JkEscPoll()) return 1;
    }
    if (matches->count == 0 && largest > *maxDev) *maxDev = largest;
    return 0;
  } catch (...) {
    return TopoErrCaught("FindCoinMates");
  }
}

// The searches finish before the first merge, so each sees the same table. With fewer than two
// edges to walk the function ends early, without the degenerate merge. After a failure *shellPairs
// may already hold a list, which is left to the caller.
int JkCoinEdgMerge2(JsApplTopTable* tt, JsListObj* edges, double tol, int crvFlag, int exactMode, int twoSample,
                    JsListObj** shellPairs, int* unmatched, double* maxDev) {
  if (!tt || !shellPairs || !unmatched || !maxDev) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkCoinEdgMerge2");
  *shellPairs = nullptr;
  *unmatched = 0;
  *maxDev = 0.0;
  if (!tt->tbl_edge) return 0;
  try {
    JkEscScope esc(10);
    std::vector<int> walk;
    if (EdgeWalk(tt, edges, &walk) != 0) return 1;
    if (walk.size() < 2) return 0;
    const int nEdges = JkTtCount(tt->tbl_edge);

    ListGuard openSet, matches;
    if (JkListMk(0, static_cast<int>(sizeof(int32_t)), 10, 10, 0, &openSet.list) != 0) return 1;
    if (ttutil::IntListMk(10, 10, &matches.list) != 0) return 1;
    for (const int e : walk) {
      JsEdge* er = EdgeAt(tt, e);
      if (!er) return 1;
      if (!IsOpen(er)) continue;
      const int32_t key = e;
      if (JkListSet(openSet.list, e, &key) != 0) return 1;
    }

    // Pairing state per edge and the pair table keyed by a pair's second
    // edge (walked in key order); a withdrawn pair holds {-1, -1}.
    std::vector<int> state(static_cast<size_t>(nEdges), kFree);
    std::map<int, JsXRef2> pairs;
    auto at = [&state](int i) -> int& { return state[static_cast<size_t>(i)]; };
    for (const int e : walk) {
      if (e < 0 || e >= nEdges) return 1;
      // An edge that an earlier one has claimed or marked does not search itself.
      if (!InSet(openSet.list, e) || at(e) != kFree) continue;
      int st = FindCoinMates(tt, e, tol, crvFlag, openSet.list, twoSample, matches.list, maxDev);
      if (st != 0) return st;
      std::vector<int> m;
      if (ReadInts(matches.list, &m) != 0) return 1;
      if (m.size() == 1) {
        const int mate = m[0];
        const int s = at(mate);
        // The mate is already paired with p. If 4 and 7 are a pair and 9 finds 7, then s is 4: the
        // entries of 4 and 7 are both withdrawn, since the pair may be stored under either, and 4,
        // 7 and 9 become kConflict, 3 more unmatched.
        if (s >= 0) {
          *unmatched += 3;
          const int p = s;
          pairs[p] = JsXRef2{-1, -1};
          // Must come before the states are overwritten, because at(p) still has to name the mate.
          pairs[at(p)] = JsXRef2{-1, -1};
          at(e) = at(mate) = at(p) = kConflict;
        } else if (s == kConflict) {
          *unmatched += 1;
          at(e) = kConflict;
        } else {
          // The mate was counted as unmatched when it was marked unresolved; now that it gets a
          // partner, that count is taken back.
          if (s == kUnresolved) *unmatched -= 1;
          pairs[mate] = JsXRef2{e, mate};
          at(e) = mate;
          at(mate) = e;
        }
      } else if (m.empty()) {
        Trace("No match found for Edg[%d].\n", e);
        *unmatched += 1;
        at(e) = kUnresolved;
      } else {
        Trace("WARN %d matchs found for Edg[%d].\n", static_cast<int>(m.size()), e);
        *unmatched += static_cast<int>(m.size()) + 1;
        at(e) = kUnresolved;
        // These edges will not search on their own, but a later edge whose only match is one of
        // them can still claim it.
        for (const int g : m) at(g) = kUnresolved;
      }
    }

    if (!pairs.empty()) {
      // Made as soon as an entry exists, so when all pairs were withdrawn the caller gets an empty
      // list and not null.
      if (JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 0, 1, 0, shellPairs) != 0) return 1;
      for (const auto& [key, pr] : pairs) {
        (void)key;
        if (pr.a == -1 || pr.b == -1) continue;
        int st = JkEdgMerge(tol, tt, pr.a, pr.b);
        if (st == 0) st = SewSetEdgExact(tt, exactMode, pr.a, pr.b);
        if (st != 0) return st;
        JsEdge* kept = EdgeAt(tt, pr.a);
        if (!kept) return 1;
        // A merged edge with fewer than two pre-images connects no shells. Otherwise the shells of
        // the first two are compared, and only different ones are reported.
        if (JkTtCount(kept->list_img) > 1) {
          JsXRef2 i0{}, i1{};
          if (JkListGet(kept->list_img, 0, &i0) != 0 || JkListGet(kept->list_img, 1, &i1) != 0) return 1;
          JsLoop* l0 = LoopAt(tt, i0.a);
          JsLoop* l1 = LoopAt(tt, i1.a);
          if (!l0 || !l1) return 1;
          if (l0->face_indx.a != l1->face_indx.a) {
            const JsXRef2 sp{l0->face_indx.a, l1->face_indx.a};
            if (JkListSet(*shellPairs, (*shellPairs)->count, &sp) != 0) return 1;
          }
        }
        if (JkEscPoll()) return 1;
      }
    }

    if (FtrBefore(kVtxTestFrom)) {
      // The degenerate merge takes its edges as a keyed filter and hands
      // back a list of its own, whose pairs join ours.
      ListGuard filter, degenPairs;
      // Without an edge list the filter stays null. With one, it holds each walked edge, open or
      // not.
      if (edges) {
        if (JkListMk(0, static_cast<int>(sizeof(int32_t)), 10, 10, 0, &filter.list) != 0) return 1;
        for (const int e : walk) {
          const int32_t key = e;
          if (JkListSet(filter.list, e, &key) != 0) return 1;
        }
      }
      // The status is examined only after the pairs are copied, so shell pairs handed back by a
      // failing call still reach the caller.
      const int st = CoinDegenEdgMerge(tt, filter.list, tol, &degenPairs.list);
      for (int i = 0; i < JkTtCount(degenPairs.list); ++i) {
        JsXRef2 sp{};
        if (JkListGet(degenPairs.list, i, &sp) != 0) return 1;
        // No list exists yet when the search above found no pairs.
        if (!*shellPairs && JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 0, 1, 0, shellPairs) != 0) return 1;
        if (JkListSet(*shellPairs, (*shellPairs)->count, &sp) != 0) return 1;
      }
      if (st != 0) return st;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkCoinEdgMerge2");
  }
}
