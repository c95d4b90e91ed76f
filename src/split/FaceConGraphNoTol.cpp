// The face connectivity graph without tolerance: the builder, the order of
// the split edges and the slit each one gets in a loop of its own.
#include "split/FaceConGraphNoTol.h"

#include <algorithm>
#include <vector>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "edit/EntMkGeom.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "handles/JkTopoHndl.h"
#include "query/LocGeomCnt.h"
#include "query/VtxTol.h"
#include "split/EdgSetPEdgDir.h"
#include "split/FaceAddEmptyLoop.h"
#include "split/FaceConGraphNoTolInt.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"

namespace {

// Threads split edges into a face's loops in two phases. FaceConGraphNoTolBuild checks the
// arguments and turns exceptions into a status; behind it, Build gives each edge a slit of two
// pre-edges in a new loop and tries to connect end 0, then end 1. Ends that meet several corners
// go into a pending list, which is then swept and decided one end at a time until it is empty.
[[noreturn]] void Raise(int line) { throw JK::JkException(JK_FCGNT_FILE, line); }

// A core list freed on every path.
struct OwnedList {
  JsListObj* l = nullptr;
  ~OwnedList() {
    if (l) JkListDel(&l);
  }
};

JsPreEdge* PEdgAt(JsApplTopTable* tt, int loop, int pe) {
  JsLoop* lp = JcTtLpHndl(tt, loop).entPtr();
  auto* p = static_cast<JsPreEdge*>(JkTtHndlFind(lp->list_uvcv, static_cast<int>(sizeof(JsPreEdge)), pe));
  if (!p) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  return p;
}

// Whether a closed split edge collapses onto its vertex: its middle lies
// nearer the vertex than the point tolerance (from 2000 the vertex's when
// larger).
bool CollapsedOnVtx(JsApplTopTable* tt, const JsEdge* e) {
  const JsLocGeomDat* g =
      static_cast<JsLocGeomDat*>(JkTtHndlFind(tt->list_geom, static_cast<int>(sizeof(JsLocGeomDat)), e->geom_idx));
  const JsNurbCurv* crv = g ? static_cast<const JsNurbCurv*>(g->geom_ent.blk) : nullptr;
  JsEvalCurv ev{};
  // The middle is taken in parameter, not in length: an interval of [0, 4] is evaluated at 2.
  if (!crv || JkCrvEvalGeom(crv, (e->interval[0] + e->interval[1]) / 2.0, 0, -1, &ev) != 0)
    Raise(JK_FCGNT_LINE_MID_EVAL);
  const JsVertex* v =
      static_cast<JsVertex*>(JkTtHndlFind(tt->tbl_vrtx, static_cast<int>(sizeof(JsVertex)), e->vertices[0]));
  if (!v) Raise(JK_FCGNT_LINE_MID_VTX);
  double tol = JgTolPoint;
  if (JgFtrVersion >= 2000) tol = std::max(tol, JkVtxGetTol(tt, e->vertices[0]));
  return JkPt3Dist2Pnt(&ev.pnt, &v->pnt) < tol;
}

void Build(JsApplTopTable* tt, int splitMode, const JsXRef2& face, int n, const int* edges, JsNurbCurv* const* uvCrvs,
           const int* exact) {
  // Read before any slit loop is added, because the merges need the face's original first loop: it
  // survives a merge when the slit already lies in it.
  const int firstLoop = JcTtFcHndl(tt, face).entPtr()->lp_indx;
  OwnedList pairs;
  if (JkListMk(2, static_cast<int>(sizeof(JkNoTolSplitPair)), 10, 10, 0, &pairs.l) != 0) Raise(JK_FCGNT_LINE_PAIRS_MK);
  for (int i = 0; i < n; ++i) {
    // The pair keeps the caller's position, so uvCrvs and exact can still be looked up after the
    // pairs are reordered.
    const JkNoTolSplitPair p{edges[i], i};
    if (JkListSet(pairs.l, pairs.l->count, &p) != 0) Raise(JK_FCGNT_LINE_PAIRS_ADD);
  }
  if (JgFtrVersion >= 2300 || (splitMode != 0 && JgFtrVersion >= 2200)) NoTolSplitOrder(tt, pairs.l);
  std::vector<JkNoTolEndItem> pending;
  for (int k = 0; k < pairs.l->count; ++k) {
    JkNoTolSplitPair p{};
    if (JkListGet(pairs.l, k, &p) != 0) Raise(JK_FCGNT_LINE_PAIR_GET);
    const JsEdge* e = JcTtEdgHndl(tt, p.edge).entPtr();
    if (e->mod == JK_TT_DELETED) continue;
    const JsNurbCurv* uv = uvCrvs[p.pos];
    if (splitMode != 0 && e->vertices[0] == e->vertices[1] && e->type != JK_EDG_DEGEN && uv->kv.closed == 0 &&
        JgFtrVersion >= 1910 && CollapsedOnVtx(tt, e))
      continue;
    const int loop = FaceAddEmptyLoop(tt, face);
    NoTolMkSlit(tt, loop, p.edge, exact ? exact[p.pos] : 0, uv);
    // The slit has just added two pre-images to the edge, so its first one sits at the count less
    // two: with one earlier pre-image the count is now 3 and own is 1.
    const JkNoTolEndItem first{p.edge, 0, JcTtEdgHndl(tt, p.edge).nPE() - 2};
    if (!NoTolConnectEnd(tt, firstLoop, first)) pending.push_back(first);
    JsXRef2 own[2];
    // Fetched again because connecting end 0 may have moved the slit into another loop and given
    // its pre-edges new indices.
    NoTolOwnPEdgs(tt, first, own);
    // A pre-edge that follows itself was closed by NoTolIsolatedEnd as a whole cycle, so there is
    // no second end left to splice.
    if (PEdgAt(tt, own[0].a, own[0].b)->next == own[0].b) continue;
    const JkNoTolEndItem second{p.edge, 1, first.own};
    if (!NoTolConnectEnd(tt, firstLoop, second)) pending.push_back(second);
  }
  // Each decision can change the loops enough for the walk to settle other ends, so the sweep runs
  // again before the next one. NoTolResolveBest removes one item per call, which makes the loop
  // end.
  for (;;) {
    NoTolPendingSweep(tt, firstLoop, &pending);
    if (pending.empty()) break;
    NoTolResolveBest(tt, firstLoop, &pending);
  }
}

}  // namespace

// Moves the pairs of degenerate edges to the front and writes the list back in place. The
// partition is stable, so both groups keep the caller's order: edges A, D1, B, D2 with D1 and D2
// degenerate become D1, D2, A, B.
void NoTolSplitOrder(JsApplTopTable* tt, JsListObj* pairs) {
  std::vector<JkNoTolSplitPair> all;
  for (int k = 0; k < JkTtCount(pairs); ++k) {
    JkNoTolSplitPair p{};
    if (JkListGet(pairs, k, &p) != 0) Raise(JK_FCGNT_LINE_ORDER_GET);
    all.push_back(p);
  }
  std::stable_partition(all.begin(), all.end(),
                        [tt](const JkNoTolSplitPair& p) { return JcTtEdgHndl(tt, p.edge).type() == JK_EDG_DEGEN; });
  for (size_t k = 0; k < all.size(); ++k)
    if (JkListSet(pairs, static_cast<int>(k), &all[k]) != 0) Raise(JK_FCGNT_LINE_ORDER_ADD);
}

namespace {

// A slit that cannot be finished is taken out again (a second pre-edge
// first drops the curve it has not yet counted), so that no half slit is
// left in the loop; then the line is raised.
[[noreturn]] void DropSlit(JsApplTopTable* tt, int loop, int p0, int p1, int line) {
  if (p1 >= 0) {
    PEdgAt(tt, loop, p1)->uvcv = -1;
    const JsXRef2 r{loop, p1};
    JkPEdgDel2(tt, &r, nullptr, 0);
  }
  if (p0 >= 0) {
    const JsXRef2 r{loop, p0};
    JkPEdgDel2(tt, &r, nullptr, 0);
  }
  Raise(line);
}

}  // namespace

void NoTolMkSlit(JsApplTopTable* tt, int loop, int edge, int exact, const JsNurbCurv* uv) {
  int p0 = -1, p1 = -1;
  if (JkPEdgMk(tt, loop, uv, edge, &p0) != 0 || p0 < 0) DropSlit(tt, loop, p0, -1, JK_FCGNT_LINE_PE_MK0);
  // Made without a curve, since it will share the first one's.
  if (JkPEdgMk(tt, loop, nullptr, edge, &p1) != 0 || p1 < 0) DropSlit(tt, loop, p0, p1, JK_FCGNT_LINE_PE_MK1);
  JsPreEdge* a = PEdgAt(tt, loop, p0);
  JsPreEdge* b = PEdgAt(tt, loop, p1);
  // The two follow each other, a closed cycle out along the edge and back, which the splices later
  // open at its ends.
  a->next = p1;
  b->next = p0;
  a->edge_dir = b->edge_dir = 1;
  JkPEdgSetExact2(a, exact);
  JkPEdgSetExact2(b, exact);
  b->uvcv = a->uvcv;
  b->interval[0] = a->interval[0];
  b->interval[1] = a->interval[1];
  // Two pre-edges now name one curve record, so its use count must rise by one. If that fails,
  // DropSlit clears the second's reference before deleting it, so the count is not lowered for a
  // use that was never added.
  if (JkLocGeomCntAdd(1, a->uvcv, tt) != 0) DropSlit(tt, loop, p0, p1, JK_FCGNT_LINE_GEOM_CNT);
  a->loop_dir = 1;
  b->loop_dir = -1;
  const JsEdge* e = JcTtEdgHndl(tt, edge).entPtr();
  // On a closed edge both slots name the same vertex, so the vertices cannot tell the direction
  // and the +1 set above is not relied on.
  if (e->vertices[0] == e->vertices[1] && e->type != JK_EDG_DEGEN && JkEdgSetPEdgDir(edge, tt) != 0)
    Raise(JK_FCGNT_LINE_PE_DIR);
}

int FaceConGraphNoTolBuild(JsApplTopTable* tt, int splitMode, const JsXRef2* face, int n, const int* edges,
                           JsNurbCurv* const* uvCrvs, const int* exact) {
  if (!tt || !face || n < 0 || (n > 0 && (!edges || !uvCrvs)))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "FaceConGraphNoTolBuild");
  // Build reads through each curve pointer, so a null one is refused here, before the face is
  // changed.
  for (int i = 0; i < n; ++i)
    if (!uvCrvs[i]) return TopoErrLog(TOPO_ERR_BAD_ARG, "FaceConGraphNoTolBuild: a split edge without its uv curve");
  try {
    Build(tt, splitMode, *face, n, edges, uvCrvs, exact);
    return 0;
  } catch (...) {
    return TopoErrCaught("FaceConGraphNoTolBuild");
  }
}
