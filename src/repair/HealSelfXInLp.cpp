// The repair of one self-crossing of a loop: the crossing vertex, the cuts
// of the two edges there, the removal of the spurs the cuts leave and the
// split of the loop at the vertex.
#include "repair/HealSelfXInLp.h"

#include "core/JkGlobals.h"
#include "edit/EdgConcat.h"
#include "edit/EdgSplit.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "geom/GeomPoint.h"
#include "repair/VtxSpltLp.h"
#include "sew/PEdgEdits.h"

namespace {

// A crossing of two pre-edges is turned into a shared vertex at which the loop can be split in
// two. JkHealSelfXInLp first picks or makes that vertex, then has Cut divide the edges that do not
// yet end there. RemoveSpur next looks at each resulting piece and drops those that lead nowhere,
// which may already resolve the crossing. Only if it does not is the loop handed to JkVtxSpltLp.
// The order matters, since both the spur test and the split work from the vertex the cuts
// introduced.
constexpr int kCrossKind = 10;  // two pre-edges crossing at one point

enum class Spur { kNone, kRemoved, kGiveUp };

// Cuts edge at v; *piece the new piece (-1 none), its application data
// cleared.
int Cut(JsApplTopTable* tt, double t, int edge, int v, int* piece) {
  *piece = -1;
  const int st = JkEdgSpltAtVtx(t, tt, edge, v, JgFtrVersion >= 1900 ? 1 : 0, piece);
  if (st != 0) return st;
  if (*piece >= 0) {
    JsEdge* rec = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, *piece, &rec) != 0) return 1;
    rec->app.kind = 0;
    rec->app.data = nullptr;
  }
  return 0;
}

// Takes the pre-edge of edge e out of the loop when e's end other than v is a
// dead end of the loop.
int RemoveSpur(JsApplTopTable* tt, int loop, int e, int v, Spur* out) {
  *out = Spur::kNone;
  JsEdge* rec = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, e, &rec) != 0) return 1;
  const int a = rec->vertices[0], b = rec->vertices[1];
  // Exactly one end must be v. A piece closed on v has no far end to test, and one that misses v
  // is not a piece of this crossing.
  if ((a == v) == (b == v)) return 0;
  const int w = a == v ? b : a;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  int count = 0, p = -1;
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, i, &pe) != 0) return 1;
    if (pe->mod == JK_TT_DELETED) continue;
    JsEdge* pr = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &pr) != 0) return 1;
    // Counts edge ends at w, so an edge closed on w adds two. A loop that runs through w enters
    // and leaves it, which gives an even count; an odd one means that it breaks off there. A count
    // of 1 is a plain dead end, while 3 is a dead end at a vertex the loop also passes.
    count += (pr->vertices[0] == w) + (pr->vertices[1] == w);
    if (pe->edg_indx == e && p < 0) p = i;
  }
  if (count % 2 == 0 || p < 0) return 0;
  // From this version the piece is removed only if the pre-edge that follows it starts at v, so
  // that the loop carries on from the crossing.
  if (JgFtrVersion >= 1900) {
    JsPreEdge* pe = nullptr;
    JsPreEdge* nx = nullptr;
    JsEdge* ne = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, p, &pe) != 0 || JkTtGetPtr(lp->list_uvcv, pe->next, &nx) != 0 ||
        JkTtGetPtr(tt->tbl_edge, nx->edg_indx, &ne) != 0)
      return 1;
    const int start = nx->edge_dir < 0 ? ne->vertices[1] : ne->vertices[0];
    if (start != v) return 0;
  }
  if (count > 2) {
    *out = Spur::kGiveUp;
    return 0;
  }
  const int st = JkRmPEdgFromLp(tt, p, loop, 1);
  if (st == 0) *out = Spur::kRemoved;
  return st;
}

}  // namespace

int JkHealSelfXInLp(JsApplTopTable* tt, int loop, const JsTol2* tol, const int* kind, const int* preEdge1,
                    const int* preEdge2, const JsPoint* point, const double* uv, int mode, int* loopA, int* loopB,
                    int* status) {
  (void)uv;
  // Cleared before the argument test, so *status is 0 on the early returns too. *loopA and *loopB
  // are not set here; they are left to the final split.
  if (status) *status = 0;
  if (!tt || loop < 0 || !tol || !kind || !preEdge1 || !preEdge2 || !point || !loopA || !loopB || !status) return 1;
  if (*kind != kCrossKind) return 0;
  JsLoop* lp = nullptr;
  JsPreEdge* pa = nullptr;
  JsPreEdge* pb = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || lp->mod == JK_TT_DELETED) return 1;
  if (JkTtGetPtr(lp->list_uvcv, *preEdge1, &pa) != 0 || pa->mod == JK_TT_DELETED) return 1;
  if (JkTtGetPtr(lp->list_uvcv, *preEdge2, &pb) != 0 || pb->mod == JK_TT_DELETED) return 1;
  const int e1 = pa->edg_indx, e2 = pb->edg_indx;
  // A further live pre-edge on either edge ends the call before anything is changed, as a cut
  // would affect that use as well.
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, i, &pe) != 0) return 1;
    if (i == *preEdge1 || i == *preEdge2 || pe->mod == JK_TT_DELETED) continue;
    if (pe->edg_indx == e1 || pe->edg_indx == e2) return 0;
  }
  JsEdge* r1 = nullptr;
  JsEdge* r2 = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, e1, &r1) != 0 || JkTtGetPtr(tt->tbl_edge, e2, &r2) != 0) return 1;
  // The vertex indices are copied out now, and r1 and r2 are not read again once the steps below
  // start to change the tables.
  const int ends1[2] = {r1->vertices[0], r1->vertices[1]}, ends2[2] = {r2->vertices[0], r2->vertices[1]};
  const double t = tol->tol;
  auto at = [&](int vtx) {
    JsVertex* vr = nullptr;
    return JkTtGetPtr(tt->tbl_vrtx, vtx, &vr) == 0 && JkPntSame(3, &vr->pnt.x, &point->x, t) != 0;
  };
  int v = -1;
  // The pieces that take part, in the order e1, e1', e2, e2' (-1 when not).
  int pieces[4] = {-1, -1, -1, -1};
  int st = 0;
  // The first edge's ends are tried before the second's. If one lies at the point, only e2 is cut
  // and pieces becomes {-1, -1, e2, e2'}; a crossing in the middle of both edges fills all four
  // places.
  for (int k = 0; k < 2 && v < 0; ++k)
    if (at(ends1[k])) v = ends1[k];
  if (v >= 0) {
    if ((st = Cut(tt, t, e2, v, &pieces[3])) != 0) return st;
    if (pieces[3] < 0) return 1;
    pieces[2] = e2;
  } else {
    for (int k = 0; k < 2 && v < 0; ++k)
      if (at(ends2[k])) v = ends2[k];
    if (v >= 0) {
      if ((st = Cut(tt, t, e1, v, &pieces[1])) != 0) return st;
      if (pieces[1] < 0) return 1;
      pieces[0] = e1;
    } else {
      JsVertex* s1 = nullptr;
      if (JkTtGetPtr(tt->tbl_vrtx, ends1[0], &s1) != 0) return 1;
      if ((st = JkVtxMkUnique(tt, point, s1->shape_indx, &v)) != 0) return st;
      if ((st = Cut(tt, t, e1, v, &pieces[1])) != 0 || pieces[1] < 0) {
        JkVtxDel(tt, v);
        return st != 0 ? st : 1;
      }
      if ((st = Cut(tt, t, e2, v, &pieces[3])) != 0 || pieces[3] < 0) {
        // The first cut has already succeeded here, so its two halves are joined again at v before
        // v is deleted. The result of the join is not checked.
        const int pair[2] = {e1, pieces[1]};
        int joined = -1;
        JkEdgConcat(tt, pair, v, 1, -1.0, &joined);
        JkVtxDel(tt, v);
        return st != 0 ? st : 1;
      }
      pieces[0] = e1;
      pieces[2] = e2;
    }
  }
  if (JgFtrVersion >= 1810) {
    bool removed[4] = {false, false, false, false};
    for (int k = 0; k < 4; ++k) {
      if (pieces[k] < 0) continue;
      Spur s = Spur::kNone;
      if ((st = RemoveSpur(tt, loop, pieces[k], v, &s)) != 0) return st;
      // Giving up skips the split but still answers 0, with the cuts and any earlier removal left
      // in place.
      if (s == Spur::kGiveUp) return 0;
      removed[k] = s == Spur::kRemoved;
    }
    const bool first = removed[0] || removed[1], second = removed[2] || removed[3];
    // With both edges cut, one removed piece from each is needed to finish: losing only e1' still
    // leads to the split. With a single cut edge, losing either of its pieces is enough.
    const bool bothCut = pieces[0] >= 0 && pieces[2] >= 0;
    if (bothCut ? (first && second) : (first || second)) return 0;
  }
  return JkVtxSpltLp(tt, loop, v, tol, mode, 1, 0, loopA, loopB, status);
}
