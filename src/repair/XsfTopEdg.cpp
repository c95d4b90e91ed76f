// The third phase of the shell-extension topology fix: the edges two faces
// share brought to the vertices phase 2 made (split where a vertex lies on
// them, a new edge where a face grew past one, the curve rebuilt where both
// faces moved), then every changed record's curves written to the table.
#include "repair/XsfTopEdg.h"

#include <cmath>
#include <utility>

#include "core/JkGlobals.h"
#include "core/JkStr.h"
#include "edit/EdgSplit.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/EntMkGeom.h"
#include "edit/LoopLinks.h"
#include "edit/VtxAdj.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomProject.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "query/GeomAssign.h"
#include "query/EdgGeomUtil.h"
#include "query/GeomLoad.h"
#include "query/VtxGtShape.h"
#include "repair/ShlExtnd.h"
#include "table/TopoErr.h"

namespace {

using R = JsXsfEdgRec;

// Brings edges and loops into line with the new vertices held in the records. XsfTopEdgFix looks
// for a second record with the same edge id: a lone record goes to XsfProc1AtEdg, a pair to
// XsfProc2AtEdg, and both cut with the two split helpers. Finished records have fMod cleared,
// which keeps them out of the last pass that rebuilds and stores curves. Vertex pairs are given in
// edge order, while uv curves may run against the edge, so edgDir decides which curve end is
// meant. Table changes made before a failure are not undone here.
constexpr double kPieceMin = 1e-9;  // a cut-off piece shorter than this in parameter makes no edge
constexpr int kVerTol4 = 1170;      // below: the on-edge test of one face at four times the point tolerance
constexpr int kVerTol1 = 2300;      // from here: at the point tolerance (between: twice)

using tq::OwnedCrv;
using tq::OwnedSrf;

void Trace(const char* text) {
  if (JgXsfDbgTrace) JkPrintf("%s", text);
}

// The surface of the face of rec's loop.
int RecSrf(JsApplTopTable* tt, const R& rec, OwnedSrf* srf) {
  JsLoop* lp = nullptr;
  if (rec.lp < 0 || rec.lp >= JkTtCount(tt->tbl_loop) || JkTtGetPtr(tt->tbl_loop, rec.lp, &lp) != 0 || !lp)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "XsfTopEdgFix: loop");
  // face_indx holds the shell in a and the face in b; the call takes the face first.
  if (int st = JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, &srf->p)) return st;
  return srf->p ? 0 : TopoErrLog(TOPO_ERR_GEOM, "XsfTopEdgFix: surface");
}

int VtxPnt(JsApplTopTable* tt, int v, JsPoint* p) {
  JsVertex* vx = nullptr;
  if (v < 0 || v >= JkTtCount(tt->tbl_vrtx) || JkTtGetPtr(tt->tbl_vrtx, v, &vx) != 0 || !vx)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "XsfTopEdgFix: vertex");
  *p = vx->pnt;
  return 0;
}

// Null stands for an index out of range as well as for a failed read, so callers need a single
// test. The result points at the table's own record, and writing through it changes the table.
JsEdge* EdgeRec(JsApplTopTable* tt, int edge) {
  JsEdge* e = nullptr;
  if (edge < 0 || edge >= JkTtCount(tt->tbl_edge) || JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return nullptr;
  return e;
}

JsPreEdge* PEdgRec(JsApplTopTable* tt, int loop, int pe) {
  JsLoop* lp = nullptr;
  if (loop < 0 || loop >= JkTtCount(tt->tbl_loop) || JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || !lp) return nullptr;
  JsPreEdge* p = nullptr;
  if (pe < 0 || pe >= JkTtCount(lp->list_uvcv) || JkTtGetPtr(lp->list_uvcv, pe, &p) != 0) return nullptr;
  return p;
}

// The distance from p to the uv curve as a curve on srf, with its parameter.
int DistToUv(const JsPoint& p, const JsNurbCurv* uv, const JsNurbSurf* srf, double* t, double* d) {
  // The entity only borrows the curve and surface. Its kind makes the distance one in space,
  // measured to the curve's image on srf, so it can be compared with a point tolerance.
  JsGeomEnt ent{};
  ent.kind = JK_ENT_UVCURVE;
  ent.crv = const_cast<JsNurbCurv*>(uv);
  ent.srf = const_cast<JsNurbSurf*>(srf);
  ent.id = ent.id2 = -1;
  JsPoint foot{};
  return DistPntCrv(&p, &ent, t, &foot, d);
}

// Stores a copy of geom as the entity's geometry (the table takes the copy's
// arrays or copies it again; the caller's curve stays its own).
int StoreCopy(JsApplTopTable* tt, int kind, const JsXRef2& ref, const JsNurbCurv* geom) {
  OwnedCrv c;
  if (!(c.p = JkCrvCpy(geom))) return TopoErrLog(TOPO_ERR_NO_MEMORY, "XsfTopEdgFix: curve copy");
  void* owner = nullptr;
  return JkTopTabSetGeom(tt, kind, &ref, &owner, c.p);
}

// The pre-edge of edge's references that lies in loop, -1 none.
int PEdgInLoop(JsApplTopTable* tt, int edge, int loop) {
  JsEdge* e = EdgeRec(tt, edge);
  if (!e) return -1;
  for (int k = 0; k < JkTtCount(e->list_img); ++k) {
    JsXRef2* ref = nullptr;
    // The first reference into the loop wins, so an edge used twice by one loop gives the pre-edge
    // listed first.
    if (JkTtGetPtr(e->list_img, k, &ref) == 0 && ref && ref->a == loop) return ref->b;
  }
  return -1;
}

// The on-edge tolerance of a shared edge with a record on one face.
double OneFaceTol() {
  // With a point tolerance of 0.001 this gives 0.004 below version 1170, 0.002 from 1170 to 2299
  // and 0.001 from 2300.
  if (JgFtrVersion < kVerTol4) return 4.0 * JgTolPoint;
  if (JgFtrVersion < kVerTol1) return 2.0 * JgTolPoint;
  return JgTolPoint;
}

}  // namespace

int XsfEdgCrvBuild(JsApplTopTable* tt, int shell, JsXsfEdgRec* rec) {
  const char* op = "XsfEdgCrvBuild";
  try {
    (void)shell;
    if (!tt || !rec) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    // The old 3D curve goes first, so after any later failure the record holds null and not a
    // curve that no longer fits its uv curve.
    JkCrvFree(&rec->Cv3D);
    if (!rec->UvCv) return TopoErrLog(TOPO_ERR_GEOM, "XsfEdgCrvBuild: no uv curve");
    OwnedSrf srf;
    if (int st = RecSrf(tt, *rec, &srf)) return st;
    OwnedCrv c;
    if (int st = JkCrvUVtoNrb(srf.p, rec->UvCv, JgTolPoint, &c.p)) return st;
    if (!c.p) return TopoErrLog(TOPO_ERR_GEOM, op);
    // The edge runs along the pre-edge's curve, or against it.
    if (rec->edgDir < 0) {
      if (int st = JkCrvRvrsDir(c.p)) return st;
    }
    // Ownership passes to the record; clearing the holder keeps its destructor from freeing the
    // curve.
    rec->Cv3D = c.p;
    c.p = nullptr;
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

// Splits the edge at the inner vertex of pair, which names the ends of the piece to give up, and
// reports the remaining edge in edgeOut. With a valid loop it also takes the given-up piece out of
// that loop; other loops keep it.
int XsfEdgSplitAtVtx(JsApplTopTable* tt, int edge, const int pair[2], int loop, int* edgeOut) {
  const char* op = "XsfEdgSplitAtVtx";
  try {
    if (!tt || !pair || !edgeOut) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    *edgeOut = edge;
    JsEdge* e = EdgeRec(tt, edge);
    if (!e) return TopoErrLog(TOPO_ERR_BAD_ARG, "XsfEdgSplitAtVtx: edge");
    int v = -1;
    // One vertex of the pair must be the edge's own end in the same position; the other is the
    // split vertex. For an edge 5 to 9, pair {5, 7} splits at 7 and gives up 5 to 7, while {7, 9}
    // gives up 7 to 9.
    if (pair[0] == e->vertices[0])
      v = pair[1];
    else if (pair[1] == e->vertices[1])
      v = pair[0];
    else
      return TopoErrLog(TOPO_ERR_BAD_ARG, "XsfEdgSplitAtVtx: the pair names neither end");
    int newEdge = -1;
    if (int st = JkEdgSpltAtVtx(JgTolPoint, tt, edge, v, 0, &newEdge)) return st;
    // The vertex at an end (within the tolerance, not inside the edge): no
    // piece lies between, nothing to split or take out.
    if (newEdge < 0) return 0;
    e = EdgeRec(tt, edge);
    // Either half may have kept the old index, so the vertices are compared, in both orders, to
    // tell which one is the given-up piece.
    const bool between = (e->vertices[0] == pair[0] && e->vertices[1] == pair[1]) ||
                         (e->vertices[0] == pair[1] && e->vertices[1] == pair[0]);
    *edgeOut = between ? newEdge : edge;
    if (loop < 0) return 0;
    const int piece = between ? edge : newEdge;
    const int pe = PEdgInLoop(tt, piece, loop);
    if (pe < 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "XsfEdgSplitAtVtx: no pre-edge in the loop");
    int prev = -1;
    // The links run forward only, so the predecessor has to be found while the piece is still in
    // the chain. It is then linked past the piece before the pre-edge is deleted.
    if (int st = JkPEdgGetPrv(tt, pe, loop, &prev)) return st;
    JsPreEdge* p = PEdgRec(tt, loop, pe);
    JsPreEdge* q = PEdgRec(tt, loop, prev);
    if (!p || !q) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    q->next = p->next;
    JkTtTouch(q);
    p->next = -1;
    const JsXRef2 ref{loop, pe};
    return JkPEdgDel(tt, &ref, nullptr);
  } catch (...) {
    return TopoErrCaught(op);
  }
}

// Cuts the piece between the pair's vertices off the record's uv curve and gives it an edge and a
// pre-edge of its own, linked next to the record's pre-edge. The record keeps the rest of the
// curve.
int XsfSplitPEAtVtx(JsApplTopTable* tt, const int pair[2], int shell, JsXsfEdgRec* rec) {
  const char* op = "XsfSplitPEAtVtx";
  try {
    if (!tt || !pair || !rec || !rec->UvCv) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    bool atStart = false;
    int v = -1;
    // The pair follows the edge's direction. If its first vertex is the record's new start, the
    // cut lies at the second; if its second is the new end, the cut lies at the first.
    if (pair[0] == rec->vtxNew[0]) {
      atStart = true;
      v = pair[1];
    } else if (pair[1] == rec->vtxNew[1]) {
      v = pair[0];
    } else {
      return TopoErrLog(TOPO_ERR_BAD_ARG, "XsfSplitPEAtVtx: the pair names neither new vertex");
    }
    // The record's ends are taken along the edge; its curve runs against the
    // edge when edgDir is negative, so the cut lies at the curve's other end.
    const bool curveStart = rec->edgDir < 0 ? !atStart : atStart;
    OwnedSrf srf;
    if (int st = RecSrf(tt, *rec, &srf)) return st;
    JsPoint p{};
    if (int st = VtxPnt(tt, v, &p)) return st;
    double t = 0.0, d = 0.0;
    if (int st = DistToUv(p, rec->UvCv, srf.p, &t, &d)) return st;
    JsNurbCurv* c = rec->UvCv;
    // For a curve over 0 to 10 cut at t = 3, a piece at the curve's start takes [0, 3] and the
    // record keeps [3, 10]; a piece at its end takes [3, 10] and the record keeps [0, 3].
    const double a = curveStart ? c->kv.t0 : t, b = curveStart ? t : c->kv.t1;
    if (b - a < kPieceMin) return 0;
    R piece = *rec;
    piece.vtxNew[0] = pair[0];
    piece.vtxNew[1] = pair[1];
    // The copied pointers still belong to rec. They must be cleared before XsfEdgCrvBuild, which
    // frees the Cv3D it is given.
    piece.Cv3D = nullptr;
    piece.UvCv = nullptr;
    OwnedCrv uv;
    if (int st = ExtractSubCurve(c, a, b, &uv.p)) return st;
    piece.UvCv = uv.p;
    if (int st = XsfEdgCrvBuild(tt, shell, &piece)) return st;
    OwnedCrv c3;
    // The piece is a plain struct that frees nothing, so its 3D curve gets an owner here; its uv
    // curve stays owned by uv.
    c3.p = piece.Cv3D;
    int shape = -1;
    if (int st = JkVtxGtShape(tt, v, &shape)) return st;
    int edge = -1;
    if (int st = JkEdgMk(tt, c3.p, JgTolPoint, shape, &edge)) return st;
    int pe = -1;
    if (int st = JkPEdgMk(tt, rec->lp, uv.p, edge, &pe)) return st;
    // The record keeps the rest, by its range alone.
    if (curveStart)
      c->kv.t0 = t;
    else
      c->kv.t1 = t;
    JsPreEdge* np = PEdgRec(tt, rec->lp, pe);
    JsPreEdge* rp = PEdgRec(tt, rec->lp, rec->pe);
    if (!np || !rp) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    np->edge_dir = rec->edgDir;
    np->loop_dir = rec->lpDir;
    // The loop walks the uv curve forward when lpDir is positive, so a piece at the curve's start
    // comes first. When lpDir is negative it walks backward, and a piece at the curve's end comes
    // first. With lpDir 0 the piece is put before in both cases.
    const bool before = (rec->lpDir <= 0 && !curveStart) || (rec->lpDir >= 0 && curveStart);
    if (before) {
      int prev = -1;
      if (int st = JkPEdgGetPrv(tt, rec->pe, rec->lp, &prev)) return st;
      JsPreEdge* q = PEdgRec(tt, rec->lp, prev);
      np = PEdgRec(tt, rec->lp, pe);
      if (!q || !np) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
      q->next = pe;
      np->next = rec->pe;
      JkTtTouch(q);
    } else {
      // The successor must be copied before rp->next is overwritten, or the rest of the loop would
      // be lost.
      np->next = rp->next;
      rp->next = pe;
      JkTtTouch(rp);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

// Handles an edge that only one record names. At each end with a new vertex, a vertex lying on the
// edge means the edge is split there and the loop drops the outer piece; a vertex off the edge
// means the face's curve reaches beyond it, and that stretch gets an edge of its own.
int XsfProc1AtEdg(JsApplTopTable* tt, int shell, JsXsfEdgRec* rec) {
  const char* op = "XsfProc1AtEdg";
  try {
    if (!tt || !rec) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    const double tol = OneFaceTol();
    OwnedCrv edgeCrv;
    for (int k = 0; k < 2; ++k) {
      if (rec->vtxNew[k] == rec->vtxIds[k] || rec->vtxNew[k] < 0) continue;
      // The curve is loaded once, before any split, so the second end is still measured against
      // the whole edge after the first end has been cut.
      if (!edgeCrv.p) {
        if (int st = JkEdgGetCrv(tt, rec->id, &edgeCrv.p)) return st;
      }
      JsPoint p{};
      if (int st = VtxPnt(tt, rec->vtxNew[k], &p)) return st;
      double t = 0.0, d = 0.0;
      JsPoint foot{};
      if (int st = DistPntCrv(&p, edgeCrv.p, &t, &foot, &d)) return st;
      if (d < tol) {
        // For an edge 5 to 9 with new start 7 the pair is {5, 7}, and the record goes on with 7 to
        // 9.
        const int pair[2] = {k == 0 ? rec->vtxIds[0] : rec->vtxNew[1], k == 0 ? rec->vtxNew[0] : rec->vtxIds[1]};
        int out = rec->id;
        if (int st = XsfEdgSplitAtVtx(tt, rec->id, pair, rec->lp, &out)) return st;
        // The remaining piece may have a new edge index. The record must follow it, with the
        // pre-edge looked up again, before the other end is handled.
        if (out != rec->id) {
          rec->id = out;
          rec->pe = PEdgInLoop(tt, out, rec->lp);
        }
      } else {
        // The order is reversed here because the new vertex is the outer one: new start 12 before
        // old start 5 gives {12, 5}, whose first vertex is the vtxNew[0] that XsfSplitPEAtVtx
        // checks for.
        const int pair[2] = {k == 0 ? rec->vtxNew[0] : rec->vtxIds[1], k == 0 ? rec->vtxIds[0] : rec->vtxNew[1]};
        if (int st = XsfSplitPEAtVtx(tt, pair, shell, rec)) return st;
      }
    }
    rec->fMod = 0;
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

// Handles an edge with a record on both faces. The two curves are cut back to a common stretch,
// which stays the shared edge, and what either has beyond it becomes a separate edge on that face
// alone.
int XsfProc2AtEdg(JsApplTopTable* tt, int shell, JsXsfEdgRec* recA, JsXsfEdgRec* recB) {
  const char* op = "XsfProc2AtEdg";
  try {
    if (!tt || !recA || !recB || !recA->UvCv || !recB->UvCv) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    const double tol = JgFtrVersion < kVerTol1 ? 4.0 * JgTolPoint : JgTolPoint;
    OwnedSrf srfA;
    if (int st = RecSrf(tt, *recA, &srfA)) return st;
    int v[2] = {recA->vtxNew[0], recA->vtxNew[1]};
    for (int k = 0; k < 2; ++k) {
      if (recB->vtxNew[k] == v[k] || recB->vtxNew[k] < 0) continue;
      JsPoint p{};
      if (int st = VtxPnt(tt, recB->vtxNew[k], &p)) return st;
      double t = 0.0, d = 0.0;
      if (int st = DistToUv(p, recA->UvCv, srfA.p, &t, &d)) return st;
      // B's vertex on A's curve means B ends within A's stretch, so B's vertex bounds the common
      // part; otherwise A's vertex stays. If A starts at 12 and B at 15, and 15 lies on A's curve,
      // v[0] is 15 and A's stretch from 12 to 15 is cut off below.
      if (d < tol) v[k] = recB->vtxNew[k];
    }
    for (JsXsfEdgRec* r : {recA, recB}) {
      if (r->vtxNew[0] != v[0]) {
        const int pair[2] = {r->vtxNew[0], v[0]};
        if (int st = XsfSplitPEAtVtx(tt, pair, shell, r)) return st;
      }
      if (r->vtxNew[1] != v[1]) {
        const int pair[2] = {v[1], r->vtxNew[1]};
        if (int st = XsfSplitPEAtVtx(tt, pair, shell, r)) return st;
      }
    }
    // Stored only after the cuts, since these shorten the range of the records' uv curves.
    for (JsXsfEdgRec* r : {recA, recB}) {
      if (int st = StoreCopy(tt, JK_SETGEOM_PREEDGE, JsXRef2{r->lp, r->pe}, r->UvCv)) return st;
    }
    JsEdge* e = EdgeRec(tt, recA->id);
    if (!e) return TopoErrLog(TOPO_ERR_BAD_ARG, "XsfProc2AtEdg: edge");
    e->vertices[0] = v[0];
    e->vertices[1] = v[1];
    JkTtTouch(e);
    // The edge's curve from A's uv curve, along the edge.
    if (int st = XsfEdgCrvBuild(tt, shell, recA)) return st;
    if (int st = StoreCopy(tt, JK_SETGEOM_EDGE, JsXRef2{shell, recA->id}, recA->Cv3D)) return st;
    JkCrvFree(&recA->Cv3D);
    // The edge now names the vertices in v, so each replaced end is released from its old vertex
    // and entered at the new one. An unchanged end is skipped and keeps its reference.
    for (int k = 0; k < 2; ++k) {
      if (v[k] == recA->vtxIds[k]) continue;
      if (int st = JkVtxDrefEdg(tt, recA->vtxIds[k], recA->id, 1)) return st;
      if (int st = JkVtxAddEdg(tt, v[k], recA->id)) return st;
    }
    recA->fMod = recB->fMod = 0;
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int XsfTopEdgFix(JsApplTopTable* tt, int shell, int count, JsXsfEdgRec* recs) {
  const char* op = "XsfTopEdgFix";
  try {
    if (!tt || count < 0 || (count > 0 && !recs)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    for (int i = 0; i < count; ++i) {
      if (recs[i].fOpen != 0) continue;
      int other = -1;
      for (int j = 0; j < count && other < 0; ++j) {
        // Of a pair at positions 2 and 6, the work is done at i = 2, where other is 6; at i = 6
        // the partner found is 2, which is not greater, so the pair is not processed twice.
        if (j != i && recs[j].id == recs[i].id) other = j;
      }
      if (other < 0) {
        if (int st = XsfProc1AtEdg(tt, shell, &recs[i])) {
          Trace("\n*** ERR: returned from XsfProc1AtEdg.\n");
          return st;
        }
      } else if (other > i) {
        if (int st = XsfProc2AtEdg(tt, shell, &recs[i], &recs[other])) {
          Trace("\n*** ERR: returned from XsfProc2AtEdg.\n");
          return st;
        }
      }
    }
    for (int i = 0; i < count; ++i) {
      JsXsfEdgRec& r = recs[i];
      // Records finished above have fMod 0 and are passed over. An open edge was skipped there, so
      // if it was modified its curves are written here.
      if (!r.fMod) continue;
      if (int st = XsfEdgCrvBuild(tt, shell, &r)) return st;
      if (r.Cv3D) {
        if (int st = StoreCopy(tt, JK_SETGEOM_EDGE, JsXRef2{shell, r.id}, r.Cv3D)) return st;
      }
      if (r.UvCv) {
        if (int st = StoreCopy(tt, JK_SETGEOM_PREEDGE, JsXRef2{r.lp, r.pe}, r.UvCv)) return st;
      }
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
