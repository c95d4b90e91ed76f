// The valence-two edge joins, the table swap, the removal of a pre-edge
// from its loop and the merge of pre-edges at a pole.
#include "sew/PEdgEdits.h"

#include <utility>
#include <vector>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/EdgConcat.h"
#include "edit/EntDel.h"
#include "edit/LoopLinks.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "handles/JkTopoHndl.h"
#include "query/LoopFaceQry.h"
#include "query/PEdgCrv.h"
#include "sew/SewUtil.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

using namespace sewutil;

namespace {

constexpr int kChangedOnlyFrom = 750;  // the changed-only flag takes effect
constexpr const char* kPoleFile = "src/preedge/JkMergePEdgAtPole";

}  // namespace

int JkTtEdgConcat(JsApplTopTable* tt, int changedOnly, int option, double tol) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTtEdgConcat");
  try {
    const bool onlyChanged = changedOnly && JgFtrVersion >= kChangedOnlyFrom;
    // The count is read again on each pass, so vertices added to the table by a join are visited
    // too.
    for (int v = 0; v < JkTtCount(tt->tbl_vrtx); ++v) {
      JsVertex* r = VtxAt(tt, v);
      if (!r) return 1;
      if (r->mod == JK_TT_DELETED || JkTtCount(r->edges) != 2) continue;
      if (onlyChanged && r->mod == JK_TT_UN_MODIFIED) continue;
      int n = 0;
      int* arr = nullptr;
      if (JkVtxGetEdgs(r->edges, &n, &arr) != 0) return 1;
      // The edge list is copied and released at once, so none of the exits below has to free it.
      const std::vector<int> es(arr, arr + n);
      JkMemFree(reinterpret_cast<void**>(&arr));
      if (es.size() != 2) continue;
      JsEdge* a = EdgeAt(tt, es[0]);
      JsEdge* b = EdgeAt(tt, es[1]);
      if (!a || !b) return 1;
      // One changed edge is enough: a changed vertex between a modified and an UN_MODIFIED edge is
      // still joined.
      if (onlyChanged && a->mod == JK_TT_UN_MODIFIED && b->mod == JK_TT_UN_MODIFIED) continue;
      int made = -1;
      if (JkEdgConcat(tt, es.data(), v, option, tol, &made) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkTtEdgConcat");
  }
}

void JkTopTabSwap(JsApplTopTable* a, JsApplTopTable* b) {
  // The structs trade contents but keep their addresses, so a caller holding a finds b's lists
  // through it afterwards.
  if (a && b) std::swap(*a, *b);
}

int JkRmPEdgFromLp(JsApplTopTable* tt, int pe, int loop, int del) {
  if (!tt || pe < 0 || loop < 0) return 1;
  try {
    JsLoop* lp = LoopAt(tt, loop);
    JsPreEdge* p = PEdgAt(tt, loop, pe);
    if (!lp || !p || lp->mod == JK_TT_DELETED || p->mod == JK_TT_DELETED) return 1;
    int count = 0;
    // Counted while pe is still linked, because the test after the deletion needs the ring's
    // former length.
    if (const int st = JkLoopGetPEdgs(0, tt, loop, &count, nullptr); st != 0) return st;
    int prev = -1;
    if (JkPEdgGetPrv(tt, pe, loop, &prev) != 0) return 1;
    JsPreEdge* pr = PEdgAt(tt, loop, prev);
    p = PEdgAt(tt, loop, pe);
    if (!pr || !p || pr->mod == JK_TT_DELETED) return 1;
    // In a ring 3, 4, 5, removing 4 sets the next of 3 to 5, while 4 still points to 5. In a ring
    // of one, pr and p are the same record and the link keeps its value.
    pr->next = p->next;
    JkTtTouch(pr);
    if (!del) return 0;
    const JsXRef2 ref{loop, pe};
    if (const int st = JkPEdgDel(tt, &ref, nullptr); st != 0) return st;
    // With a count of 2 the remaining pre-edge is now its own next and the loop stays; with 1 the
    // ring is empty and the loop goes too.
    if (count < 2) return JkLoopDel(tt, loop);
    return 0;
  } catch (...) {
    return TopoErrCaught("JkRmPEdgFromLp");
  }
}

int JkMergePEdgAtPole(JsApplTopTable* tt, int loop) {
  try {
    const JcTtLpHndl lp(tt, loop);
    if (lp.entPtr()->mod == JK_TT_DELETED) return 0;
    // i advances only when nothing merges at it. Each merge deletes a pre-edge, so repeating a
    // position comes to an end.
    for (int i = 0; i < lp.nPE();) {
      const JcTtPEHndl P = lp.pe(i);
      if (P.entPtr()->mod == JK_TT_DELETED) {
        ++i;
        continue;
      }
      const JcTtEdgHndl e = P.edg();
      if (e.entPtr()->mod == JK_TT_DELETED || e.type() != JK_EDG_DEGEN) {
        ++i;
        continue;
      }
      const JcTtPEHndl N = P.next();
      // A pre-edge whose next is itself has nothing to merge with.
      if (N.ent() == P.ent() || N.ent() < 0 || N.entPtr()->edg_indx != P.entPtr()->edg_indx) {
        ++i;
        continue;
      }
      // Both curves are taken along the loop, so the joint is the end of cp and the start of cn,
      // whichever way the pre-edges run on their edge.
      JcTtCrvPtr cp = P.loopDirCrv();
      JcTtCrvPtr cn = N.loopDirCrv();
      JsEvalCurv ep{}, en{};
      if (JkCrvEvalGeom(cp.get(), cp->kv.t1, 1, 0, &ep) != 0 || JkCrvEvalGeom(cn.get(), cn->kv.t0, 1, 0, &en) != 0 ||
          !ParallelVectors2(1, 2, &ep.deriv[0].x, &en.deriv[0].x, JgTolPoint)) {
        ++i;
        continue;
      }
      const JsNurbCurv* two[2] = {cp.get(), cn.get()};
      JsNurbCurv* joined = nullptr;
      if (JkNrbMkCrv(9, 2, two, JgTolPoint, &joined) != 0 || !joined) throw JK::JkException(kPoleFile, __LINE__);
      // own keeps hold of the joined curve, so the throws below release it.
      JcTtCrvPtr own(joined);
      // The joined curve runs along the loop; for a pre-edge running against it, the curve is
      // turned back before being stored. The range is set after that, so it ends up as lo to hi in
      // either case.
      if (P.loopDir() == -1 && JkCrvRvrsDir(joined) != 0) throw JK::JkException(kPoleFile, __LINE__);
      const double lo = e.bounds()[0], hi = e.bounds()[1];
      if (ReparmCurve01(joined, lo, hi) != 0) throw JK::JkException(kPoleFile, __LINE__);
      if (JkPEdgSetCrv2d(tt, i, loop, joined) != 0) throw JK::JkException(kPoleFile, __LINE__);
      JsPreEdge* pr = PEdgAt(tt, loop, i);
      if (!pr) throw JK::JkException(kPoleFile, __LINE__);
      pr->interval[0] = lo;
      pr->interval[1] = hi;
      const int gone = N.ent();
      // The next of N is read before N is deleted, and the ring is closed past it first: with 4,
      // 5, 6 and N at 5, 4 leads to 6 before 5 goes.
      P.next(N.entPtr()->next);
      const JsXRef2 ref{loop, gone};
      if (JkPEdgDel(tt, &ref, nullptr) != 0) throw JK::JkException(kPoleFile, __LINE__);
      // Position i again: a third pre-edge on the same pole may follow.
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkMergePEdgAtPole");
  }
}
