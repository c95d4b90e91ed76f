// Coincident open edges found, paired and merged; the shells they join
// merged; loop trees moved to another shell.
#include "sew/CoinEdgMerge.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkListOwner.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "geom/GeomCopy.h"
#include "edit/EdgMerge.h"
#include "geom/GeomRecog.h"
#include "handles/JkTopoHndl.h"
#include "sew/CoinEdgMerge2.h"
#include "sew/CoinEdgSeam.h"
#include "sew/SewUtil.h"
#include "sew/ShlMerge.h"
#include "table/EdgFaceList.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

// Sews open edges that lie on top of each other. JkCoinEdgMerge gathers the open candidates in a
// keyed set, lets JkCoinEdgFindMate look for the one partner of each searching edge, and merges
// only after the pairs are settled, listing the shells the merged edges connect. ShellMerge takes
// such a list, merges the shells and hands each resulting shell to the alignFaces hook held here,
// which must be set by then. JkLoopTreeSetFace redirects the face references of a loop tree to
// another shell. A failure returns a status and leaves the changes already made in the table.
JsCoinEdgOps JgCoinEdgOps = {nullptr};

using namespace sewutil;

namespace {

constexpr int kSearchFrom = kFtrV1230;  // feature version from which UN_MODIFIED edges do not search

// Two pre-images mean that the edge already has its two uses, so only one with none or a single
// pre-image can still take a partner. Deleted and degenerate edges are ruled out whatever their
// count.
bool IsOpen(const JsEdge* e) {
  return e->mod != JK_TT_DELETED && e->type != JK_EDG_DEGEN && JkTtCount(e->list_img) < 2;
}

}  // namespace

// A partner must share both end vertices, so the edge list of the start vertex is enough to meet
// each possible one. Those in openSet have their curves compared, and a coincident one must also
// pass the seam rule. The search stops at the second partner, because the choice is then
// ambiguous.
int JkCoinEdgFindMate(JsApplTopTable* tt, int edge, double tol, int opt, JsListObj* openSet, int* mate,
                      double* maxDev) {
  if (!tt || !mate || !maxDev) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkCoinEdgFindMate");
  try {
    *mate = -1;
    double local = 0.0;
    JsEdge* er = EdgeAt(tt, edge);
    if (!er) return 1;
    const int p = er->vertices[0];
    const int q = er->vertices[1];
    JsVertex* v = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, p, &v) != 0) return 1;
    if (v->mod == JK_TT_DELETED) return 1;
    // Read once, and only when a first candidate with the right ends turns up.
    CrvPtr ce;
    const int nEdg = JkTtCount(v->edges);
    for (int i = 0; i < nEdg; ++i) {
      int32_t* fi = nullptr;
      if (JkTtGetPtr(v->edges, i, &fi) != 0) return 1;
      const int f = *fi;
      if (f == edge) continue;
      JsEdge* fr = EdgeAt(tt, f);
      if (!fr) return 1;
      // The two edges may run in opposite directions: an edge from vertex 4 to 9 accepts both 4 to
      // 9 and 9 to 4.
      const bool ends =
          (fr->vertices[0] == p && fr->vertices[1] == q) || (fr->vertices[0] == q && fr->vertices[1] == p);
      if (!ends || !InSet(openSet, f)) continue;
      if (!ce) {
        JsNurbCurv* c = nullptr;
        if (JkTopoGetGeom(tt, JK_TTG_EDGE_CRV, er, reinterpret_cast<void**>(&c)) != 0) return 1;
        ce.reset(c);
      }
      JsNurbCurv* c = nullptr;
      if (JkTopoGetGeom(tt, JK_TTG_EDGE_CRV, fr, reinterpret_cast<void**>(&c)) != 0) return 1;
      CrvPtr cf(c);
      int same = 0;
      double dev = 0.0;
      const int st = JkCrvSame(ce.get(), er->interval, cf.get(), fr->interval, 2, tol, opt, &same, &dev);
      if (st != 0) return st;
      if (!same) {
        local = std::max(local, dev);
      } else {
        // Coinciding curves are not enough when both edges bound the same face; there they may
        // have to be the two sides of a seam. The false selects the test by surface side instead
        // of the one by parameter boxes.
        bool keep = true;
        const int sst = CoinEdgSeamKeeps(tt, edge, er, f, fr, false, &keep);
        if (sst != 0) return sst;
        if (keep) {
          // With a second partner the search gives up at once and leaves *maxDev as it was, even
          // if other curves were rejected before.
          if (*mate >= 0) {
            *mate = -1;
            return 0;
          }
          *mate = f;
        }
      }
      cf.reset();
      if (JkEscPoll()) return 1;
    }
    // The value only ever rises, so one *maxDev can be carried through the searches of many edges.
    if (*mate < 0 && local > *maxDev) *maxDev = local;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkCoinEdgFindMate");
  }
}

// Searching and merging are separate passes. The searches see the table before a merge has changed
// it, and no edge belongs to two pairs, so a merge cannot use up an edge that another pair needs.
// Once *shellPairs has been made it is left to the caller, also when a later step fails.
int JkCoinEdgMerge(JsApplTopTable* tt, JsListObj* candidates, double tol, int opt, int exactMode,
                   JsListObj** shellPairs, int* unmatched, double* maxDev) {
  if (!tt || !shellPairs || !unmatched || !maxDev) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkCoinEdgMerge");
  // The outputs are cleared even for a table without edges, so that a
  // caller never reads what an earlier run left there.
  *shellPairs = nullptr;
  *unmatched = 0;
  *maxDev = 0.0;
  if (!tt->tbl_edge) return 0;
  try {
    JkEscScope esc(10);
    std::vector<int> cand;
    if (candidates) {
      for (int i = 0; i < JkTtCount(candidates); ++i) {
        int32_t* e = nullptr;
        if (JkTtGetPtr(candidates, i, &e) != 0) return 1;
        cand.push_back(*e);
      }
    } else {
      for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) cand.push_back(e);
    }
    if (cand.size() < 2) return 0;

    const int nEdges = JkTtCount(tt->tbl_edge);
    // The open-edge set: an entry keyed by each open candidate.
    JsListObj* openSet = nullptr;
    if (JkListMk(0, static_cast<int>(sizeof(int32_t)), nEdges, 16, 0, &openSet) != 0) return 1;
    JkListOwnerFree delOpen(&openSet);
    for (const int e : cand) {
      JsEdge* er = EdgeAt(tt, e);
      if (!er) return 1;
      // Candidates that are not open are simply missing from the set, which keeps them from being
      // chosen as partners.
      if (IsOpen(er)) {
        const int32_t key = e;
        if (JkListSet(openSet, e, &key) != 0) return 1;
      }
    }

    // The pair table: pairs[m] = {e, m} when e chose m, {-1, -1} excluded,
    // kUnset not dealt with. inPair marks both edges of a pair, so that an
    // edge that chose its partner is never chosen again.
    constexpr int kUnset = -2;
    std::vector<JsXRef2> pairs(static_cast<size_t>(nEdges), JsXRef2{kUnset, kUnset});
    std::vector<char> inPair(static_cast<size_t>(nEdges), 0);
    for (const int e : cand) {
      if (e < 0 || e >= nEdges) return 1;
      JsEdge* er = EdgeAt(tt, e);
      if (!er) return 1;
      if (!IsOpen(er)) continue;
      // Such an edge stays in openSet although it does not search, so another edge can still
      // choose it.
      if (FtrFrom(kSearchFrom) && er->mod == JK_TT_UN_MODIFIED) continue;
      if (pairs[static_cast<size_t>(e)].a != kUnset || inPair[static_cast<size_t>(e)]) continue;
      int m = -1;
      const int st = JkCoinEdgFindMate(tt, e, tol, opt, openSet, &m, maxDev);
      if (st != 0) return st;
      if (m < 0) {
        ++*unmatched;
      } else if (pairs[static_cast<size_t>(m)].a != kUnset || inPair[static_cast<size_t>(m)]) {
        // m is in a pair already: the earlier pair keeps it and e is left
        // out, counted for both sides of the pair it could not make.
        pairs[static_cast<size_t>(e)] = JsXRef2{-1, -1};
        *unmatched += 2;
      } else {
        // Stored under the chosen edge: when 3 finds 8, pairs[8] becomes {3, 8} and both are
        // flagged, so 8 is skipped when its own turn comes.
        pairs[static_cast<size_t>(m)] = JsXRef2{e, m};
        inPair[static_cast<size_t>(e)] = 1;
        inPair[static_cast<size_t>(m)] = 1;
      }
    }

    // The test on p.a and p.b drops the entries of -2 and of -1 alike. Walking by index makes the
    // merges run in ascending order of each pair's second edge.
    std::vector<JsXRef2> merge;
    for (const JsXRef2& p : pairs)
      if (p.a >= 0 && p.b >= 0) merge.push_back(p);
    if (merge.empty()) return 0;
    if (JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 4, 4, 0, shellPairs) != 0) return 1;
    for (const JsXRef2& p : merge) {
      int st = JkEdgMerge(tol, tt, p.a, p.b);
      if (st != 0) return st;
      // The second edge's index is still needed after the merge, because exactness mode -2 reads
      // that edge's record.
      if ((st = SewSetEdgExact(tt, exactMode, p.a, p.b)) != 0) return st;
      JsEdge* kept = EdgeAt(tt, p.a);
      if (!kept) return 1;
      // A pre-image holds its loop in a, and the loop holds its shell in face_indx.a. Loops in
      // shells 2 and 5 yield {2, 5}; two loops in shell 2 yield nothing, as there is no other
      // shell to join.
      if (JkTtCount(kept->list_img) > 1) {
        JsXRef2* i0 = nullptr;
        JsXRef2* i1 = nullptr;
        JsLoop* l0 = nullptr;
        JsLoop* l1 = nullptr;
        if (JkTtGetPtr(kept->list_img, 0, &i0) != 0 || JkTtGetPtr(kept->list_img, 1, &i1) != 0 ||
            JkTtGetPtr(tt->tbl_loop, i0->a, &l0) != 0 || JkTtGetPtr(tt->tbl_loop, i1->a, &l1) != 0)
          return 1;
        if (l0->face_indx.a != l1->face_indx.a) {
          const JsXRef2 sp{l0->face_indx.a, l1->face_indx.a};
          if (JkListSet(*shellPairs, JkTtCount(*shellPairs), &sp) != 0) return 1;
        }
      }
      if (JkEscPoll()) return 1;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkCoinEdgMerge");
  }
}

// The faces are aligned only after all the shells have been merged, so a failing alignment leaves
// the merged shells in the table. Each failure in the loop breaks out instead of returning, so
// that the shell list is still deleted below.
int ShellMerge(JsApplTopTable* tt, JsListObj* shellPairs) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "ShellMerge");
  try {
    JsListObj* shells = nullptr;
    int st = JkShlMerge(tt, shellPairs, 1, &shells);
    for (int i = 0; st == 0 && i < JkTtCount(shells); ++i) {
      int32_t* s = nullptr;
      JsShell* shl = nullptr;
      if ((st = JkTtGetPtr(shells, i, &s)) != 0) break;
      if ((st = JkTtGetPtr(tt->tbl_shell, *s, &shl)) != 0) break;
      // Tested per resulting shell, so a null hook goes unnoticed when the merge yields no shells.
      if (!JgCoinEdgOps.alignFaces) {
        st = TopoErrLog(TOPO_ERR_NO_HOOK, "ShellMerge: ShellMrgAlignFaces");
        break;
      }
      st = JgCoinEdgOps.alignFaces(tt, *s, JkTtCount(shl->list_face));
    }
    JkListDel(&shells);
    return st;
  } catch (...) {
    return TopoErrCaught("ShellMerge");
  }
}

// Follows both the inner and the next links, so the loops that come after the starting loop move
// with it, not only those inside it. When the walk fails, the loops already visited keep their new
// shell and face.
int JkLoopTreeSetFace(JsApplTopTable* tt, int loop, int newShell, int faceOffset) {
  if (!tt || loop < 0) return 1;
  try {
    // An explicit stack, so that a deep tree cannot overflow the call stack;
    // each loop is moved once.
    std::vector<char> seen(static_cast<size_t>(JkTtCount(tt->tbl_loop)), 0);
    std::vector<int> todo{loop};
    while (!todo.empty()) {
      const int l = todo.back();
      todo.pop_back();
      JsLoop* lp = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, l, &lp) != 0) return 1;
      // A loop met twice is a cyclic tree: moved once, then refused.
      if (seen[static_cast<size_t>(l)]) return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkLoopTreeSetFace");
      seen[static_cast<size_t>(l)] = 1;
      // The shell is replaced but the face index is shifted: with faceOffset 6, face 2 of the old
      // shell becomes face 8 of newShell. A deleted loop is shifted too.
      lp->face_indx.a = newShell;
      lp->face_indx.b += faceOffset;
      if (lp->mod != JK_TT_DELETED) lp->mod = JK_TT_MODIFIED;
      // A negative link ends its branch.
      if (lp->lp_in >= 0) todo.push_back(lp->lp_in);
      if (lp->lp_nxt >= 0) todo.push_back(lp->lp_nxt);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkLoopTreeSetFace");
  }
}

int LpTreeShiftFace(JsApplTopTable* tt, int loop, int shell, int faceOffset) {
  return JkLoopTreeSetFace(tt, loop, shell, faceOffset);
}
