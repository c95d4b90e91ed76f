// The boundary split's second half: one edge split at the rows of its work
// data, one vertex settled per row and the cut edges' ends pointed at it,
// and what each split re-points (the uses, the split points' records, the
// cut edges running along the edge, the pieces' geometry).
#include <cmath>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "edit/EdgSplit.h"
#include "edit/EntMk.h"
#include "edit/Unshare.h"
#include "edit/VtxMerge.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "isect/BoolEdgSplt.h"
#include "isect/BoolEdgSpltInt.h"
#include "query/VtxTol.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtRecFlags.h"
#include "table/TtUtil.h"

namespace {

constexpr int kVerNearEnds = kFtrV2000;     // an interior row near one end takes that vertex
constexpr int kVerUnshareFlag = kFtrV1900;  // the unsharing modes follow the row's flag
constexpr int kVerKeepApart = kFtrV2200;    // vertices far apart are never merged
constexpr int kVerFixupNearer = kFtrV1900;  // a cut edge moves to the nearer piece
// Stands in for a distance when the foot falls on a curve's end, so that a foot inside the other
// curve wins the comparison.
constexpr double kFarFoot = 1e20;
// Puts the sample at about 0.6 of the parameter range: for t_range 0 to 10 it is taken near t = 6,
// off the middle and away from both ends.
constexpr double kSampleDiv = 1.667;

double Dist(const JsPoint& a, const JsPoint& b) { return JkPt3Dist2Pnt(&a, &b); }

// On 0 the record is non-null, so callers use it unchecked. They fetch it again after calls that
// may add or merge vertices instead of keeping the pointer.
int VtxAt(JsApplTopTable* tt, int v, JsVertex** out) {
  *out = nullptr;
  if (JkTtGetPtr(tt->tbl_vrtx, v, out) != 0 || !*out) return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: vertex");
  return 0;
}

// Pair i of the row, {cut-edge end, cut edge}, and that cut edge's record.
int PairAt(JsShapeIsectTable* itab, const JsEdgSpltRow& row, int i, int32_t pair[2], JsCutEdge** q) {
  *q = nullptr;
  if (JkListGet(row.pairs, i, pair) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: row pairs");
  if (JkTtGetPtr(itab->list_cut_edge, pair[1], q) != 0 || !*q)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: cut edge");
  return 0;
}

// The cut edge's end j takes vertex v for every pair {j, cut edge} of the row.
int SetPairVtx(JsShapeIsectTable* itab, const JsEdgSpltRow& row, int v) {
  for (int i = 0; i < JkTtCount(row.pairs); ++i) {
    int32_t pair[2] = {0, 0};
    JsCutEdge* q = nullptr;
    if (int st = PairAt(itab, row, i, pair, &q)) return st;
    // pair[0] is 0 or 1 and indexes vtx_indx directly: the pair {1, 7} sets vtx_indx[1] of cut
    // edge 7.
    q->vtx_indx[pair[0]] = v;
  }
  return 0;
}

// The cut edges of the table that run along edge.
int CutEdgesAlong(JsShapeIsectTable* itab, int edge, JsListObj** out) {
  // The caller owns *out even when this returns an error half way, so it has to release the list
  // on that path too.
  if (ttutil::IntListMk(10, 10, out) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, "BoolEdgSplt: cut edges");
  for (int32_t k = 0; k < JkTtCount(itab->list_cut_edge); ++k) {
    JsCutEdge* q = nullptr;
    if (JkTtGetPtr(itab->list_cut_edge, k, &q) != 0 || !q) return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: cut edge");
    if ((q->edg_indx == edge || q->edg_indx2 == edge) && JkListSet(*out, JkTtCount(*out), &k) != 0)
      return TopoErrLog(TOPO_ERR_NO_MEMORY, "BoolEdgSplt: cut edges");
  }
  return 0;
}

// The row's pairs before its split: the row's vertex v reconciled with the vertices the
// row's cut edges carry. *stop when two far vertices must stay apart.
int ReconcileRow(JsApplTopTable* tt, JsShapeIsectTable* itab, const JsEdgSpltRow& row, int* v, bool* stop) {
  // *v may come in as -1 for an interior row. It leaves as the one vertex the pairs agree on, or
  // still -1 when no cut edge carries a vertex yet.
  for (int i = 0; i < JkTtCount(row.pairs); ++i) {
    int32_t pair[2] = {0, 0};
    JsCutEdge* q = nullptr;
    if (int st = PairAt(itab, row, i, pair, &q)) return st;
    const int w = q->vtx_indx[pair[0]];
    // The first vertex found becomes the row's, and later pairs are merged into it. While w is -1
    // too, the next pair gets its turn.
    if (*v == -1) {
      *v = w;
      continue;
    }
    if (w == -1 || w == *v) continue;
    JsVertex* wv = nullptr;
    JsVertex* vv = nullptr;
    if (int st = VtxAt(tt, w, &wv)) return st;
    // A deleted vertex is not merged a second time. The pair still gets the row's vertex later,
    // from SetPairVtx.
    if (wv->mod == JK_TT_DELETED) continue;
    if (int st = VtxAt(tt, *v, &vv)) return st;
    // Both conditions are needed to keep vertices apart: a gap above twice JgTolPoint and neither
    // vertex marked as added. With JgTolPoint at 0.001, two older vertices 0.0025 apart stop the
    // row, while 0.0015 apart they merge.
    if (FtrFrom(kVerKeepApart) && Dist(vv->pnt, wv->pnt) > 2.0 * JgTolPoint && vv->mod != JK_TT_ADDED &&
        wv->mod != JK_TT_ADDED) {
      *stop = true;
      return 0;
    }
    // *v survives and w goes. Cut edges outside this row may carry w as well, so the whole list is
    // renamed right after the merge; otherwise they would go on naming the merged vertex.
    if (int st = JkVtxMerge(tt, *v, w)) return st;
    if (int st = ReplaceCutEdgeVtx(itab->list_cut_edge, w, *v)) return st;
    if (int st = PairAt(itab, row, i, pair, &q)) return st;
    q->vtx_indx[pair[0]] = *v;
  }
  return 0;
}

// Step 5: an interior row without a vertex near exactly one end takes that
// end's vertex; a vertex may be made at the row on the way.
int NearEnds(JsApplTopTable* tt, double tol, const JsEdgSpltRow& row, const int ends[2], int* v) {
  JsVertex* start = nullptr;
  if (int st = VtxAt(tt, ends[0], &start)) return st;
  const int shape = start->shape_indx;
  int near[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    JsVertex* ek = nullptr;
    if (int st = VtxAt(tt, ends[k], &ek)) return st;
    const JsPoint ep = ek->pnt;
    // The end vertex's own tolerance counts when it is larger than tol, so a loose vertex catches
    // rows from farther away.
    const double tolK = std::max(JkVtxGetTol(tt, ends[k]), tol);
    const double d = Dist(row.pnt, ep);
    // With tolK = 0.01, a row 0.004 away is near and one 0.02 or more away is not. In between, say
    // at 0.015, the decision is left to the position of a real vertex at the row, measured against
    // the plain tol.
    if (d < tolK) {
      near[k] = 1;
    } else if (d < 2.0 * tolK) {
      // A vertex made while testing the start is reused for the end, since *v is no longer -1 by
      // then.
      if (*v == -1 && JkVtxMk(tt, &row.pnt, tol, shape, v) != 0) return 1;
      JsVertex* vv = nullptr;
      if (int st = VtxAt(tt, *v, &vv)) return st;
      if (int st = VtxAt(tt, ends[k], &ek)) return st;
      near[k] = Dist(vv->pnt, ek->pnt) < tol ? 1 : 0;
    }
  }
  // A row near both ends, as on a very short edge, favours neither, so *v stays as it is and the
  // caller goes on to split there.
  if (near[0] == 1 && near[1] == 0) *v = ends[0];
  if (near[0] == 0 && near[1] == 1) *v = ends[1];
  return 0;
}

// The edge parameter of the row point refined on the edge's curve.
int RefineRowT(JsApplTopTable* tt, int edge, double tol, const JsPoint& p, double* t) {
  JsNurbCurv* crv = nullptr;
  if (JkEdgGetCrv(tt, edge, &crv) != 0 || !crv) return TopoErrLog(TOPO_ERR_GEOM, "BoolEdgSplt: edge curve");
  const JsGeomEnt ent = JkGeomEntMk(JK_ENT_CURVE, crv);
  double tp = *t;
  JsPoint foot{};
  int st = 0;
  // The search starts from the row's own parameter. When the projection fails, *t keeps that value
  // and the result is still 0.
  if (JkPntProjCurv(&p, &ent, *t, tol, &tp, &foot) == 0) {
    const double d = Dist(foot, p);
    // Compares squares: with tol = 0.01 a foot 0.03 away gives 0.0009 > 0.0004. Such a foot is not
    // accepted, and the distance call then supplies the parameter instead.
    if (d * d > 4.0 * tol * tol) {
      double dd = 0.0;
      if (JkDistPntCrv(&p, &ent, 1, &tp, &foot, &dd) != 0) st = TopoErrLog(TOPO_ERR_GEOM, "BoolEdgSplt: edge curve");
    }
    if (st == 0) *t = tp;
  }
  // The loaded curve is released here for both outcomes, which is why a failure above is carried
  // in st rather than returned at once.
  JkCrvFree(&crv);
  return st;
}

// Turns the map into parallel arrays: the pre-edge from[i] is renumbered to to[i].
JkSpltRemap RemapArrays(const JsXRef2Map& map) {
  JkSpltRemap r;
  for (const auto& [from, to] : map) {
    r.from.push_back(from);
    r.to.push_back(to);
  }
  return r;
}

// Step 6: the split at interior row r; *e becomes the new edge.
int SplitAtRow(double tol, JsApplTopTable* tt, int* e, int r, int v, bool degenerate, JsListObj* pts,
               JsEdgSpltPt* array, JsShapeIsectTable* itab, JsEdgSpltWork* work, JsListObj* along) {
  JsEdgSpltRow& row = work->rows[r];
  double t = row.t;
  int ends[2] = {-1, -1};
  {
    JsEdge* rec = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, *e, &rec) != 0 || !rec) return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: edge");
    ends[0] = rec->vertices[0];
    ends[1] = rec->vertices[1];
  }
  // A degenerate edge has no 3D curve to refine on, so the row's parameter is used unchanged, and
  // v already holds the start vertex from the caller.
  if (!degenerate) {
    if (int st = RefineRowT(tt, *e, tol, row.pnt, &t)) return st;
    if (v == -1) {
      JsVertex* start = nullptr;
      if (int st = VtxAt(tt, ends[0], &start)) return st;
      if (JkVtxMkUnique(tt, &row.pnt, start->shape_indx, &v) != 0)
        return TopoErrLog(TOPO_ERR_NO_MEMORY, "BoolEdgSplt: vertex");
    }
  }
  JsXRef2Map map;
  int made = -1;
  // The remaining steps depend on this call's results: made names the new piece, v the vertex at
  // the split, and map the pre-edges that were renumbered.
  if (int st = JkEdgSpltAtTFix(tt, *e, 0, &t, &made, &v, &map)) return st;
  // A degenerate edge counts as its own new piece, so the split list gets {e, e} and the walk
  // stays on the same edge.
  if (degenerate) made = *e;
  if (JgTopoSplitList) {
    const int32_t pair[2] = {*e, made};
    if (JkListSet(JgTopoSplitList, JkTtCount(JgTopoSplitList), pair) != 0)
      return TopoErrLog(TOPO_ERR_NO_MEMORY, "BoolEdgSplt: split list");
  }
  const JkSpltRemap remap = RemapArrays(map);
  // Must come before UnshareAfterSplit, which finds a use by comparing its {loop, pre-edge} with
  // the lists of the two pieces.
  RemapUseRefs(work, remap);
  if (int st = RemapSplitPtRecs(tt, itab, pts, array, remap)) return st;
  if (int st = UnshareAfterSplit(tt, work, *e, made, v, r, degenerate)) return st;
  // Rows are visited from start to end, so the rows still to come lie on the new piece and *e
  // advances to it. The cut edges are moved first, while *e still names the old piece. If edge 5
  // splits into 5 and 9, the next row splits 9, and cut edges moved to 9 can move on again.
  if (!degenerate) {
    if (int st = FixupCoinEdges(tt, itab, along, *e, made, tol)) return st;
    *e = made;
  }
  // Done last because v may only have been settled by the steps above.
  return SetPairVtx(itab, row, v);
}

}  // namespace

// Both ends are tested separately, so a cut edge that starts and ends at oldVtx is changed at
// both.
int ReplaceCutEdgeVtx(JsListObj* cutEdges, int oldVtx, int newVtx) {
  for (int k = 0; k < JkTtCount(cutEdges); ++k) {
    JsCutEdge* q = nullptr;
    if (JkTtGetPtr(cutEdges, k, &q) != 0 || !q) return TopoErrLog(TOPO_ERR_BAD_ARG, "ReplaceCutEdgeVtx");
    for (int j = 0; j < 2; ++j)
      if (q->vtx_indx[j] == oldVtx) q->vtx_indx[j] = newVtx;
  }
  return 0;
}

void RemapUseRefs(JsEdgSpltWork* work, const JkSpltRemap& remap) {
  for (int i = 0; i < work->n_uses; ++i) {
    JsEdgSpltUse& u = work->uses[i];
    // A use with edge_dir -1 keeps its reference; UnshareAfterSplit accepts a match with the
    // pre-edge of either piece.
    if (u.edge_dir == -1) continue;
    // Each use is renumbered at most once. With {2,0} to {2,1} and {2,1} to {2,2}, a use at {2,0}
    // must end at {2,1}; without stopping at the first match it could be carried on to {2,2}.
    for (size_t k = 0; k < remap.from.size(); ++k) {
      if (remap.from[k] != JsXRef2{u.loop, u.pedge}) continue;
      u.loop = remap.to[k].a;
      u.pedge = remap.to[k].b;
      break;
    }
  }
}

int RemapSplitPtRecs(JsApplTopTable* tt, JsShapeIsectTable* itab, JsListObj* pts, const JsEdgSpltPt* array,
                     const JkSpltRemap& remap) {
  for (int i = 0; i < JkTtCount(pts); ++i) {
    int32_t k = -1;
    if (JkListGet(pts, i, &k) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: split points");
    // pts holds indices into array, not the split points themselves.
    const JsEdgSpltPt& p = array[k];
    JsCutPreImg* pre = nullptr;
    if (JkTtGetPtr(itab->list_preimg, p.preimg, &pre) != 0 || !pre)
      return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: pre-image");
    // The pre-image end the point came from.
    const int end = pre->same_dir == 1 ? p.cut_end : 1 - p.cut_end;
    // cut_end counts along the cut edge, so it is swapped for a pre-image running the other way:
    // cut_end 0 then reads end_isect[1]. A negative entry means there is no record to re-point.
    const int ri = pre->end_isect[end];
    if (ri < 0) continue;
    JsCutUvIsect* rec = nullptr;
    if (JkTtGetPtr(itab->list_isect, ri, &rec) != 0 || !rec)
      return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: intersection record");
    for (size_t m = 0; m < remap.from.size(); ++m) {
      if (remap.from[m] != rec->xref) continue;
      JsLoop* lp = nullptr;
      JsPreEdge* pe = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, rec->xref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, rec->xref.b, &pe) != 0)
        return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: pre-edge");
      // The old index now holds only one piece of the pre-edge, and the record moves only if its
      // parameter lies outside that piece. If 0 to 1 was cut down to 0 to 0.4, a record at s = 0.7
      // moves, while one at 0.4 stays thanks to the 1e-9 slack.
      if (rec->s < pe->interval[0] - 1e-9 || rec->s > pe->interval[1] + 1e-9) rec->xref = remap.to[m];
      break;
    }
  }
  return 0;
}

int UnshareAfterSplit(JsApplTopTable* tt, const JsEdgSpltWork* work, int edge, int newEdge, int vtx, int row,
                      bool degenerate) {
  // On a use row, count carries the split point's flag, so one nonzero value among the uses marks
  // the whole row.
  bool flagged = false;
  for (int i = 0; i < work->n_uses; ++i)
    if (work->uses[i].rows[row].count != 0) flagged = true;
  const bool older = FtrBefore(kVerUnshareFlag);
  if (degenerate) return 0;
  if (!JkEdgGetExact(tt, edge)) {
    // The last argument is 1 before the version gate or when no use is flagged, and 0 only from
    // that version on with a flagged row.
    if (int st = JkEdgesUnshare(tt, edge, newEdge, vtx, older || !flagged ? 1 : 0)) return st;
  }
  JsEdge* e = nullptr;
  JsEdge* f = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || JkTtGetPtr(tt->tbl_edge, newEdge, &f) != 0 || !e || !f)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: edge");
  // The two use lists are walked in step: entry i of the old edge and entry i of the new one are
  // taken as the two halves of one pre-edge.
  const int n = JkTtCount(e->list_img);
  for (int i = 0; i < n; ++i) {
    // Both records are fetched again on each turn, so no pointer is held across JkPEUnshare.
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || JkTtGetPtr(tt->tbl_edge, newEdge, &f) != 0)
      return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: edge");
    JsXRef2 a{}, b{};
    if (JkListGet(e->list_img, i, &a) != 0 || JkListGet(f->list_img, i, &b) != 0)
      return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: edge use");
    // An exact pre-edge is left alone only when the row is unflagged; a flagged row has its
    // pre-edges unshared regardless.
    if (!flagged && JkPEdgGetExact(tt, a.a, a.b)) continue;
    const JsEdgSpltUse* use = nullptr;
    for (int k = 0; k < work->n_uses && !use; ++k) {
      const JsXRef2 ref{work->uses[k].loop, work->uses[k].pedge};
      if (ref == a || ref == b) use = &work->uses[k];
    }
    if (!use) return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: no use of the split pre-edge");
    // A use row stores (u, v, 0) in pnt, so x and y are the surface parameters.
    const JsPoint2 uv{use->rows[row].pnt.x, use->rows[row].pnt.y};
    if (int st = JkPEUnshare(tt, &a, &b, &uv, older || !flagged ? 1 : 0)) return st;
  }
  return 0;
}

int BoolEdgSpltAtVtxs(double tol, JsApplTopTable* tt, int edge, JsListObj* pts, JsEdgSpltPt* array,
                      JsShapeIsectTable* itab, JsEdgSpltWork* work) {
  JsListObj* along = nullptr;
  // Set up before the list is filled, so the list is released on every return, including a failure
  // inside CutEdgesAlong.
  struct Guard {
    JsListObj** l;
    ~Guard() { JkListDel(l); }
  } guard{&along};
  // Gathered before the first split, while the cut edges still name the original edge.
  if (int st = CutEdgesAlong(itab, edge, &along)) return st;
  int e = edge;
  int ends[2] = {-1, -1};
  bool degenerate = false;
  {
    JsEdge* rec = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, e, &rec) != 0 || !rec) return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: edge");
    degenerate = rec->type == JK_EDG_DEGEN;
    ends[0] = rec->vertices[0];
    ends[1] = rec->vertices[1];
  }
  // Follows the next links, not the index order: links 0, 3, 2, 1 split at row 3, then at row 2,
  // and finish at row 1. The step count bounds the walk by the number of rows even if the links
  // formed a ring.
  for (int r = 0, steps = 0; r >= 0 && steps < work->n_rows; r = work->rows[r].next, ++steps) {
    int v = -1;
    if (r == 0 || degenerate)
      v = ends[0];
    else if (r == 1)
      v = ends[1];
    bool stop = false;
    if (int st = ReconcileRow(tt, itab, work->rows[r], &v, &stop)) return st;
    // Not an error: the walk ends with 0, the splits already made stay, and the remaining rows are
    // not visited.
    if (stop) return 0;
    if (r == 1) return SetPairVtx(itab, work->rows[r], v);
    if (r == 0) {
      if (int st = SetPairVtx(itab, work->rows[r], v)) return st;
      continue;
    }
    if (v == -1 && !degenerate && FtrFrom(kVerNearEnds))
      if (int st = NearEnds(tt, tol, work->rows[r], ends, &v)) return st;
    // v can be an end vertex through NearEnds or through the cut edges' own vertices. Splitting
    // there would leave a piece with the same vertex at both ends, so the row only hands its
    // vertex to the cut edges.
    const bool atEnd = v == ends[0] || v == ends[1];
    if (!degenerate && FtrFrom(kVerNearEnds) && atEnd) {
      if (int st = SetPairVtx(itab, work->rows[r], v)) return st;
      continue;
    }
    if (int st = SplitAtRow(tol, tt, &e, r, v, degenerate, pts, array, itab, work, along)) return st;
  }
  return 0;
}

int FixupCoinEdges(JsApplTopTable* tt, JsShapeIsectTable* itab, JsListObj* cutEdges, int oldEdge, int newEdge,
                   double tol) {
  const char* op = "FixupCoinEdges";
  if (!tt || !itab || !cutEdges) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsNurbCurv* crv[2] = {nullptr, nullptr};
  struct Guard {
    JsNurbCurv** c;
    ~Guard() {
      JkCrvFree(&c[0]);
      JkCrvFree(&c[1]);
    }
  } guard{crv};
  if (JkEdgGetCrv(tt, oldEdge, &crv[0]) != 0 || !crv[0] || JkEdgGetCrv(tt, newEdge, &crv[1]) != 0 || !crv[1])
    return TopoErrLog(TOPO_ERR_GEOM, op);
  for (int i = 0; i < JkTtCount(cutEdges); ++i) {
    int32_t k = -1;
    if (JkListGet(cutEdges, i, &k) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    JsCutEdge* q = nullptr;
    if (JkTtGetPtr(itab->list_cut_edge, k, &q) != 0 || !q) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    // Entries that no longer name oldEdge are passed over, which lets the caller hand in the same
    // list for every split of an edge.
    if (q->edg_indx != oldEdge && q->edg_indx2 != oldEdge) continue;
    JsPoint sample = q->geom.pnt;
    if (q->geom.type == JK_ISECT_GEOM_CURVE) {
      JsEvalCurv ev{};
      const double t = q->t_range[0] + (q->t_range[1] - q->t_range[0]) / kSampleDiv;
      if (JkCrvEvalGeom(&q->geom.crv, t, 0, 0, &ev) != 0) return TopoErrLog(TOPO_ERR_GEOM, op);
      sample = ev.pnt;
    }
    double dist[2] = {kFarFoot, kFarFoot};
    for (int c = 0; c < 2; ++c) {
      const JsGeomEnt pe = IsectPointEnt(&sample), ce = JkGeomEntMk(JK_ENT_CURVE, crv[c]);
      double parA[2] = {0, 0}, parB[2] = {0, 0}, d = 0.0;
      JsPoint fa{}, fb{};
      if (JkNrbEvalDist(&pe, &ce, 3, parA, parB, &fa, &fb, &d) != 0) return TopoErrLog(TOPO_ERR_GEOM, op);
      // A sample beyond a piece projects onto that piece's end. If the pieces meet at 0.5 and the
      // sample lies at 0.8, its foot on the first piece is at 0.5, so that piece is ruled out
      // however small the distance.
      const bool atEnd = std::fabs(parB[0] - crv[c]->kv.t0) < 1e-12 || std::fabs(parB[0] - crv[c]->kv.t1) < 1e-12;
      dist[c] = atEnd ? kFarFoot : d;
    }
    // The comparison is strict, so when both feet fall on ends the distances tie at 1e20 and the
    // cut edge stays on oldEdge.
    const bool move = FtrFrom(kVerFixupNearer) ? dist[0] > dist[1] : dist[1] < tol;
    if (!move) continue;
    if (q->edg_indx == oldEdge)
      q->edg_indx = newEdge;
    else
      q->edg_indx2 = newEdge;
  }
  return 0;
}
