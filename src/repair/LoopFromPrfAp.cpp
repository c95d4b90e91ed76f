// The build of a face's loops, edges and pre-edges from a profile loop tree,
// each node undoing its own work when it or a child fails.
#include "repair/LoopFromPrfAp.h"

#include <set>

#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/EntMkGeom.h"
#include "geom/GeomCopy.h"
#include "geom/GeomProject.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"

namespace {

// Bounds the recursion of BuildNode, and with it the stack a long chain of nodes can use.
constexpr int kMaxDepth = 4096;  // deepest tree built

// The state shared by the whole recursion. nLoops points at the caller's counter, and seen
// collects the nodes visited, so a node reached a second time, by a cycle or through two parents,
// is refused.
struct Build {
  double tol;
  JsApplTopTable* tt;
  int edgFlag;
  JsXRef2 face;
  int mode;
  void* curves;
  int* nLoops;
  std::set<const JsPrfApNode*> seen;
};

// The item's 3D curve (*tmp set when it is a temporary to free).
int ItemCurve(const Build& b, const JsPrfApItem& it, const JsNurbCurv** crv, JsNurbCurv** tmp) {
  *crv = nullptr;
  *tmp = nullptr;
  // Only this mode creates a curve, which goes out through tmp for NodeLoop to free. The other
  // modes lend a curve that stays in the caller's array.
  if (b.mode == JK_PRFAP_MAP) {
    if (!b.curves || JkCrvUVtoNrb(static_cast<const JsNurbSurf*>(b.curves), it.uv, b.tol, tmp) != 0 || !*tmp) return 1;
    *crv = *tmp;
  } else if (b.mode == JK_PRFAP_CURVES) {
    if (!b.curves || it.crv_idx < 0) return 1;
    *crv = static_cast<JsNurbCurv* const*>(b.curves)[it.crv_idx];
  } else {
    if (!b.curves || it.crv_idx < 0) return 1;
    *crv = static_cast<const JsPrfApCrvRec*>(b.curves)[it.crv_idx].crv;
  }
  return *crv ? 0 : 1;
}

// The node's own loop with its edges and pre-edges.
int NodeLoop(Build& b, JsPrfApNode* node) {
  // Cleared before anything is made, so that Undo deletes just the edges this run created.
  for (int k = 0; k < node->n; ++k) node->items[k].pe = node->items[k].edge = -1;
  int prev = -1;
  for (int k = 0; k < node->n; ++k) {
    JsPrfApItem& it = node->items[k];
    const JsNurbCurv* crv = nullptr;
    JsNurbCurv* tmp = nullptr;
    int st = ItemCurve(b, it, &crv, &tmp);
    if (st == 0) st = JkEdgMk(b.tt, crv, b.tol, b.edgFlag, &it.edge);
    // The temporary is freed before the status is looked at, so success and failure share one
    // release.
    if (tmp) JkCrvFree(&tmp);
    if (st != 0) return 1;
    int pe = -1;
    if (JkPEdgMk(b.tt, node->loop, it.uv, it.edge, &pe) != 0) {
      // This edge has no pre-edge yet, so it is deleted here and its slot reset; otherwise Undo
      // would delete it a second time.
      JkEdgeDel(b.tt, it.edge);
      it.edge = -1;
      return 1;
    }
    it.pe = pe;
    JsLoop* lp = nullptr;
    JsPreEdge* rec = nullptr;
    if (JkTtGetPtr(b.tt->tbl_loop, node->loop, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, pe, &rec) != 0) return 1;
    // Index 0 is the first pre-edge of the new loop, so each new one closes the ring for the
    // moment, and the next item overwrites that link. Three items end up with next 1, 2, 0.
    rec->next = 0;
    if (prev >= 0) {
      JsPreEdge* before = nullptr;
      if (JkTtGetPtr(lp->list_uvcv, prev, &before) != 0) return 1;
      before->next = pe;
    }
    prev = pe;
    // A failed orientation does not fail the node. The record is fetched again and given the
    // default direction.
    if (JkPEdgSetEdgDir(b.tt, pe, node->loop) != 0) {
      if (JkTtGetPtr(lp->list_uvcv, pe, &rec) != 0) return 1;
      rec->edge_dir = 1;
    }
  }
  return 0;
}

// Undoes what the node made itself: its loop with the pre-edges, then the
// edges of its items.
void Undo(Build& b, JsPrfApNode* node, bool loopMade) {
  // The loop goes first, taking the pre-edges that use the edges with it; the edges follow.
  if (loopMade) {
    JkLpDel(b.tt, node->loop, nullptr, 0);
    --*b.nLoops;
  }
  node->loop = -1;
  for (int k = 0; k < node->n; ++k) {
    if (node->items[k].edge >= 0) JkEdgeDel(b.tt, node->items[k].edge);
    node->items[k].edge = node->items[k].pe = -1;
  }
}

// Works depth first: the node's own loop, then child1, then child2. Failure travels up as 1, and
// each ancestor on the way undoes its own loop and edges.
int BuildNode(Build& b, JsPrfApNode* node, int depth) {
  if (!node || depth > kMaxDepth || !b.seen.insert(node).second) return 1;
  if (node->n < 0 || (node->n > 0 && !node->items)) return 1;
  bool loopMade = false;
  if (node->is_loop) {
    int loop = -1;
    if (JkLoopMk(b.tt, &loop) != 0) return 1;
    ++*b.nLoops;
    loopMade = true;
    node->loop = loop;
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(b.tt->tbl_loop, loop, &lp) != 0) {
      Undo(b, node, loopMade);
      return 1;
    }
    lp->face_indx = b.face;
    // Returns 1 without calling Undo, which is what leaves the empty loop in the table and
    // counted.
    if (b.mode == JK_PRFAP_LOOPS) return 1;
    if (NodeLoop(b, node) != 0) {
      Undo(b, node, loopMade);
      return 1;
    }
  }
  for (JsPrfApNode* child : {node->child1, node->child2}) {
    if (child && BuildNode(b, child, depth + 1) != 0) {
      Undo(b, node, loopMade);
      return 1;
    }
  }
  return 0;
}

}  // namespace

int JkLoopFromPrfAp(double tol, JsApplTopTable* tt, int edgFlag, const JsPrfApArea* area, int mode, void* curves,
                    int* nLoops) {
  // *nLoops is not cleared, so the build adds to whatever count the caller passes in.
  if (!tt || !area || !area->root || !nLoops || mode < JK_PRFAP_MAP || mode > JK_PRFAP_LOOPS)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopFromPrfAp");
  try {
    Build b{tol, tt, edgFlag, area->face, mode, curves, nLoops, {}};
    return BuildNode(b, area->root, 0);
  } catch (...) {
    return TopoErrCaught("JkLoopFromPrfAp");
  }
}
