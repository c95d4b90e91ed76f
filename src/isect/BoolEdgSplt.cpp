// The boundary split's driver and its first half: the split points the cut
// edges of a classified table put on topology edges, each edge's work data,
// and the placing and merging of the points into rows along the edge.
#include "isect/BoolEdgSplt.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/DbFtrVersion.h"
#include "common/DbVec3.h"
#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "isect/BoolEdgSpltInt.h"
#include "query/EdgEval.h"
#include "query/GeomLoad.h"
#include "query/LocGeomCnt.h"
#include "query/VtxTol.h"
#include "split/EdgSetPEdgDir.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// Finds where cut edges end on topology edges and prepares each such edge for splitting.
// BoolEdgSplt first collects the points, with an index list per edge, then builds work data for
// one edge at a time. Its points are placed into rows, gaps in the uses are filled, and the rows
// go to BoolEdgSpltAtVtxs. A row number means the same place in the 3D rows and in each use's
// rows; next gives the order along the edge, from row 0 (start) to row 1 (end). The steps must run
// in this order, as each reads rows the one before has set.
constexpr double kParEps = 1e-9;

// Feature versions the placing of points depends on.
constexpr int kVerProjectEndless = kFtrV1800;  // ends without a record are projected
constexpr int kVerProjectEdge = kFtrV1810;     // the edge parameter is projected
constexpr int kVerFarFound = kFtrV1355;        // a far row may still be the answer
constexpr int kVerVertexTol = kFtrV2000;       // the end vertices' tolerances count

// Lines of the exceptions of the gathering.
constexpr int kLineEdge = 468;
constexpr int kLinePoint = 472;
constexpr int kLineListMk = 490;
constexpr int kLineListSet = 491;
constexpr int kLineListGet = 494;
constexpr int kLineIdxAdd = 496;
constexpr int kLinePtAdd = 497;

// The keyed list maps edge numbers to index lists, the linked list gathers points while their
// number is unknown, and the arrays hold short runs read by position.
constexpr int kListKeyed = 0;
constexpr int kListLinked = 1;
constexpr int kListArray = 2;

using dbvec::Dot;
using dbvec::Sub;
double Dist(const JsPoint& a, const JsPoint& b) { return JkPt3Dist2Pnt(&a, &b); }
double Dist2(const JsPoint& a, const JsPoint& b) {
  const JsPoint d = Sub(a, b);
  return Dot(d, d);
}

// The relative place of t in [t0, t1]; 0 for an interval of no length.
double Rel(double t, double t0, double t1) { return t1 == t0 ? 0.0 : (t - t0) / (t1 - t0); }

// The parameter of p on ent from t: the local projection, and the globally
// nearest point when it lands more than 2 tol away (mode as given). A failed
// local projection keeps t; a failed global search is a failure.
int ProjectOnto(const JsPoint& p, const JsGeomEnt& ent, double tol, int mode, double* t) {
  double tp = *t;
  JsPoint foot{};
  if (JkPntProjCurv(&p, &ent, *t, tol, &tp, &foot) != 0) return 0;
  // Squares are compared to spare a root. With tol 0.01 the limit is 0.0004: a foot 0.015 away
  // (0.000225) is kept, one 0.03 away (0.0009) starts the global search.
  if (Dist2(foot, p) > 4.0 * tol * tol) {
    double d = 0.0;
    if (JkDistPntCrv(&p, &ent, mode, &tp, &foot, &d) != 0) return 1;
  }
  *t = tp;
  return 0;
}

// Appends the pair {end, cut edge} to a 3D row's pair list.
int AddPair(JsEdgSpltRow* row, int end, int cutEdge) {
  // The first word is the end (0 or 1) of the cut edge, the second its index in the cut edge
  // table.
  const int32_t pair[2] = {end, cutEdge};
  return JkListSet(row->pairs, JkTtCount(row->pairs), pair);
}

// Files one split point: its edge, point and record, under its edge in
// perEdge, and appends it to the point list.
void AddPt(JsApplTopTable* tt, JsListObj* ptList, JsListObj* perEdge, int cutEdge, int cutEnd, int pre,
           const JsCutPreImg& p, int end, double s, JsXRef2 pedge, int flag) {
  JsEdgSpltPt pt{};
  pt.cut_edge = cutEdge;
  pt.cut_end = cutEnd;
  pt.s = s;
  pt.loop = pedge.a;
  pt.pedge = pedge.b;
  pt.preimg = pre;
  pt.face = p.face;
  pt.uv = p.end_uv[end];
  pt.flag = flag;
  // Failures here are thrown, since the function returns nothing; the catch in BoolEdgSplt turns
  // them into a status.
  if (JkPEdgGetEdg(tt, pedge.b, pedge.a, &pt.edge) != 0) throw JK::JkException(kBoolEdgSpltFile, kLineEdge);
  // A parameter past the pre-edge's interval is evaluated at its nearer end:
  // the row search then leaves the point out.
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, pedge.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, pedge.b, &pe) != 0)
    throw JK::JkException(kBoolEdgSpltFile, kLinePoint);
  // The interval may run downwards, and std::clamp needs its lower bound first, hence the min and
  // max. For interval {1, 0} and s 1.2 the point is evaluated at 1, while pt.s stays 1.2 for the
  // row search to test.
  const double se =
      std::clamp(s, std::min(pe->interval[0], pe->interval[1]), std::max(pe->interval[0], pe->interval[1]));
  double xyz[3] = {0, 0, 0};
  if (JkPEdgEvalPt3D(tt, pedge.b, pedge.a, se, 0, xyz, nullptr, nullptr) != 0)
    throw JK::JkException(kBoolEdgSpltFile, kLinePoint);
  pt.pnt = {xyz[0], xyz[1], xyz[2]};
  JsListObj* idx = nullptr;
  if (JkListGet(perEdge, pt.edge, &idx) != 0 || !idx) {
    if (JkListMk(kListArray, static_cast<int>(sizeof(int32_t)), 10, 5, 0, &idx) != 0)
      throw JK::JkException(kBoolEdgSpltFile, kLineListMk);
    // perEdge holds the list's pointer from here on, and BoolEdgSplt frees it with perEdge. Until
    // this call succeeds nothing else owns the list, so a failure must delete it here.
    if (JkListSet(perEdge, pt.edge, &idx) != 0) {
      JkListDel(&idx);
      throw JK::JkException(kBoolEdgSpltFile, kLineListSet);
    }
    if (JkListGet(perEdge, pt.edge, &idx) != 0 || !idx) throw JK::JkException(kBoolEdgSpltFile, kLineListGet);
  }
  // The index is the place the point is about to take in ptList, which is also its place in the
  // array made from that list.
  const int32_t at = JkTtCount(ptList);
  if (JkListSet(idx, JkTtCount(idx), &at) != 0) throw JK::JkException(kBoolEdgSpltFile, kLineIdxAdd);
  if (JkListSet(ptList, at, &pt) != 0) {
    // Takes the index just added out again, so that no entry refers to a point that was not
    // stored.
    JkListDelElem(idx, JkTtCount(idx) - 1, JkTtCount(idx) - 1);
    throw JK::JkException(kBoolEdgSpltFile, kLinePtAdd);
  }
}

// The parameter on the first boundary pre-edge of p nearest its end's uv.
int ProjectEnd(JsApplTopTable* tt, const JsCutPreImg& p, int end, double* s) {
  JsNurbSurf* srf = nullptr;
  if (JkFaceGetSrf(tt, p.face.b, p.face.a, &srf) != 0 || !srf) return 1;
  JsGeomEnt ent{};
  int st = JkPEdgMkRefine(tt, p.pedge[0].b, p.pedge[0].a, srf, &ent);
  if (st == 0) {
    // The uv pair becomes a point with z 0, so nearness is measured in the parameter plane and not
    // in space.
    const JsPoint q{p.end_uv[end].u, p.end_uv[end].v, 0.0};
    JsPoint foot{};
    double d = 0.0;
    st = JkDistPntCrv(&q, &ent, 1, s, &foot, &d);
  }
  JkGeomEntPurge(&ent);
  JkSrfFree(&srf);
  return st != 0 ? 1 : 0;
}

// The pre-images of a cut edge, copied with their indices.
struct PreCopies {
  // The vectors grow together: idx[i] is the table index of recs[i].
  std::vector<int> idx;
  std::vector<JsCutPreImg> recs;
};

int CopyPreImgs(JsShapeIsectTable* itab, const JsCutEdge& ce, PreCopies* out) {
  for (int j = 0; j < JkTtCount(ce.list_preimg); ++j) {
    int32_t pi = -1;
    if (int st = JkListGet(ce.list_preimg, j, &pi)) return st;
    JsCutPreImg* p = nullptr;
    if (int st = JkTtGetPtr(itab->list_preimg, pi, &p)) return st;
    out->idx.push_back(pi);
    out->recs.push_back(*p);
  }
  return 0;
}

// The use of work whose pre-edge is {loop, pedge}; null when none.
JsEdgSpltUse* UseOf(JsEdgSpltWork* work, int loop, int pedge) {
  // Only the first n_uses entries are searched; loop and pedge must both match, because a pre-edge
  // number counts within its loop.
  for (int i = 0; i < work->n_uses; ++i)
    if (work->uses[i].loop == loop && work->uses[i].pedge == pedge) return &work->uses[i];
  return nullptr;
}

int AllocRows(int capacity, JsEdgSpltRow** rows) {
  if (JkMemAlloc(sizeof(JsEdgSpltRow) * static_cast<size_t>(capacity), rows) != 0) return 1;
  std::memset(*rows, 0, sizeof(JsEdgSpltRow) * static_cast<size_t>(capacity));
  // Zero is a valid row and point number, so "none" must be written as -1 after the memory is
  // cleared.
  for (int i = 0; i < capacity; ++i) (*rows)[i].prev = (*rows)[i].next = (*rows)[i].split_pt = -1;
  return 0;
}

// Rows 0 and 1 stay the two ends for good. Inserted rows take numbers from 2 and are only chained
// between them: after one insertion the order is 0, 2, 1.
void LinkEnds(JsEdgSpltRow* rows) {
  rows[0].next = 1;
  rows[0].prev = -1;
  rows[1].next = -1;
  rows[1].prev = 0;
}

// The distance used to tell whether pnt belongs to 3D row r, and whether te
// lies far from the row's parameter along the curve.
int RowDistance(const JsEdgSpltWork& work, int r, const JsPoint& pnt, double te, double tol, double* dist, bool* far) {
  JsEvalCurv ev{};
  if (JkCrvEvalGeom(work.crv, work.rows[r].t, 1, 0, &ev) != 0) return 1;
  const JsPoint& d = ev.deriv[0];
  const double len = std::sqrt(Dot(d, d));
  // tol / len turns a length into a parameter step: tol 0.01 at speed 5 gives 0.002. Within that
  // step only the part of the gap along the tangent counts, so a sideways offset does not keep a
  // point from its row. Beyond it the full distance is used.
  const JsPoint gap = Sub(work.rows[r].pnt, pnt);
  // With almost no derivative there is no tangent to measure along and len cannot be a divisor, so
  // the plain distance is taken.
  if (len < 1e-12) {
    *dist = Dist(work.rows[r].pnt, pnt);
    *far = false;
    return 0;
  }
  *far = std::fabs(te - work.rows[r].t) > tol / len;
  *dist = *far ? Dist(work.rows[r].pnt, pnt) : std::fabs(Dot(gap, d) / len);
  return 0;
}

// tol, or from feature version 2000 tol plus the vertex's tolerance when
// that is not smaller than tol.
double RowTol(JsApplTopTable* tt, double tol, int vtx) {
  if (FtrBefore(kVerVertexTol)) return tol;
  const double vt = JkVtxGetTol(tt, vtx);
  // For tol 0.01, a vertex tolerance of 0.03 gives 0.04, while 0.005 leaves 0.01.
  return tol <= vt ? tol + vt : tol;
}

}  // namespace

// Walks both ends of each pre-image of each cut edge and files those that lie on a pre-edge
// through AddPt. On success *pts holds the points in the order they were found, and the lists in
// perEdge hold indices into it. The caller must be ready for exceptions from AddPt and frees both
// results.
int BoolEdgCollectPts(JsApplTopTable* tt, JsShapeIsectTable* itab, int* count, JsEdgSpltPt** pts, JsListObj* perEdge) {
  *count = 0;
  *pts = nullptr;
  JsListObj* ptList = nullptr;
  if (JkListMk(kListLinked, static_cast<int>(sizeof(JsEdgSpltPt)), 1, 1, 0, &ptList) != 0)
    return TopoErrLog(TOPO_ERR_NO_MEMORY, "BoolEdgSplt: split points");
  // Frees the linked list on each return and also when AddPt throws.
  struct Guard {
    JsListObj** l;
    ~Guard() { JkListDel(l); }
  } guard{&ptList};
  for (int k = 0; k < JkTtCount(itab->list_cut_edge); ++k) {
    JsCutEdge* ce = nullptr;
    if (int st = JkTtGetPtr(itab->list_cut_edge, k, &ce)) return st;
    const JsCutEdge edge = *ce;
    PreCopies pre;
    if (int st = CopyPreImgs(itab, edge, &pre)) return st;
    for (size_t i = 0; i < pre.recs.size(); ++i) {
      const JsCutPreImg& p = pre.recs[i];
      for (int end = 0; end < 2; ++end) {
        double s = 0.0;
        JsXRef2 pedge{-1, -1};
        int flag = 0;
        if (p.end_isect[end] >= 0) {
          JsCutUvIsect* r = nullptr;
          if (int st = JkTtGetPtr(itab->list_isect, p.end_isect[end], &r)) return st;
          // The record names no pre-edge, so there is no topology edge for this end to split.
          if (r->xref.a == -1) continue;
          s = r->s;
          pedge = r->xref;
          flag = r->located;
        } else {
          // An end without a record counts only from this feature version on, and only when the
          // cut edge names a topology edge and the pre-image lies on a pre-edge. Its parameter is
          // then found by projection, and its flag stays 0.
          if (FtrBefore(kVerProjectEndless)) continue;
          if (edge.edg_indx == -1 && edge.edg_indx2 == -1) continue;
          if (p.on_pedge == 0) continue;
          pedge = p.pedge[0];
          if (ProjectEnd(tt, p, end, &s) != 0) return TopoErrLog(TOPO_ERR_GEOM, "BoolEdgSplt: pre-edge projection");
        }
        // A pre-image that runs against its cut edge has the ends swapped: its end 0 is end 1 of
        // the cut edge.
        const int cutEnd = p.same_dir == 1 ? end : 1 - end;
        AddPt(tt, ptList, perEdge, k, cutEnd, pre.idx[i], p, end, s, pedge, flag);
      }
    }
  }
  if (JkListCnvrtArr(static_cast<int>(sizeof(JsEdgSpltPt)), ptList, count, pts) != 0)
    return TopoErrLog(TOPO_ERR_NO_MEMORY, "BoolEdgSplt: split points");
  return 0;
}

// Loads the edge's curve and each use's curve and surface, and sets rows 0 and 1 in all row sets.
// Capacity is the number of points plus these two rows. A failure leaves work partly filled, and
// the caller must still pass it to BoolEdgWorkFree.
int BoolEdgWorkInit(JsApplTopTable* tt, int edge, int capacity, JsEdgSpltWork* work) {
  *work = JsEdgSpltWork{};
  if (!tt || capacity < 2) return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: work data");
  if (int st = JkEdgSetPEdgDir(edge, tt)) return st;
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || !e) return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: edge");
  const bool degenerate = e->type == JK_EDG_DEGEN;
  const int nUses = JkTtCount(e->list_img);
  const JsXRef2 eref{-1, edge};
  // A degenerate edge has no 3D curve to load, so work->crv stays null and later steps must test
  // for this case before using it.
  if (!degenerate &&
      (JkTopTabGetGeom(tt, JK_TTG_EDGE_CRV, &eref, nullptr, reinterpret_cast<void**>(&work->crv)) != 0 || !work->crv))
    return TopoErrLog(TOPO_ERR_GEOM, "BoolEdgSplt: edge curve");
  if (AllocRows(capacity, &work->rows) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, "BoolEdgSplt: rows");
  if (nUses > 0) {
    if (JkMemAlloc(sizeof(JsEdgSpltUse) * static_cast<size_t>(nUses), &work->uses) != 0)
      return TopoErrLog(TOPO_ERR_NO_MEMORY, "BoolEdgSplt: uses");
    std::memset(work->uses, 0, sizeof(JsEdgSpltUse) * static_cast<size_t>(nUses));
  }
  for (int i = 0; i < 2; ++i) {
    JsEdgSpltRow& r = work->rows[i];
    if (JkListMk(kListArray, static_cast<int>(2 * sizeof(int32_t)), 5, 5, 0, &r.pairs) != 0)
      return TopoErrLog(TOPO_ERR_NO_MEMORY, "BoolEdgSplt: rows");
    // The end itself counts as one point, so it keeps its weight when split points are averaged
    // into the row.
    r.count = 1;
    if (degenerate) {
      double p[3] = {0, 0, 0};
      // Both rows of a degenerate edge lie at its one vertex and differ only in their parameter.
      if (JkVtxGetCoords(tt, e->vertices[0], p) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: vertex");
      r.pnt = {p[0], p[1], p[2]};
      r.t = e->interval[i];
    } else {
      if (JkCrvEvalEndPnt(work->crv, i, &r.pnt) != 0) return TopoErrLog(TOPO_ERR_GEOM, "BoolEdgSplt: edge curve");
      r.t = i == 0 ? work->crv->kv.t0 : work->crv->kv.t1;
    }
  }
  LinkEnds(work->rows);
  for (int i = 0; i < nUses; ++i) {
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: edge");
    JsXRef2 img{};
    if (JkListGet(e->list_img, i, &img) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: edge use");
    JsEdgSpltUse& u = work->uses[i];
    // Counted before its geometry is loaded, so that BoolEdgWorkFree also reaches a use whose
    // loading stops half way.
    ++work->n_uses;
    u.loop = img.a;
    u.pedge = img.b;
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, img.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, img.b, &pe) != 0)
      return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: pre-edge");
    u.edge_dir = pe->edge_dir;
    const JsXRef2 face = lp->face_indx;
    if (JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &img, nullptr, reinterpret_cast<void**>(&u.uvcv)) != 0 || !u.uvcv ||
        JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &face, nullptr, reinterpret_cast<void**>(&u.srf)) != 0 || !u.srf)
      return TopoErrLog(TOPO_ERR_GEOM, "BoolEdgSplt: pre-edge geometry");
    if (AllocRows(capacity, &u.rows) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, "BoolEdgSplt: rows");
    for (int k = 0; k < 2; ++k) {
      JsEdgSpltRow& r = u.rows[k];
      // Row 0 is the start of the edge in each use, whichever way the pre-edge runs. For a
      // reversed pre-edge on [0, 1], row 0 gets t 1 and row 1 gets t 0, so t falls along the
      // chain.
      const int crvEnd = u.edge_dir == 1 ? k : 1 - k;
      JsPoint2 uv{};
      if (JkCrvEvalEndPnt(u.uvcv, crvEnd, &uv) != 0) return TopoErrLog(TOPO_ERR_GEOM, "BoolEdgSplt: pre-edge curve");
      r.pnt = {uv.u, uv.v, 0.0};
      r.t = crvEnd == 0 ? u.uvcv->kv.t0 : u.uvcv->kv.t1;
    }
    LinkEnds(u.rows);
  }
  // From here n_rows + n_free equals the capacity, the sum BoolEdgWorkFree uses to reach every
  // row's pair list.
  work->n_rows = 2;
  work->n_free = capacity - 2;
  return 0;
}

// Ends by resetting the struct, so the guard in BoolEdgSplt can call it again after an edge's work
// has already been freed.
void BoolEdgWorkFree(JsEdgSpltWork* work) {
  if (!work) return;
  for (int i = 0; i < work->n_uses; ++i) {
    JsEdgSpltUse& u = work->uses[i];
    JkSrfFree(&u.srf);
    JkCrvFree(&u.uvcv);
    JkMemFree(&u.rows);
  }
  JkMemFree(&work->uses);
  if (work->rows) {
    for (int i = 0; i < work->n_rows + work->n_free; ++i) JkListDel(&work->rows[i].pairs);
    // Rows 0 and 1 hold their lists before the counts are set.
    JkListDel(&work->rows[0].pairs);
    JkListDel(&work->rows[1].pairs);
  }
  JkMemFree(&work->rows);
  JkCrvFree(&work->crv);
  *work = JsEdgSpltWork{};
}

// Finds the row a point belongs to. With *found set, *row is an existing row to merge into.
// Without it, a new row goes after *row, and *row -1 means the point lies outside the pre-edge.
// The search first brackets s among the use's rows, then compares 3D distances with the two rows
// of the bracket.
int BoolEdgLocateRow(JsApplTopTable* tt, double tol, double s, const JsPoint& pnt, double te, const JsEdgSpltUse& use,
                     const JsEdgSpltWork& work, bool degenerate, bool closed, int edge, int* row, bool* found) {
  *row = -1;
  *found = false;
  if (s < use.uvcv->kv.t0 - kParEps || s > use.uvcv->kv.t1 + kParEps) return 0;
  const bool with = use.edge_dir != -1;
  const JsEdgSpltRow* ur = use.rows;
  int a = 0, b = -1;
  bool interval = false;
  // The step count bounds the walk by the number of rows, even if the links formed a ring.
  for (int steps = 0; steps < work.n_rows; ++steps) {
    b = ur[a].next;
    if (b < 0) break;
    // Take rows at t 0, 0.4 and 1. For s 0.6 the walk passes 0.4 and stops before 1, which gives
    // the bracket 0.4 to 1. For s 0.4 it also moves on to the 0.4 row, and the next test finds s
    // equal to it within kParEps. A reversed use has the comparisons turned round.
    const bool before = with ? s < ur[b].t - kParEps : s > ur[b].t + kParEps;
    if (before) {
      const bool atA = with ? s < ur[a].t + kParEps : s > ur[a].t - kParEps;
      if (atA) {
        *row = a;
        *found = true;
        return 0;
      }
      interval = true;
      break;
    }
    a = b;
  }
  // No row lies beyond s, so the point sits on the end row.
  if (!interval) {
    *row = 1;
    *found = true;
    return 0;
  }
  *row = a;
  // Without a curve no distance can be taken, so a point whose parameter matches no row gets a row
  // of its own.
  if (degenerate) return 0;
  if (FtrBefore(kVerProjectEdge)) {
    const double r = Rel(s, ur[a].t, ur[b].t);
    // Here te is interpolated inside the bracket. With use rows at 0.2 and 0.6, s 0.3 lies a
    // quarter of the way, so 3D rows at 1 and 3 give te 1.5.
    te = work.rows[a].t + r * (work.rows[b].t - work.rows[a].t);
  }
  // Both rows of a closed edge with no split yet lie at the same vertex, so distance alone cannot
  // tell the start from the end. This case skips the two tests below and is settled by parameter
  // at the end.
  const bool wholeClosed = closed && a == 0 && b == 1;
  int vtx[2] = {-1, -1};
  if (int st = JkEdgGetVtxs(tt, edge, vtx)) return st;
  double distA = 0.0, distB = 0.0;
  bool farA = false, farB = false;
  if (RowDistance(work, a, pnt, te, tol, &distA, &farA) != 0)
    return TopoErrLog(TOPO_ERR_GEOM, "BoolEdgSplt: edge curve");
  const double tolA = wholeClosed ? tol : RowTol(tt, tol, vtx[0]);
  // Earlier feature versions refuse a row that is far along the curve; later ones accept it if its
  // full distance is within tolerance. Row a is tested first and wins when both rows would match.
  if ((FtrFrom(kVerFarFound) || !farA) && !wholeClosed && distA < tolA) {
    *found = true;
    return 0;
  }
  if (RowDistance(work, b, pnt, te, tol, &distB, &farB) != 0)
    return TopoErrLog(TOPO_ERR_GEOM, "BoolEdgSplt: edge curve");
  const double tolB = wholeClosed ? tol : RowTol(tt, tol, vtx[1]);
  if ((FtrFrom(kVerFarFound) || !farB) && !wholeClosed && distB < tolB) {
    *row = b;
    *found = true;
    return 0;
  }
  if (wholeClosed) {
    // Near the shared vertex the end with the closer parameter is taken. With the use's rows at 0
    // and 1, s 0.98 gives row 1 and s 0.02 gives row 0; a tie goes to row 1.
    if (distA < RowTol(tt, tol, vtx[0])) {
      *found = true;
      *row = std::fabs(ur[b].t - s) <= std::fabs(ur[a].t - s) ? 1 : 0;
    }
  }
  return 0;
}

// Puts split point k into the rows: a new row when it lies clear of the existing ones, else a
// merge into the row found. A merge also changes *pt, and at an end row it moves the edge's
// vertex.
int BoolEdgFindVtxsOnEdgs(double tol, JsApplTopTable* tt, int k, JsEdgSpltPt* pt, JsEdgSpltWork* work, bool degenerate,
                          bool closed) {
  JsEdgSpltUse* use = UseOf(work, pt->loop, pt->pedge);
  if (!use) return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: split point on no use of its edge");
  // r is the relative place along the edge, not along the pre-edge. On a reversed pre-edge [0, 1],
  // s 0.25 gives r 0.75, and an edge curve on [0, 4] then gives te 3.
  double r = Rel(pt->s, use->uvcv->kv.t0, use->uvcv->kv.t1);
  if (use->edge_dir == -1) r = 1.0 - r;
  double te = pt->s;
  if (!degenerate) {
    te = work->crv->kv.t0 + r * (work->crv->kv.t1 - work->crv->kv.t0);
    if (FtrFrom(kVerProjectEdge)) {
      const JsGeomEnt ent = JkGeomEntMk(JK_ENT_CURVE, work->crv);
      if (ProjectOnto(pt->pnt, ent, tol, 1, &te) != 0) return TopoErrLog(TOPO_ERR_GEOM, "BoolEdgSplt: edge projection");
    }
  }
  int m = -1;
  bool found = false;
  if (int st = BoolEdgLocateRow(tt, tol, pt->s, pt->pnt, te, *use, *work, degenerate, closed, pt->edge, &m, &found))
    return st;
  // A point outside its pre-edge is dropped without an error.
  if (m == -1) return 0;
  // Nothing follows row 1, so no row can be inserted after it.
  if (!found && m == 1) return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: split point past the end row");
  if (!found) {
    // The capacity leaves one free row for each point of the edge, and a point takes at most one.
    if (work->n_free <= 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: rows");
    // The new row takes the next unused number. No row moves, so numbers stay valid and only the
    // links change.
    const int a = m, n = work->n_rows, oldNext = work->rows[a].next;
    for (int i = 0; i < work->n_uses; ++i) {
      JsEdgSpltUse& u = work->uses[i];
      JsEdgSpltRow& row = u.rows[n];
      if (&u == use) {
        // The use the point came from takes its own uv and parameter. The other uses start at the
        // same relative place and project the 3D point onto their own curve.
        row.pnt = {pt->uv.u, pt->uv.v, 0.0};
        row.t = pt->s;
        row.split_pt = k;
        row.count = pt->flag;
      } else {
        const double r2 = u.edge_dir == -1 ? 1.0 - r : r;
        double t = u.uvcv->kv.t0 + r2 * (u.uvcv->kv.t1 - u.uvcv->kv.t0);
        const JsGeomEnt ent = JkGeomEntMk(JK_ENT_UVCURVE, u.uvcv, u.srf);
        if (ProjectOnto(pt->pnt, ent, tol, 0, &t) != 0)
          return TopoErrLog(TOPO_ERR_GEOM, "BoolEdgSplt: pre-edge projection");
        JsEvalCurv ev{};
        if (JkCrvEvalGeom(u.uvcv, t, 0, 0, &ev) != 0) return TopoErrLog(TOPO_ERR_GEOM, "BoolEdgSplt: pre-edge curve");
        row.pnt = {ev.pnt.x, ev.pnt.y, 0.0};
        row.t = t;
        // Marks a row with no split point of its own in this use. A later point on this pre-edge
        // can claim it, else BoolEdgFillUseRows computes it.
        row.split_pt = -1;
        row.count = 0;
      }
      row.next = oldNext;
      u.rows[a].next = n;
    }
    JsEdgSpltRow& row = work->rows[n];
    if (JkListMk(kListArray, static_cast<int>(2 * sizeof(int32_t)), 5, 5, 0, &row.pairs) != 0)
      return TopoErrLog(TOPO_ERR_NO_MEMORY, "BoolEdgSplt: rows");
    row.pnt = pt->pnt;
    row.t = te;
    row.split_pt = k;
    row.prev = a;
    row.next = oldNext;
    row.count = 1;
    if (AddPair(&row, pt->cut_end, pt->cut_edge) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, "BoolEdgSplt: rows");
    work->rows[a].next = n;
    if (oldNext >= 0) work->rows[oldNext].prev = n;
    ++work->n_rows;
    --work->n_free;
    return 0;
  }
  JsEdgSpltRow& urow = use->rows[m];
  // This use already has a point on the row, so the two are averaged: parameters 0.40 and 0.42
  // give 0.41, in the row and in the point.
  if (urow.split_pt != -1) {
    urow.t = pt->s = (urow.t + pt->s) / 2.0;
    pt->uv = {(urow.pnt.x + pt->uv.u) / 2.0, (urow.pnt.y + pt->uv.v) / 2.0};
    urow.pnt = {pt->uv.u, pt->uv.v, 0.0};
    urow.count = 1;
  } else {
    urow.split_pt = k;
    urow.t = pt->s;
    urow.pnt = {pt->uv.u, pt->uv.v, 0.0};
    urow.count = pt->flag;
  }
  JsEdgSpltRow& row = work->rows[m];
  // A running mean weighted by the points already in the row. An end at x 0 (count 1) and a point
  // at 0.03 give 0.015; a second point at 0.03 gives (0.015 * 2 + 0.03) / 3 = 0.02.
  const double c = row.count;
  row.pnt = {(row.pnt.x * c + pt->pnt.x) / (c + 1), (row.pnt.y * c + pt->pnt.y) / (c + 1),
             (row.pnt.z * c + pt->pnt.z) / (c + 1)};
  pt->pnt = row.pnt;
  ++row.count;
  // Rows 0 and 1 stand for the edge's vertices, so the vertex in the table must follow the
  // averaged position.
  if (m == 0 || m == 1) {
    int vtx[2] = {-1, -1};
    if (int st = JkEdgGetVtxs(tt, pt->edge, vtx)) return st;
    JsVertex* v = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, vtx[m], &v) != 0 || !v) return TopoErrLog(TOPO_ERR_BAD_ARG, "BoolEdgSplt: vertex");
    v->pnt = row.pnt;
    JkTtTouch(v);
  }
  if (AddPair(&row, pt->cut_end, pt->cut_edge) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, "BoolEdgSplt: rows");
  return 0;
}

// Gives each use a uv on the inner rows where it has no split point. It must run after all points
// are placed, since it projects the final averaged 3D point of each row.
int BoolEdgFillUseRows(JsEdgSpltWork* work, double tol) {
  for (int r = work->rows[0].next, steps = 0; r != 1 && r >= 0 && steps < work->n_rows;
       r = work->rows[r].next, ++steps) {
    // The first use with a real point on this row supplies the relative place for the others.
    const JsEdgSpltUse* ref = nullptr;
    for (int i = 0; i < work->n_uses && !ref; ++i)
      if (work->uses[i].rows[r].split_pt != -1) ref = &work->uses[i];
    if (!ref) continue;
    const double rel = Rel(ref->rows[r].t, ref->uvcv->kv.t0, ref->uvcv->kv.t1);
    for (int i = 0; i < work->n_uses; ++i) {
      JsEdgSpltUse& u = work->uses[i];
      JsEdgSpltRow& row = u.rows[r];
      if (row.split_pt != -1) continue;
      // Uses that run in opposite directions mirror the place: 0.3 on the reference becomes 0.7
      // here.
      const double r2 = u.edge_dir != ref->edge_dir ? 1.0 - rel : rel;
      row.t = u.uvcv->kv.t0 + r2 * (u.uvcv->kv.t1 - u.uvcv->kv.t0);
      JsEvalCurv ev{};
      if (JkCrvEvalGeom(u.uvcv, row.t, 0, 0, &ev) != 0) return TopoErrLog(TOPO_ERR_GEOM, "BoolEdgSplt: pre-edge curve");
      const JsPoint2 uv0{ev.pnt.x, ev.pnt.y};
      JsPoint2 uv = uv0;
      JsPoint foot{};
      // The curve's uv is the starting guess, and the result is the foot of the 3D point on the
      // surface, which need not lie on the curve.
      const int pr = JkSrfPrjPntGlbl(u.srf, &work->rows[r].pnt, &uv0, nullptr, nullptr, 100, tol, 1e-12, 1, nullptr, 0,
                                     &uv, &foot);
      // A foot on the surface's boundary also has a negative status, but its uv can be used.
      if (pr < 0 && pr != JK_PRJ_ON_BOUND) return TopoErrLog(TOPO_ERR_GEOM, "BoolEdgSplt: surface projection");
      // On a closed surface the foot may land across the seam. With u on [0, 1], a guess of 0.98
      // and a foot at 0.01 differ by more than half the range, so u becomes 1, the bound nearer
      // the guess. This keeps the row on the same side as its curve.
      if (u.srf->uk.closed && std::fabs(uv.u - uv0.u) > 0.5 * (u.srf->uk.t1 - u.srf->uk.t0))
        uv.u = std::fabs(u.srf->uk.t0 - uv0.u) < std::fabs(u.srf->uk.t1 - uv0.u) ? u.srf->uk.t0 : u.srf->uk.t1;
      if (u.srf->vk.closed && std::fabs(uv.v - uv0.v) > 0.5 * (u.srf->vk.t1 - u.srf->vk.t0))
        uv.v = std::fabs(u.srf->vk.t0 - uv0.v) < std::fabs(u.srf->vk.t1 - uv0.v) ? u.srf->vk.t0 : u.srf->vk.t1;
      row.pnt = {uv.u, uv.v, 0.0};
    }
  }
  return 0;
}

// Runs the whole split over the table. A failed edge split does not stop the other edges, and the
// first such status is returned at the end; any other failure returns at once. cb, when given, is
// told of each new edge with the edge it came from.
int BoolEdgSplt(double tol, JsApplTopTable* tt, JsShapeIsectTable* itab, int (*cb)(int edge, int newEdge)) {
  const char* op = "BoolEdgSplt";
  if (!tt || !itab) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsListObj* perEdge = nullptr;
  JsEdgSpltPt* pts = nullptr;
  JsEdgSpltWork work{};
  // Frees the current work data, the points and the index lists on each way out, exceptions
  // included.
  struct Guard {
    JsListObj** perEdge;
    JsEdgSpltPt** pts;
    JsEdgSpltWork* work;
    ~Guard() {
      BoolEdgWorkFree(work);
      JkMemFree(pts);
      JkListOfListDel(perEdge);
    }
  } guard{&perEdge, &pts, &work};
  try {
    if (JkListMk(kListKeyed, static_cast<int>(sizeof(JsListObj*)), 0, 0, 0, &perEdge) != 0)
      return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    int count = 0;
    if (int st = BoolEdgCollectPts(tt, itab, &count, &pts, perEdge)) return st;
    int firstSplitFail = 0;
    // The count is read again on each turn, so edges added by a split are visited too; they have
    // no entry in perEdge and are passed over.
    for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) {
      JsListObj* idx = nullptr;
      if (JkListGet(perEdge, e, &idx) != 0 || !idx) continue;
      JsEdge* rec = nullptr;
      if (JkTtGetPtr(tt->tbl_edge, e, &rec) != 0 || !rec) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
      if (rec->mod == JK_TT_DELETED) continue;
      if (int st = BoolEdgWorkInit(tt, e, JkTtCount(idx) + 2, &work)) return st;
      const bool degenerate = rec->type == JK_EDG_DEGEN;
      const bool closed = rec->vertices[0] == rec->vertices[1];
      for (int i = 0; i < JkTtCount(idx); ++i) {
        int32_t k = -1;
        if (JkListGet(idx, i, &k) != 0 || k < 0 || k >= count) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
        if (int st = BoolEdgFindVtxsOnEdgs(tol, tt, k, &pts[k], &work, degenerate, closed)) return st;
      }
      if (int st = BoolEdgFillUseRows(&work, tol)) return st;
      // The edge count before the split marks off the new ones: 12 before and 14 after means that
      // 12 and 13 are reported.
      const int before = JkTtCount(tt->tbl_edge);
      const int st = BoolEdgSpltAtVtxs(tol, tt, e, idx, pts, itab, &work);
      if (st != 0 && firstSplitFail == 0) firstSplitFail = st;
      if (cb)
        for (int n = before; n < JkTtCount(tt->tbl_edge); ++n) cb(e, n);
      // BoolEdgWorkInit overwrites the struct without freeing it, so it must be emptied before the
      // next edge.
      BoolEdgWorkFree(&work);
    }
    return firstSplitFail;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
