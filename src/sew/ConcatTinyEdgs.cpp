// Tiny open edges joined with their smoother neighbour in the loop.
#include "sew/ConcatTinyEdgs.h"

#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "edit/EdgConcat.h"
#include "edit/LoopLinks.h"
#include "edit/PEdgExplode.h"
#include "query/EdgEval.h"
#include "query/EntAcc.h"
#include "sew/SewUtil.h"
#include "table/TopoErr.h"

using namespace sewutil;

namespace {

// Walks the given edges once, in order, and folds a tiny one into a neighbour in its loop. The
// edge's single pre-image leads to its loop, where the directions on both sides of its two joints
// are compared. OwnEdge then gives the chosen neighbour an edge of its own where needed, before
// JkEdgConcat merges the pair. The table changes as the walk goes on, so later entries meet the
// results of earlier joins.
constexpr int kNotClosedFrom = 1910;  // a closed edge is never tiny
constexpr int kJoinTolFrom = 1401;    // the larger join tolerance
constexpr double kSmooth = 0.995;

// The edge of neighbour pre-edge {loop, pe}, made its own first when it is
// shared.
int OwnEdge(JsApplTopTable* tt, int loop, int pe, int* edge) {
  JsPreEdge* p = PEdgAt(tt, loop, pe);
  if (!p) return 1;
  *edge = p->edg_indx;
  JsEdge* e = EdgeAt(tt, *edge);
  if (!e) return 1;
  // Joining a shared edge would also alter the other pre-edges that use it. The explode call gets
  // the index by address, so the caller goes on with whatever index it leaves there.
  if (JkTtCount(e->list_img) > 1) {
    const JsXRef2 ref{loop, pe};
    if (const int st = JkPEdgExplode(tt, &ref, edge); st != 0) return st;
  }
  return 0;
}

}  // namespace

int JkConcatTinyEdgs(JsApplTopTable* tt, double tol, JsListObj* edges) {
  if (!edges || edges->count == 0) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkConcatTinyEdgs");
  try {
    std::vector<int> list;
    if (ReadInts(edges, &list) != 0) return 1;
    const double joinTol = JgFtrVersion >= kJoinTolFrom ? kTinyEdgJoinTol : kTinyEdgJoinTolOld;
    for (const int e : list) {
      JsEdge* r = EdgeAt(tt, e);
      if (!r) return 1;
      // The state is read at this entry's turn because an earlier join may have changed an edge
      // that is still in the list.
      if (r->mod == JK_TT_DELETED || r->type == JK_EDG_SEAM || r->type == JK_EDG_DEGEN) continue;
      const int images = JkTtCount(r->list_img);
      // An edge without a pre-image has no loop to be joined in.
      if (images != 1) continue;
      if (JgFtrVersion >= kNotClosedFrom && r->vertices[0] == r->vertices[1]) continue;
      double len = 0.0;
      if (const int st = JkEdgInqLen(tt, e, &len); st != 0) return st;
      if (len > tol) continue;
      r = EdgeAt(tt, e);
      JsXRef2 img{};
      if (JkListGet(r->list_img, 0, &img) != 0) return 1;
      const int loop = img.a, pe = img.b;
      JsPreEdge* p = PEdgAt(tt, loop, pe);
      if (!p) return 1;
      // Equal directions mean that the edge runs along the loop, so vertices[0] is the joint with
      // the previous edge. If just one of the two is 1, the edge runs against the loop and
      // vertices[1] is that joint.
      const bool along = (p->loop_dir == 1) == (p->edge_dir == 1);
      const int first = along ? r->vertices[0] : r->vertices[1];
      const int second = along ? r->vertices[1] : r->vertices[0];
      double ts[2], te[2], tp[2], tn[2];
      int st = LoopTangent(tt, loop, pe, false, ts);
      if (st == 0) st = LoopTangent(tt, loop, pe, true, te);
      int prev = -1, next = -1;
      if (st == 0) st = JkPEdgGetPrv(tt, pe, loop, &prev);
      if (st == 0) st = JkPEdgGetNxt(tt, pe, loop, &next);
      if (st == 0) st = LoopTangent(tt, loop, prev, true, tp);
      if (st == 0) st = LoopTangent(tt, loop, next, false, tn);
      if (st != 0) return st;
      const double dp = tp[0] * ts[0] + tp[1] * ts[1];
      const double dn = tn[0] * te[0] + tn[1] * te[1];
      int made = -1;
      // With dp 0.999 and dn 0.997 the previous edge is taken. With dp 0.990 and dn 0.980 neither
      // branch runs, because the better joint still fails kSmooth.
      if (dp > dn && dp > kSmooth) {
        int pedge = -1;
        if ((st = OwnEdge(tt, loop, prev, &pedge)) != 0) return st;
        const int pair[2] = {pedge, e};
        if ((st = JkEdgConcat(tt, pair, first, 1, joinTol, &made)) != 0) return st;
      } else if (dn > dp && dn > kSmooth) {
        int nedge = -1;
        if ((st = OwnEdge(tt, loop, next, &nedge)) != 0) return st;
        const int pair[2] = {e, nedge};
        if ((st = JkEdgConcat(tt, pair, second, 1, joinTol, &made)) != 0) return st;
      }
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkConcatTinyEdgs");
  }
}
