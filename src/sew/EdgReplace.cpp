// Edge replacement with half-edge data: the records of both sides are filled
// first (the neighbours made private), then one new edge on the caller's
// curve takes the place of both old edges, and the neighbours and the old
// end vertices are re-ended onto its vertices.
#include "sew/EdgReplace.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/JkList.h"
#include "edit/EdgPEdgRef.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/EntMkGeom.h"
#include "edit/LoopLinks.h"
#include "edit/PrfToLoop.h"
#include "edit/VtxAdj.h"
#include "edit/VtxMerge.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "query/LocGeomCnt.h"
#include "query/PEdgCrv.h"
#include "query/VtxGtShape.h"
#include "sew/CoinEdgMerge2.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

// The most pre-images a neighbour's edge may have to be made private.
constexpr int kMaxPrivateUses = 6;

// lpOut is written only when both reads succeed and may be null for callers that need just the
// pre-edge. The pointers lead into the table's own records, so writes through them change the
// table and nothing is to be freed.
int PreEdgeAt(JsApplTopTable* tt, int loop, int pe, JsLoop** lpOut, JsPreEdge** peOut) {
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, pe, peOut)) return st;
  if (lpOut) *lpOut = lp;
  return 0;
}

// The pre-images of an edge.
int ImagesOf(JsApplTopTable* tt, int edge, std::vector<JsXRef2>* out) {
  // The list is copied out, so PEdgEdgMkPrivate can go through the uses while it moves them off
  // the same edge.
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  out->assign(static_cast<size_t>(JkTtCount(e->list_img)), JsXRef2{});
  for (size_t k = 0; k < out->size(); ++k)
    if (int st = JkListGet(e->list_img, static_cast<int>(k), &(*out)[k])) return st;
  return 0;
}

// Takes the indices first and the curve copies last, so a return before the curves leaves nothing
// to free. On success the caller owns both curves and releases them with YeFreeHalfEdg.
int HalfEdgFill(JsApplTopTable* tt, int loop, int pe, JsHalfEdg* he) {
  *he = JsHalfEdg{};
  he->loop = loop;
  he->pe = pe;
  he->edge = he->vtx0 = he->vtx1 = -1;
  JsLoop* lp = nullptr;
  JsPreEdge* rec = nullptr;
  if (int st = PreEdgeAt(tt, loop, pe, &lp, &rec)) return st;
  he->shell = lp->face_indx.a;
  he->face = lp->face_indx.b;
  if (int st = JkPEdgGetEdg(tt, pe, loop, &he->edge)) return st;
  int v[2] = {-1, -1};
  if (int st = JkEdgGetVtxs(tt, he->edge, v)) return st;
  he->vtx0 = v[0];
  he->vtx1 = v[1];
  int st = JkEdgGetCrv(tt, he->edge, &he->crv);
  if (st == 0) st = JkPEdgGetCrv2d(tt, pe, loop, &he->uvcrv);
  // One curve may already have been fetched when the other fails. Freeing zeroes the whole record,
  // indices included.
  if (st != 0) YeFreeHalfEdg(he);
  return st;
}

// Gives every other use of the pre-edge's edge an edge of its own on a copy
// of its curve; the edge and the new edges are listed in list.
int PEdgEdgMkPrivate(JsApplTopTable* tt, int loop, int pe, JsListObj* list) {
  // The use {loop, pe} keeps the old edge and its index; the other uses move away. An edge with
  // three uses thus ends as three edges, and list gains three entries: the old edge and two new
  // ones.
  JsPreEdge* rec = nullptr;
  if (int st = PreEdgeAt(tt, loop, pe, nullptr, &rec)) return st;
  const int edge = rec->edg_indx;
  std::vector<JsXRef2> imgs;
  if (int st = ImagesOf(tt, edge, &imgs)) return st;
  if (static_cast<int>(imgs.size()) > kMaxPrivateUses) return TopoErrLog(TOPO_ERR_BAD_ARG, "PEdgEdgMkPrivate");
  std::vector<JsXRef2> others;
  for (const JsXRef2& r : imgs)
    if (r != JsXRef2{loop, pe}) others.push_back(r);
  // With no other use the list gets no entry, and an empty list is what makes Replace skip the
  // merge at its end.
  if (others.empty()) return 0;
  int v[2] = {-1, -1};
  if (int st = JkEdgGetVtxs(tt, edge, v)) return st;
  int shape = -1;
  if (int st = JkVtxGtShape(tt, v[1], &shape)) return st;
  // The old edge goes in ahead of its copies, so that the later merge has all the candidates for
  // rejoining in one list.
  const int32_t e32 = edge;
  if (int st = JkListSet(list, list->count, &e32)) return st;
  for (const JsXRef2& q : others) {
    JsNurbCurv* crv = nullptr;
    if (int st = JkEdgGetCrv(tt, edge, &crv)) return st;
    int ne = -1;
    int st = JkEdgMk(tt, crv, JgTolPoint, shape, &ne);
    // The fetched curve is ours and is freed whether or not the edge was made, before the status
    // is looked at.
    JkCrvFree(&crv);
    if (st == 0) st = JkEdgeDrefPedg(tt, &q, edge, 0);
    if (st == 0) st = JkEdgAddPEdgRf(tt, ne, &q);
    const int32_t n32 = ne;
    if (st == 0) st = JkListSet(list, list->count, &n32);
    JsPreEdge* qr = nullptr;
    if (st == 0) st = PreEdgeAt(tt, q.a, q.b, nullptr, &qr);
    if (st != 0) return st;
    // The pre-edge names its new edge only after both edges' image lists have been changed. The
    // two direction calls below come after this, so they find the pre-edge on its new edge.
    qr->edg_indx = ne;
    JkTtTouch(qr);
    if ((st = JkPEdgSetEdgDir(tt, q.b, q.a)) != 0) return st;
    if ((st = JkPEdgSetLoopDir(tt, q.b, q.a)) != 0) return st;
  }
  return 0;
}

// The first derivative of the curve at the middle of its interval.
int MidDeriv(const JsNurbCurv* crv, JsPoint* d) {
  JsEvalCurv ev{};
  if (int st = JkCrvEvalGeom(crv, 0.5 * (crv->kv.t0 + crv->kv.t1), 1, 0, &ev)) return st;
  *d = ev.deriv[0];
  return 0;
}

// Refusals of JkGetEdgRplcDat, before anything changes: the primary use, the
// neighbours' uses, and the count of the neighbours' edges.
int CheckSide(JsApplTopTable* tt, int edge, JsXRef2* use, int* prev, int* next) {
  // Each use is {loop, pre-edge}, while the pre-edge queries take the pre-edge first and then the
  // loop. Keep that order in mind when adding calls here.
  const char* op = "JkGetEdgRplcDat";
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (JkTtCount(e->list_img) != 1 || e->vertices[0] < 0 || e->vertices[1] < 0) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (int st = JkListGet(e->list_img, 0, use)) return st;
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (int st = PreEdgeAt(tt, use->a, use->b, &lp, &pe)) return st;
  // Deleted pre-edges stay in the list, so its count is no measure of the loop. A list of four
  // with two deleted has two live ones and is refused.
  int live = 0;
  for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) {
    JsPreEdge* x = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, k, &x)) return st;
    if (x->mod != JK_TT_DELETED) ++live;
  }
  if (live < 3) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (JkPEdgGetPrv(tt, use->b, use->a, prev) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (JkPEdgGetNxt(tt, use->b, use->a, next) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  // Both neighbours are tested before either is made private. A refusal for the second would
  // otherwise come after the first one's uses had been moved.
  for (int n : {*prev, *next}) {
    JsPreEdge* x = nullptr;
    if (int st = PreEdgeAt(tt, use->a, n, nullptr, &x)) return st;
    std::vector<JsXRef2> imgs;
    if (int st = ImagesOf(tt, x->edg_indx, &imgs)) return st;
    if (static_cast<int>(imgs.size()) > kMaxPrivateUses) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  }
  return 0;
}

// The order matters: check, read the primary use, make both neighbours private, and only then read
// the neighbours. If both are uses of one edge, making prev private moves next onto a new edge,
// and a half-edge read earlier would still name the old one.
int FillRplcDat(JsApplTopTable* tt, int edge, const JsNurbCurv* crv, JsEdgRplcDat* rec) {
  JsXRef2 use{};
  int prev = -1, next = -1;
  if (int st = CheckSide(tt, edge, &use, &prev, &next)) return st;
  if (int st = HalfEdgFill(tt, use.a, use.b, &rec->primary)) return st;
  if (int st = ttutil::IntListMk(8, 8, &rec->edges)) return st;
  if (int st = PEdgEdgMkPrivate(tt, use.a, prev, rec->edges)) return st;
  if (int st = PEdgEdgMkPrivate(tt, use.a, next, rec->edges)) return st;
  if (int st = HalfEdgFill(tt, use.a, prev, &rec->adj0.he)) return st;
  if (int st = HalfEdgFill(tt, use.a, next, &rec->adj1.he)) return st;
  JsPoint a{}, b{};
  if (int st = MidDeriv(crv, &a)) return st;
  if (int st = MidDeriv(rec->primary.crv, &b)) return st;
  // Only the sign counts, so the derivatives need no scaling. With (2,0,0) against (-1,0,0) the
  // product is -2, dir becomes -1 and the neighbours swap. A product of exactly 0 also counts as
  // against.
  const double dot = a.x * b.x + a.y * b.y + a.z * b.z;
  rec->dir = dot > 0 ? 1 : -1;
  if (rec->dir < 0) std::swap(rec->adj0, rec->adj1);
  return 0;
}

// The replaced edge's vertex at end k of the replacement curve.
int OldVtx(const JsEdgRplcDat& r, int k) {
  // With dir 1, end 0 gives vtx0 and end 1 gives vtx1; with dir -1, end 0 gives vtx1 and end 1
  // gives vtx0.
  const bool first = (r.dir == 1) == (k == 0);
  return first ? r.primary.vtx0 : r.primary.vtx1;
}

// Returns a reference, since the meeting parameter and the uv point are written into the record
// through it. End k is an end of the replacement curve, the same numbering as in OldVtx.
JsAdjHalfEdg& Adj(JsEdgRplcDat& r, int k) { return k == 0 ? r.adj0 : r.adj1; }

int VtxPoint(JsApplTopTable* tt, int vtx, JsPoint* p) {
  JsVertex* v = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_vrtx, vtx, &v)) return st;
  *p = v->pnt;
  return 0;
}

// Where the neighbours of one side meet the replacement curve, on it.
int EdgRplcMeetParams(JsNurbCurv* crv, JsEdgRplcDat& r) {
  for (int k = 0; k < 2; ++k) {
    JsAdjHalfEdg& a = Adj(r, k);
    const int o = OldVtx(r, k);
    // Both searches start from the ends that face each other: the replacement curve's end k and
    // the neighbour's end at the old vertex.
    const double tc = k == 0 ? crv->kv.t0 : crv->kv.t1;
    const double ta = a.he.vtx0 == o ? a.he.crv->kv.t0 : a.he.crv->kv.t1;
    // The call gets copies, so whatever it does to its curves, the caller's curve and the record's
    // curve keep their shape and interval.
    JsNurbCurv* c1 = JkCrvCpy(crv);
    JsNurbCurv* c2 = JkCrvCpy(a.he.crv);
    double m1 = tc, m2 = ta;
    int st = c1 && c2 ? JkCrvExtndTrim(c1, tc, c2, ta, 6, 0, 10 * JgTolPoint, &m1, &m2) : 1;
    JkCrvFree(&c1);
    JkCrvFree(&c2);
    if (st != 0) return st;
    // The result is held to the curve's interval, so the new edge can shorten the curve but not
    // lengthen it. On [0, 1] a meeting at 1.2 becomes 1 and one at -0.1 becomes 0.
    a.t = std::min(std::max(m1, crv->kv.t0), crv->kv.t1);
  }
  return 0;
}

// Re-ends the use's edge at its end at oldV onto newV: the 3D curve to p,
// the uv curve to uv (its other end when the pre-edge runs against the
// edge), the vertex lists and the records; the loop's box grows by the new
// uv curve.
int ReEndUse(JsApplTopTable* tt, const JsHalfEdg& he, int oldV, int newV, const JsPoint& p, const JsPoint2& uv) {
  // The end is 1 whenever vtx0 is not oldV, without a look at vtx1, so the caller must pass a
  // vertex the edge really ends at.
  const int end = he.vtx0 != oldV ? 1 : 0;
  JsPreEdge* pe = nullptr;
  if (int st = PreEdgeAt(tt, he.loop, he.pe, nullptr, &pe)) return st;
  const int uvEnd = pe->edge_dir == -1 ? 1 - end : end;
  // The ends are moved on copies, and both must succeed before either curve is stored. A failure
  // there leaves the table's curves as they were.
  JsNurbCurv* c3 = JkCrvCpy(he.crv);
  JsNurbCurv* c2 = JkCrvCpy(he.uvcrv);
  // CrvEndToPnt takes a 3D point, so the uv point is passed with z = 0.
  const JsPoint q{uv.u, uv.v, 0};
  int st = c3 && c2 ? 0 : 1;
  if (st == 0) st = CrvEndToPnt(end, c3, &p);
  if (st == 0) st = CrvEndToPnt(uvEnd, c2, &q);
  if (st == 0) st = JkEdgSetCrv(tt, he.edge, c3);
  if (st == 0) st = JkPEdgSetCrv2d(tt, he.pe, he.loop, c2);
  if (st == 0) st = JkVtxDrefEdg(tt, oldV, he.edge, 1);
  if (st == 0) st = JkVtxAddEdg(tt, newV, he.edge);
  JsEdge* e = nullptr;
  JsLoop* lp = nullptr;
  // The records are looked up again after the edits above, so the writes below do not go through a
  // pointer taken before them.
  if (st == 0) st = JkTtGetPtr(tt->tbl_edge, he.edge, &e);
  if (st == 0) st = PreEdgeAt(tt, he.loop, he.pe, &lp, &pe);
  if (st == 0) {
    for (int k = 0; k < 2; ++k)
      if (e->vertices[k] == oldV) e->vertices[k] = newV;
    e->interval[0] = c3->kv.t0;
    e->interval[1] = c3->kv.t1;
    JkTtTouch(e);
    // The loop's box must hold every curve of the loop, at both ends.
    const double box[4] = {c2->box[0], c2->box[1], c2->box[2], c2->box[3]};
    bool grew = false;
    // The box holds low and high in pairs, at 0 and 1 for one parameter and 2 and 3 for the other.
    // It is only ever widened: a loop range of 0 to 5 and a curve range of -1 to 4 give -1 to 5.
    for (int k = 0; k < 4; k += 2) {
      if (box[k] < lp->box[k]) lp->box[k] = box[k], grew = true;
      if (box[k + 1] > lp->box[k + 1]) lp->box[k + 1] = box[k + 1], grew = true;
    }
    if (grew) JkTtTouch(lp);
    pe->interval[0] = c2->kv.t0;
    pe->interval[1] = c2->kv.t1;
    JkTtTouch(pe);
  }
  // Failures above pass through st instead of returning, so both copies are released on every path
  // that made them.
  JkCrvFree(&c3);
  JkCrvFree(&c2);
  return st;
}

// Needs a.uv and the new pre-edge in place, and must run before the old pre-edge is deleted,
// because it reads that record's next link.
int EdgRplcReEndAdj(JsApplTopTable* tt, int k, JsEdgRplcDat& r, int newPe, int newV) {
  JsAdjHalfEdg& a = Adj(r, k);
  JsPoint p{};
  if (int st = VtxPoint(tt, newV, &p)) return st;
  if (int st = ReEndUse(tt, a.he, OldVtx(r, k), newV, p, a.uv)) return st;
  JsLoop* lp = nullptr;
  JsPreEdge* adj = nullptr;
  JsPreEdge* old = nullptr;
  JsPreEdge* nw = nullptr;
  if (int st = PreEdgeAt(tt, a.he.loop, a.he.pe, &lp, &adj)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, r.primary.pe, &old)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, newPe, &nw)) return st;
  // The links decide which side the neighbour is on, not k, since the neighbours may have been
  // swapped. For 3, 4, 5 with 4 replaced by 9, the call for 3 sets 3 to 9, and the call for 5 sets
  // 9 to 5 and clears the link of 4.
  if (adj->next == r.primary.pe) {
    adj->next = newPe;
    JkTtTouch(adj);
  }
  if (old->next == a.he.pe) {
    old->next = -1;
    nw->next = a.he.pe;
    JkTtTouch(nw);
  }
  return 0;
}

// The old vertices of both sides at one end of the new edge.
int EdgRplcFixOldVtx(JsApplTopTable* tt, int v, int o0, int o1) {
  JsPoint p{};
  if (int st = VtxPoint(tt, v, &p)) return st;
  // Both sides ended at one vertex. It is left alone when already deleted, when it is the new
  // vertex itself, or when it lies farther off than JgTolPoint; none of these is an error.
  if (o0 == o1) {
    JsVertex* o = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_vrtx, o0, &o)) return st;
    if (o->mod == JK_TT_DELETED || o0 == v) return 0;
    if (!JkPnt3Same(&o->pnt, &p, JgTolPoint)) return 0;
    return JkVtxMerge(tt, v, o0);
  }
  // Each old vertex left with one edge of one use, the two uses neighbours
  // in one loop: both are re-ended onto v.
  JsXRef2 use[2];
  int edges[2];
  for (int i = 0; i < 2; ++i) {
    JsVertex* o = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_vrtx, i == 0 ? o0 : o1, &o)) return st;
    // A deleted vertex, or one with any other number of edges, means this case does not apply. The
    // returns of 0 in this part mean nothing to do, and nothing has been changed by then.
    if (o->mod == JK_TT_DELETED || JkTtCount(o->edges) != 1) return 0;
    if (int st = JkListGet(o->edges, 0, &edges[i])) return st;
    std::vector<JsXRef2> imgs;
    if (int st = ImagesOf(tt, edges[i], &imgs)) return st;
    if (imgs.size() != 1) return 0;
    use[i] = imgs[0];
  }
  if (use[0].a != use[1].a) return 0;
  JsLoop* lp = nullptr;
  JsPreEdge* p0 = nullptr;
  JsPreEdge* p1 = nullptr;
  if (int st = PreEdgeAt(tt, use[0].a, use[0].b, &lp, &p0)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, use[1].b, &p1)) return st;
  // The two uses may follow each other in either order, so both links are tried.
  if (p0->next != use[1].b && p1->next != use[0].b) return 0;
  // Zeroed, so that both can be released at the end even when the first fill fails and the second
  // is never tried.
  JsHalfEdg he[2] = {};
  int st = HalfEdgFill(tt, use[0].a, use[0].b, &he[0]);
  if (st == 0) st = HalfEdgFill(tt, use[1].a, use[1].b, &he[1]);
  JsNurbSurf* srf = nullptr;
  if (st == 0) st = JkFaceGetSrf(tt, he[0].face, he[0].shell, &srf);
  JsPoint2 uv{};
  JsPoint foot{};
  double d = 0;
  // The new vertex is projected onto the face's surface. Both edges are then ended at that foot
  // and both uv curves at its uv, so the two neighbours meet in one point in space and in the
  // parameters.
  if (st == 0) st = DistPntSrf(&p, srf, 0, &uv, &foot, &d);
  if (st == 0) st = ReEndUse(tt, he[0], o0, v, foot, uv);
  if (st == 0) st = ReEndUse(tt, he[1], o1, v, foot, uv);
  JkSrfFree(&srf);
  YeFreeHalfEdg(&he[0]);
  YeFreeHalfEdg(&he[1]);
  return st;
}

// Trims the curve, makes the vertices and the edge, then swaps the sides over one at a time; the
// old vertices and the private copies are dealt with last. It releases neither the records nor the
// curves, which stay the caller's on success and failure alike.
int Replace(int shape, JsApplTopTable* tt, JsNurbCurv* crv, JsNurbCurv* uv[2], JsEdgRplcDat rec[2], int* newEdge) {
  // Both sides are measured against the full curve. This must be finished before the next loop
  // cuts its interval, which is also the range the parameters are held to.
  for (int s = 0; s < 2; ++s)
    if (int st = EdgRplcMeetParams(crv, rec[s])) return st;
  int hv[2] = {-1, -1};
  for (int k = 0; k < 2; ++k) {
    // The two sides need one common end, so they meet halfway: parameters 0.1 and 0.3 give 0.2.
    const double t = 0.5 * (Adj(rec[0], k).t + Adj(rec[1], k).t);
    Adj(rec[0], k).t = Adj(rec[1], k).t = t;
    (k == 0 ? crv->kv.t0 : crv->kv.t1) = t;
    JsEvalCurv ev{};
    if (int st = JkCrvEvalGeom(crv, t, 0, 0, &ev)) return st;
    if (int st = JkVtxMkUnique(tt, &ev.pnt, shape, &hv[k])) return st;
  }
  int edge = -1;
  // Made only now, when both ends of crv have been cut to the vertices it is to join.
  if (int st = JkEdgMkUnique(tt, crv, shape, &hv[0], &hv[1], &edge)) return st;
  for (int s = 0; s < 2; ++s) {
    JsEdgRplcDat& r = rec[s];
    // The entity only borrows the caller's uv curve and surface. It points at the same curve that
    // is trimmed below, so the second end is sought on a curve already cut at its start.
    JsGeomEnt ent{};
    ent.kind = JK_ENT_UVCURVE;
    ent.crv = uv[s];
    ent.srf = r.srf;
    ent.id = ent.id2 = -1;
    for (int k = 0; k < 2; ++k) {
      JsPoint p{}, foot{};
      // The foot of vertex 0 becomes the uv curve's start and that of vertex 1 its end, so uv[s]
      // has to run the same way as crv.
      if (int st = VtxPoint(tt, hv[k], &p)) return st;
      double t = 0, d = 0;
      if (int st = DistPntCrv(&p, &ent, &t, &foot, &d)) return st;
      (k == 0 ? uv[s]->kv.t0 : uv[s]->kv.t1) = t;
      JsEvalCurv ev{};
      if (int st = JkCrvEvalGeom(uv[s], t, 0, 0, &ev)) return st;
      Adj(r, k).uv = {ev.pnt.x, ev.pnt.y};
    }
    const int loop = r.primary.loop;
    int npe = -1;
    if (int st = JkPEdgMk(tt, loop, uv[s], edge, &npe)) return st;
    // The new pre-edge is linked to both neighbours before the old one is deleted, while the old
    // link can still be read.
    for (int k = 0; k < 2; ++k)
      if (int st = EdgRplcReEndAdj(tt, k, r, npe, hv[k])) return st;
    const JsXRef2 old{loop, r.primary.pe};
    if (int st = JkPEdgDel(tt, &old, nullptr)) return st;
    if (int st = JkEdgeDel(tt, r.primary.edge)) return st;
    // The directions are set last, when the new pre-edge stands in the loop and the old one is
    // gone.
    if (int st = JkPEdgSetEdgDir(tt, npe, loop)) return st;
    if (int st = JkPEdgSetLoopDir(tt, npe, loop)) return st;
  }
  // Waits until both sides are done, because only then have the old vertices lost the replaced
  // edges and the re-ended neighbours. The old vertex numbers come from the records, as the edges
  // that held them are deleted.
  for (int k = 0; k < 2; ++k)
    if (int st = EdgRplcFixOldVtx(tt, hv[k], OldVtx(rec[0], k), OldVtx(rec[1], k))) return st;
  for (int s = 0; s < 2; ++s) {
    // Empty when neither neighbour shared its edge, so there is nothing to merge back.
    if (JkTtCount(rec[s].edges) == 0) continue;
    JsListObj* out = nullptr;
    int unmatched = 0;
    double dev = 0;
    JkCoinEdgMerge2(tt, rec[s].edges, JgTolPoint, 0, 0, 1, &out, &unmatched, &dev);  // its status is not an answer here
    JkListDel(&out);
  }
  *newEdge = edge;
  return 0;
}

void FreeCrv(JsNurbCurv** crv) {
  if (*crv) JkCrvFree(crv);
  *crv = nullptr;
}

}  // namespace

void YeFreeHalfEdg(JsHalfEdg* he) {
  if (!he) return;
  FreeCrv(&he->crv);
  FreeCrv(&he->uvcrv);
  *he = JsHalfEdg{};
}

int YeFreeEdgRplc(JsEdgRplcDat* rec) {
  if (!rec) return 0;
  YeFreeHalfEdg(&rec->primary);
  YeFreeHalfEdg(&rec->adj0.he);
  YeFreeHalfEdg(&rec->adj1.he);
  if (rec->srf) JkSrfFree(&rec->srf);
  // The status is kept before the record is zeroed, so it can still be returned afterwards.
  const int st = rec->edges ? JkListDel(&rec->edges) : 0;
  *rec = JsEdgRplcDat{};
  return st;
}

// The record is overwritten without being released, so one still holding curves must go through
// YeFreeEdgRplc first. For the same reason srf has to be set after this call, not before.
int JkGetEdgRplcDat(JsApplTopTable* tt, int edge, const JsNurbCurv* crv, JsEdgRplcDat* rec) {
  if (!tt || !crv || !rec) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkGetEdgRplcDat");
  *rec = JsEdgRplcDat{};
  try {
    rec->primary.edge = edge;
    const int st = FillRplcDat(tt, edge, crv, rec);
    if (st == 0) return 0;
    // Works on a half-filled record, since whatever was not reached is still zero.
    YeFreeEdgRplc(rec);
    return 1;
  } catch (...) {
    YeFreeEdgRplc(rec);
    return TopoErrCaught("JkGetEdgRplcDat");
  }
}

int JkEdgReplace(int shape, JsApplTopTable* tt, JsNurbCurv* crv, JsNurbCurv* uv[2], JsEdgRplcDat rec[2], int* newEdge) {
  if (newEdge) *newEdge = -1;
  const char* op = "JkEdgReplace";
  if (!tt || !crv || !uv || !uv[0] || !uv[1] || !rec || !newEdge || !rec[0].srf || !rec[1].srf || !rec[0].primary.crv ||
      !rec[1].primary.crv)
    return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    return Replace(shape, tt, crv, uv, rec, newEdge) == 0 ? 0 : 1;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
