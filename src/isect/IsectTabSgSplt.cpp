// The cut curves of one cut edge split at its classified rows: the kept
// intervals written as new cut edges and pre-images of the result table.
#include "isect/IsectTabSgSplt.h"

#include <cmath>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/EntMk.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomProject.h"
#include "geom/GeomSplit.h"
#include "isect/CutEdgOnEdg.h"
#include "isect/CutSplitGeom.h"
#include "isect/IntvLoc.h"
#include "isect/IsectTabOps.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

// Turns the classified interval location table of one cut edge into pieces in the result table.
// The table's 3D rows form a chain by next from row 0, the curve's start, to row 1, its end, and a
// row's loc speaks for the interval up to its successor. IsectTabSgSpltCrvs first completes the uv
// rows of kept intervals, then settles locs and copies the chain to the pre-image rows, and last
// walks the chain writing pieces. The order matters: the writing step reads uv, parameters and
// successors from the pre-image rows, which run parallel to the 3D rows by index.
bool InOrOn(int loc) { return loc == JK_LOC_IN || loc == JK_LOC_ON; }

// Takes the parameters in either order, so the piece always runs by rising parameter; a caller
// whose rows fall must exchange the ends itself. Gives 1 when the extraction reports success but
// no curve.
int SubInto(const JsNurbCurv& c, double t0, double t1, JsNurbCurv* into) {
  JsNurbCurv* piece = nullptr;
  if (int st = ExtractSubCurve(&c, std::min(t0, t1), std::max(t0, t1), &piece)) return st;
  if (!piece) return 1;
  *into = *piece;
  // Frees just the struct; the curve's contents now belong to *into.
  JkMemFree(&piece);
  return 0;
}

// The record at idx of result re-pointed from source pre-image src to dst.
int Repoint(JsShapeIsectTable* result, int idx, int src, int dst) {
  // A row without a record has nothing to re-point.
  if (idx < 0) return 0;
  JsCutUvIsect* r = nullptr;
  if (int st = JkTtGetPtr(result->list_isect, idx, &r)) return st;
  // A record can name a pre-image as its own or, when xref.a is -1, as the other party in xref.b.
  // One call changes one of the two, so a record naming src in both places needs a second call.
  if (r->preimg_indx == src) {
    r->preimg_indx = dst;
  } else if (r->xref.a == -1 && r->xref.b == src) {
    r->xref.b = dst;
  }
  return 0;
}

}  // namespace

// Starts from a guess by proportion, projects the 3D point onto the pre-image's curve near it,
// falls back to a search of the whole curve, and then takes uv from the curve or from a projection
// onto the surface. Rows that fail the test on match, loc and next keep the values they have.
int IsectTabSgRowUvFill(JsApplTopTable* tt, double tol, JsShapeIsectTable* source, JsIntvLocTab* table, int j, int m) {
  if (!tt || !source || !table) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabSgRowUvFill");
  JsIntvLocUvRow* ur = table->pre_img[j].rows;
  JsIntvLocUvRow& row = ur[m];
  if (row.pole || !(row.match != 0 || (row.loc == JK_LOC_UNKNOWN && row.next == -1))) return 0;
  JsCutPreImg* pre = nullptr;
  if (int st = JkTtGetPtr(source->list_preimg, table->pre_img[j].pre_img_indx, &pre)) return st;
  const JsIntvLocRow* rows = table->rows;
  const double d3 = rows[1].t - rows[0].t;
  // The row's share of the 3D parameter range carried over to the uv curve: 3D ends 0 and 10, row
  // at 4, uv ends 2 and 4 give 2 + 0.4 * 2 = 2.8. A zero 3D range gives the uv start.
  const double start = ur[0].t + (d3 != 0.0 ? (rows[m].t - rows[0].t) / d3 : 0.0) * (ur[1].t - ur[0].t);
  try {
    jkcut::SrfPtr srf = jkcut::FaceSrf(tt, pre->face);
    JsGeomEnt ent{};
    ent.kind = JK_ENT_UVCURVE;
    ent.crv = &pre->geom.crv;
    ent.srf = srf.get();
    ent.id = ent.id2 = -1;
    const JsPoint p = rows[m].pnt;
    double t = start;
    JsPoint foot{};
    const bool ok = JkPntProjCurv(&p, &ent, start, 3.0 * tol, &t, &foot) == 0;
    const double span = std::fabs(pre->geom.crv.kv.t1 - pre->geom.crv.kv.t0);
    // On a closed curve both ends are the same point, so the projection may land at the wrong one;
    // a jump of over 0.9 of the span goes back to the guess.
    if (ok && table->crv && table->crv->kv.closed && std::fabs(t - start) > 0.9 * span) t = start;
    const double dx = foot.x - p.x, dy = foot.y - p.y, dz = foot.z - p.z;
    // Squared distances: a foot more than 4 tol away counts as a miss, like a failed projection.
    if (!ok || dx * dx + dy * dy + dz * dz > 16.0 * tol * tol) {
      double d = 0.0;
      if (JkDistPntCrv(&p, &ent, 0, &t, &foot, &d) != 0) return 0;
    }
    row.t = t;
    JsEvalCurv ev{};
    if (int st = JkCrvEvalGeom(&pre->geom.crv, t, 0, 0, &ev)) return st;
    JsPoint2 uv{ev.pnt.x, ev.pnt.y};
    if (pre->geom.sub == 0) {
      const double ur2[2] = {srf->uk.t0, srf->uk.t1}, vr2[2] = {srf->vk.t0, srf->vk.t1};
      JsPoint2 out = uv;
      JsPoint f2{};
      const int st = JkSrfPrjPntGlbl(srf.get(), &p, &uv, ur2, vr2, 100, tol, 1e-12, 0, nullptr, 0, &out, &f2);
      // Stopping on the surface's boundary is an accepted result although its status is negative.
      if (st < 0 && st != JK_PRJ_ON_BOUND) return st;
      // Across a seam the projection may return the far side's parameter. With u from 0 to 6, a
      // curve at 5.9 and a result of 0.1 differ by more than 3, so u becomes 6, the domain end
      // nearest the curve.
      if (srf->uk.closed && std::fabs(out.u - uv.u) > 0.5 * (ur2[1] - ur2[0]))
        out.u = std::fabs(uv.u - ur2[0]) < std::fabs(uv.u - ur2[1]) ? ur2[0] : ur2[1];
      if (srf->vk.closed && std::fabs(out.v - uv.v) > 0.5 * (vr2[1] - vr2[0]))
        out.v = std::fabs(uv.v - vr2[0]) < std::fabs(uv.v - vr2[1]) ? vr2[0] : vr2[1];
      uv = out;
    }
    row.uv = {uv.u, uv.v, 0.0};
  } catch (...) {
    return TopoErrCaught("IsectTabSgRowUvFill");
  }
  return 0;
}

int IsectTabSgTinyAtVtx(JsApplTopTable* tt, JsShapeIsectTable* source, JsIntvLocTab* table, int a, int b, double tol,
                        int* skip) {
  if (!tt || !source || !table || !skip) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabSgTinyAtVtx");
  *skip = 0;
  const JsIntvLocRow& A = table->rows[a];
  const JsIntvLocRow& B = table->rows[b];
  if (!table->crv || jkcut::Dist(A.pnt, B.pnt) > 2.0 * tol) return 0;
  JsEvalCurv ev{};
  // Ends close together do not prove a short piece, as a loop also returns to its start. The speed
  // at the middle times the parameter step estimates the length: speed 2 over 0.02 is 0.04, too
  // long for tol 0.01.
  if (int st = JkCrvEvalGeom(table->crv, 0.5 * (A.t + B.t), 1, 0, &ev)) return st;
  const JsPoint& d = ev.deriv[0];
  if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) * std::fabs(B.t - A.t) > 3.0 * tol) return 0;
  for (int j = 0; j < table->n_pre_img; ++j) {
    for (int i = 0; i < table->pre_img[j].n_isect; ++i) {
      JsCutUvIsect* r = nullptr;
      if (int st = JkTtGetPtr(source->list_isect, table->pre_img[j].isect[i], &r)) return st;
      // With xref.a at -1 the record concerns another pre-image and names no boundary edge.
      if (r->xref.a == -1) continue;
      int edge = -1;
      JsEdge* e = nullptr;
      if (int st = JkPEdgGetEdg(tt, r->xref.b, r->xref.a, &edge)) return st;
      if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
      for (int v : {e->vertices[0], e->vertices[1]}) {
        JsVertex* vx = nullptr;
        if (int st = JkTtGetPtr(tt->tbl_vrtx, v, &vx)) return st;
        if (jkcut::Dist(A.pnt, vx->pnt) <= tol && jkcut::Dist(B.pnt, vx->pnt) <= tol) {
          *skip = 1;
          return 0;
        }
      }
    }
  }
  return 0;
}

int IsectTabSgOnEdgesShareLoop(JsApplTopTable* tt, const JsCutEdge* edge, JsShapeIsectTable* source,
                               JsIntvLocTab* table, int* skip) {
  if (!tt || !edge || !source || !table || !skip) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabSgOnEdgesShareLoop");
  *skip = 0;
  const int ea = edge->edg_indx, eb = edge->edg_indx2;
  // Edge m is matched with pre-image entry m below, so this needs two entries and two different
  // edges.
  if (ea == eb || ea < 0 || eb < 0 || table->n_pre_img != 2) return 0;
  int loops[2] = {-1, -1};
  const int es[2] = {ea, eb};
  for (int m = 0; m < 2; ++m) {
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, es[m], &e)) return st;
    if (e->mod == JK_TT_DELETED || JkTtCount(e->list_img) != 2) return 0;
    JsCutPreImg* pre = nullptr;
    if (int st = JkTtGetPtr(source->list_preimg, table->pre_img[m].pre_img_indx, &pre)) return st;
    for (int i = 0; i < 2; ++i) {
      JsXRef2 img{};
      if (int st = JkListGet(e->list_img, i, &img)) return st;
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return st;
      // Of the edge's two pre-edges, the one on another face than the pre-image's supplies the
      // loop to compare.
      if (lp->face_indx.a != pre->face.a || lp->face_indx.b != pre->face.b) loops[m] = img.a;
    }
  }
  *skip = loops[0] >= 0 && loops[0] == loops[1] ? 1 : 0;
  return 0;
}

int IsectTabSgSpltCrvs(JsApplTopTable* tt, JsShapeIsectTable* source, int i, double tol, JsIntvLocTab* table, int shape,
                       int trim, int dropSharedOn, JsShapeIsectTable* result, JsClsfySgCallback callback) {
  if (!tt || !source || !table || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabSgSpltCrvs");
  JsIntvLocRow* rows = table->rows;
  const int np = table->n_pre_img;
  // Both ends of a kept interval are filled, since its end row may itself start an interval that
  // is dropped. The step count stops the walk should the chain run in a circle.
  for (int r = 0, steps = 0; r >= 0 && r != 1 && steps < table->n_used; ++steps) {
    const int nx = rows[r].next;
    if (InOrOn(rows[r].loc)) {
      for (int j = 0; j < np; ++j) {
        if (int st = IsectTabSgRowUvFill(tt, tol, source, table, j, r)) return st;
        if (nx >= 0)
          if (int st = IsectTabSgRowUvFill(tt, tol, source, table, j, nx)) return st;
      }
    }
    r = nx;
  }
  int kept = 0;
  for (int r = 0; r < table->n_used; ++r) {
    if (dropSharedOn && rows[r].loc == JK_LOC_ON && rows[r].on_edge[0] >= 0 && rows[r].on_edge[1] < 0) {
      int shared = 0;
      const int pair[2] = {rows[r].on_edge[0], -1};
      if (int st = JkCutEdgOnEdgChk(tt, source, i, pair, &shared)) return st;
      // Marked out before the count, so an interval dropped here can also leave nothing to write.
      if (shared) rows[r].loc = JK_LOC_OUT;
    }
    for (int j = 0; j < np; ++j) table->pre_img[j].rows[r].next = rows[r].next;
    if (InOrOn(rows[r].loc)) ++kept;
  }
  if (kept == 0) return 0;
  JsCutEdge* src = nullptr;
  if (int st = JkTtGetPtr(source->list_cut_edge, i, &src)) return st;
  const bool closedCut = table->crv && table->crv->kv.closed;
  bool toggle = false;
  int firstWritten = -1;
  for (int A = 0, steps = 0; A >= 0 && rows[A].next >= 0 && steps < table->n_used; ++steps, A = rows[A].next) {
    const int B = rows[A].next;
    if (!InOrOn(rows[A].loc)) continue;
    if (FtrBefore(kFtrV1500) || trim) {
      // A kept row naming a lower cut edge flips the state, and pieces are left out while it is
      // set. For i = 5 and kept rows naming 3, none and 3, the first two are left out and the
      // third is written.
      if (FtrFrom(kFtrV1400) && rows[A].coin_cut_edge >= 0 && rows[A].coin_cut_edge < i) toggle = !toggle;
      if (toggle) continue;
    }
    if (table->crv) {
      int skip = 0;
      if (int st = IsectTabSgTinyAtVtx(tt, source, table, A, B, tol, &skip)) return st;
      if (skip) continue;
    }
    JsCutEdge e = *src;
    // The struct copy still points at the source's list and curve; clearing them keeps a later
    // purge of e from freeing the source's data.
    e.list_preimg = nullptr;
    if (e.geom.type == JK_ISECT_GEOM_CURVE) e.geom.crv = JsNurbCurv{};
    // The source's end vertices belong to the pieces that reach rows 0 and 1; an end at an inner
    // row starts without one.
    if (A != 0) e.vtx_indx[0] = -1;
    if (B != 1) e.vtx_indx[1] = -1;
    // A piece is a new cut edge: its joins are made by whoever links the
    // pieces, never taken over from the source's indices.
    e.join_edge[0] = e.join_edge[1] = -1;
    e.t_range[0] = rows[A].t;
    e.t_range[1] = rows[B].t;
    e.end_pnt[0] = rows[A].pnt;
    e.end_pnt[1] = rows[B].pnt;
    for (int32_t& x : e.spare_indx) x = -1;
    e.edg_indx = rows[A].on_edge[0];
    if (FtrBefore(kFtrV2000) || rows[A].on_edge[1] != rows[A].on_edge[0]) e.edg_indx2 = rows[A].on_edge[1];
    e.coin_cut_edge = rows[A].coin_cut_edge;
    int seamVtx = -1;
    // Kept on both sides of its seam, a closed cut edge has its last piece ending where the first
    // begins. The vertex made here closes this piece and is later given to the first piece's
    // start.
    if (shape >= 0 && B == 1 && rows[A].loc == JK_LOC_IN && rows[0].loc == JK_LOC_IN && closedCut) {
      const int st = FtrBefore(kFtrV1910) ? JkVtxMkUnique(tt, &rows[B].pnt, shape, &seamVtx)
                                          : JkVtxMk(tt, &rows[B].pnt, tol, shape, &seamVtx);
      if (st) return st;
      e.vtx_indx[1] = seamVtx;
    }
    if (table->crv)
      if (int st = SubInto(*table->crv, rows[A].t, rows[B].t, &e.geom.crv)) return st;
    if (FtrFrom(kFtrV2100) && e.edg_indx >= 0 && e.edg_indx2 >= 0 && e.edg_indx != e.edg_indx2) {
      int skip = 0;
      const int st = IsectTabSgOnEdgesShareLoop(tt, &e, source, table, &skip);
      if (st || skip) {
        IsectTabCutEdgePurge(&e);
        if (st) return st;
        continue;
      }
    }
    // The indices the new entries will get, fixed before anything is stored so that edge and
    // pre-images can name each other: with 4 edges and 8 pre-images in result, the piece becomes
    // edge 4 with pre-images from 8.
    const int newEdge = JkTtCount(result->list_cut_edge);
    const int preBase = JkTtCount(result->list_preimg);
    if (ttutil::IntListMk(2, 2, &e.list_preimg) != 0) {
      IsectTabCutEdgePurge(&e);
      return TopoErrLog(TOPO_ERR_NO_MEMORY, "IsectTabSgSpltCrvs");
    }
    bool startSnapped = false, endSnapped = false;
    for (int j = 0; j < np; ++j) {
      const int32_t v = preBase + j;
      JsIntvLocUvRow* ur = table->pre_img[j].rows;
      const int s = A, en = ur[s].next;
      if (en < 0) {
        IsectTabCutEdgePurge(&e);
        return 1;
      }
      // Gathered across the pre-images, because a snap on one also moves the 3D curve's end below.
      startSnapped = startSnapped || ur[s].match != 0;
      endSnapped = endSnapped || ur[en].match != 0;
      JsCutPreImg* sp = nullptr;
      if (int st = JkTtGetPtr(source->list_preimg, table->pre_img[j].pre_img_indx, &sp)) {
        IsectTabCutEdgePurge(&e);
        return st;
      }
      JsCutPreImg p = *sp;
      // Cleared for the same reason as in the edge copy: the source pre-image keeps its own list
      // and curve.
      p.list_isect = nullptr;
      p.join_preimg[0] = p.join_preimg[1] = -1;
      p.geom.crv = JsNurbCurv{};
      p.geom.type = JK_ISECT_GEOM_UVCRV;
      if (int st = SubInto(sp->geom.crv, ur[s].t, ur[en].t, &p.geom.crv)) {
        IsectTabCutEdgePurge(&e);
        return st;
      }
      if (!closedCut) p.geom.crv.kv.closed = 0;
      p.t_range[0] = ur[s].t;
      p.t_range[1] = ur[en].t;
      p.end_uv[0] = {ur[s].uv.x, ur[s].uv.y};
      p.end_uv[1] = {ur[en].uv.x, ur[en].uv.y};
      p.end_isect[0] = ur[s].isect;
      p.end_isect[1] = ur[en].isect;
      p.loc = ur[s].loc;
      p.cut_edge_indx = newEdge;
      // Where two pieces meet, the one ending there claims the record; the start record is claimed
      // just by the piece from row 0, where no earlier piece ends.
      int st = Repoint(result, ur[en].isect, table->pre_img[j].pre_img_indx, v);
      if (!st && A == 0) st = Repoint(result, ur[s].isect, table->pre_img[j].pre_img_indx, v);
      // The extracted piece runs by rising parameter even if the rows fall. For rows at 5 and then
      // 2 it covers 2 to 5, so the start row's uv belongs at end 1.
      const bool flipped = ur[s].t > ur[en].t;
      if (!st && (sp->geom.sub == 0 || startSnapped)) st = JkCrvOwriteCpt(&p.geom.crv, flipped ? 1 : 0, &ur[s].uv);
      if (!st && (sp->geom.sub == 0 || endSnapped)) st = JkCrvOwriteCpt(&p.geom.crv, flipped ? 0 : 1, &ur[en].uv);
      if (!st) st = JkListSet(e.list_preimg, j, &v);
      if (!st) st = JkListSet(result->list_preimg, preBase + j, &p);
      if (st) {
        IsectTabCutPreImgPurge(&p);
        IsectTabCutEdgePurge(&e);
        return st;
      }
    }
    if (table->crv) {
      int st = 0;
      // The extracted ends can differ slightly from the row points; overwriting the end control
      // points makes the curve meet end_pnt exactly.
      if (src->geom.sub == 0 || startSnapped) st = JkCrvOwriteCpt(&e.geom.crv, 0, &e.end_pnt[0]);
      if (!st && (src->geom.sub == 0 || endSnapped)) st = JkCrvOwriteCpt(&e.geom.crv, 1, &e.end_pnt[1]);
      if (st) {
        IsectTabCutEdgePurge(&e);
        return st;
      }
    }
    // Stored after its pre-images; from here the result owns the piece, so no purge of e may
    // follow.
    if (int st = JkListSet(result->list_cut_edge, newEdge, &e)) {
      IsectTabCutEdgePurge(&e);
      return st;
    }
    if (seamVtx >= 0 && firstWritten >= 0) {
      JsCutEdge* first = nullptr;
      if (int st = JkTtGetPtr(result->list_cut_edge, firstWritten, &first)) return st;
      first->vtx_indx[0] = seamVtx;
    }
    // Called once the piece is in the result, so newEdge can be looked up there.
    if (callback) callback(i, newEdge);
    if (A == 0) firstWritten = newEdge;
  }
  return 0;
}
