// The coincident-edge merge's support: degenerate closed edges at a vertex
// merged, and the sampled comparison of two edge curves.
#include "edit/CoincEdgSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "edit/EdgMerge.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomSplit.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

// Merges degenerate closed edges that share a vertex, and judges whether two edge curves run
// together within tolerance. CoincEdgMrgDegen asks CoincEdgDegenAtVtx for the partners of each
// edge, merges them through JkEdgMerge and then notes which shells the edge joins. CoincEdgPairChk
// tries the cheap answers first (boxes, identical geometry, vertices alone) before it cuts out the
// two pieces and has CoincEdgCrvDev sample each against the other. CoinDegenEdgMerge and
// CrvSameAtVtxs pass their arguments on to these two routes.
constexpr double kParEps = 1e-9;

// A filter is keyed by edge index; an absent key is no error.
bool InFilter(JsListObj* filter, int e) {
  // Without a filter each edge passes; a filter whose kind is not 0 lets none through.
  void* v = nullptr;
  return !filter || (filter->kind == 0 && e >= 0 && JkListGetPtr(filter, e, &v) == 0);
}

bool DegenClosed(const JsEdge* e) {
  return e->mod != JK_TT_DELETED && e->type == JK_EDG_DEGEN && e->vertices[0] == e->vertices[1];
}

// The shells of the loops of the edge's first two pre-images, when the
// edge has more than one and they differ.
int ShellPair(JsApplTopTable* tt, int edge, bool* found, JsXRef2* pair) {
  *found = false;
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  if (JkTtCount(e->list_img) < 2) return 0;
  JsXRef2 r[2]{};
  JsLoop* l[2]{};
  for (int k = 0; k < 2; ++k) {
    if (int st = JkListGet(e->list_img, k, &r[k])) return st;
    if (int st = JkTtGetPtr(tt->tbl_loop, r[k].a, &l[k])) return st;
  }
  // Pre-images within one shell give no pair; loops in shells 0 and 3 give the pair 0, 3.
  if (l[0]->face_indx.a == l[1]->face_indx.a) return 0;
  *pair = {l[0]->face_indx.a, l[1]->face_indx.a};
  *found = true;
  return 0;
}

// The dimension of a curve: its coordinates, less the weight.
int Dim(const JsNurbCurv* c) { return c->rational ? c->stride - 1 : c->stride; }

// The point of a curve at t as three coordinates (2D curves get z 0).
int PntAt(const JsNurbCurv* c, double t, JsPoint* p) {
  JsEvalCurv ev{};
  if (int st = JkCrvEvalGeom(c, t, 0, 0, &ev)) return st;
  *p = ev.pnt;
  return 0;
}

// The piece of the curve over range, or a line between its end points when
// the range is shorter than kParEps.
int Piece(const JsNurbCurv* c, const double range[2], JsNurbCurv** out) {
  if (std::fabs(range[1] - range[0]) >= kParEps) return ExtractSubCurve(c, range[0], range[1], out);
  JsPoint a{}, b{};
  if (int st = PntAt(c, range[0], &a)) return st;
  if (int st = PntAt(c, range[1], &b)) return st;
  return MakeLine(&a, &b, 3, out);
}

// Frees both pieces on every way out, including when the second cannot be cut after the first was
// made.
struct Curves {
  JsNurbCurv* a = nullptr;
  JsNurbCurv* b = nullptr;
  ~Curves() {
    JkCrvFree(&a);
    JkCrvFree(&b);
  }
};

}  // namespace

// The edge itself is not tested for being degenerate or closed; its first vertex is what the
// search starts from, so the caller does that test beforehand. Status 1 means that this vertex is
// deleted.
int CoincEdgDegenAtVtx(JsApplTopTable* tt, int edge, JsListObj* filter, JsListObj* out) {
  try {
    if (!tt || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "CoincEdgDegenAtVtx");
    // The caller reuses one list for many edges, so the partners of the previous edge must go
    // first.
    JkListReset(out);
    JsEdge* e = nullptr;
    JsVertex* v = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || JkTtGetPtr(tt->tbl_vrtx, e->vertices[0], &v) != 0)
      return TopoErrLog(TOPO_ERR_BAD_ARG, "CoincEdgDegenAtVtx: the edge or its vertex");
    if (v->mod == JK_TT_DELETED) return 1;
    const int vtx = e->vertices[0];
    for (int i = 0; i < JkTtCount(v->edges); ++i) {
      int32_t f = -1;
      if (int st = JkListGet(v->edges, i, &f)) return st;
      if (f == edge || !InFilter(filter, f)) continue;
      JsEdge* fr = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_edge, f, &fr)) return st;
      // The partner must be closed at this very vertex.
      if (!DegenClosed(fr) || fr->vertices[0] != vtx) continue;
      if (int st = JkListSet(out, out->count, &f)) return st;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("CoincEdgDegenAtVtx");
  }
}

int CoincEdgMrgDegen(JsApplTopTable* tt, JsListObj* filter, double tol, JsListObj** shellPairs) {
  if (shellPairs) *shellPairs = nullptr;
  if (!tt || !shellPairs) return TopoErrLog(TOPO_ERR_BAD_ARG, "CoincEdgMrgDegen");
  JsListObj* at = nullptr;
  try {
    std::vector<int> edges;
    if (filter) {
      for (int i = 0; i < filter->count; ++i) edges.push_back(filter->kind == 0 ? filter->keys[i] : -1);
    } else {
      for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) edges.push_back(e);
    }
    int st = ttutil::IntListMk(4, 4, &at);
    for (size_t i = 0; st == 0 && i < edges.size(); ++i) {
      const int e = edges[i];
      JsEdge* er = nullptr;
      if ((st = JkTtGetPtr(tt->tbl_edge, e, &er)) != 0) break;
      // The edge indices were gathered before the first merge, so the state is read afresh here
      // and an edge deleted meanwhile is passed over.
      if (!DegenClosed(er)) continue;
      if ((st = CoincEdgDegenAtVtx(tt, e, filter, at)) != 0) break;
      // The partners were copied into at beforehand, so this loop does not walk the vertex's own
      // edge list while JkEdgMerge works on the table. If edges 4, 7 and 9 are partners and e is
      // 4, the calls merge 4 with 7, then 4 with 9.
      for (int k = 0; st == 0 && k < at->count; ++k) {
        int32_t g = -1;
        if ((st = JkListGet(at, k, &g)) == 0) st = JkEdgMerge(tol, tt, e, g);
      }
      bool found = false;
      JsXRef2 pair{};
      // Asked after the merges, so that the pre-images the edge has by then are the ones examined.
      if (st == 0) st = ShellPair(tt, e, &found, &pair);
      if (st == 0 && found) {
        // The list is made at the first pair, so *shellPairs stays null when there is none. It
        // belongs to the caller, also when a later step fails and an error status is returned.
        if (!*shellPairs) st = JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 4, 4, 0, shellPairs);
        if (st == 0) st = JkListSet(*shellPairs, (*shellPairs)->count, &pair);
      }
    }
    JkListDel(&at);
    return st;
  } catch (...) {
    JkListDel(&at);
    return TopoErrCaught("CoincEdgMrgDegen");
  }
}

// Samples inner points of a and projects them onto b, so the result speaks for one direction;
// CoincEdgPairChk calls it a second time with the curves exchanged.
int CoincEdgCrvDev(const JsNurbCurv* a, const JsNurbCurv* b, const JsPoint* p1, const JsPoint* p2, double t, double t1,
                   double t2, int level, int measure, int* coincident, double* maxDev) {
  if (!a || !b || !p1 || !p2 || !coincident || !maxDev) return TopoErrLog(TOPO_ERR_BAD_ARG, "CoincEdgCrvDev");
  *coincident = 1;
  *maxDev = 0.0;
  // Level 0 or less asks for no sampling and leaves the answer at coincident with deviation 0.
  if (level <= 0) return 0;
  try {
    // Two lines are not sampled and the answer stays 1. With measure set, the larger of the
    // start-to-start and end-to-end distances is reported.
    if (a->kind == JK_CRV_LINE && b->kind == JK_CRV_LINE) {
      if (!measure) return 0;
      JsPoint sa{}, ea{}, sb{}, eb{};
      int st = JkCrvEvalEndPnt(a, 0, &sa);
      if (st == 0) st = JkCrvEvalEndPnt(a, 1, &ea);
      if (st == 0) st = JkCrvEvalEndPnt(b, 0, &sb);
      if (st == 0) st = JkCrvEvalEndPnt(b, 1, &eb);
      if (st != 0) {
        *coincident = 0;
        return st;
      }
      const double gap = std::max(JkPt3Dist2Pnt(&sa, &sb), JkPt3Dist2Pnt(&ea, &eb));
      if (gap > *maxDev) *maxDev = gap;
      return 0;
    }
    // The level is a power of two: level 3, if the cap permits it, makes 8 intervals and 7 inner
    // samples, at steps of 0.125 on a curve from 0 to 1. The two ends are not sampled.
    const long m = 1L << std::min(level, kCoincEdgMaxLevel);
    const double t0 = a->kv.t0, dt = (a->kv.t1 - a->kv.t0) / static_cast<double>(m);
    for (long i = 1; i < m; ++i) {
      JsPoint s{}, q{};
      double u = 0.0, d = 0.0;
      int st = PntAt(a, t0 + static_cast<double>(i) * dt, &s);
      if (st == 0) st = DistPntCrv(&s, b, &u, &q, &d);
      if (st != 0) {
        *coincident = 0;
        return st;
      }
      // Near a vertex its own tolerance may replace t, provided sample and foot point both lie
      // within it. With t 0.01 and t1 0.05, a sample 0.04 to one side of p1 and a foot 0.03 to the
      // other are 0.07 apart and still pass.
      const bool ok = d <= t || (JkPt3Dist2Pnt(&s, p1) <= t1 && JkPt3Dist2Pnt(&q, p1) <= t1) ||
                      (JkPt3Dist2Pnt(&s, p2) <= t2 && JkPt3Dist2Pnt(&q, p2) <= t2);
      // Counts points accepted through a vertex too, so the deviation may exceed t although the
      // curves are coincident.
      if (measure && d > *maxDev) *maxDev = d;
      if (!ok) {
        *coincident = 0;
        // Without measure one bad point settles the answer; with it the loop goes on to find the
        // largest distance.
        if (!measure) return 0;
      }
    }
    return 0;
  } catch (...) {
    *coincident = 0;
    return TopoErrCaught("CoincEdgCrvDev");
  }
}

void CoincEdgPairChk(JsApplTopTable* tt, int vtx1, int vtx2, const JsGeomEnt* ent1, const double range1[2],
                     const JsGeomEnt* ent2, const double range2[2], int level, double t, int measure, int* coincident,
                     double* maxDev) {
  // The outputs start as not coincident, because there is no status: a return on a failure below
  // leaves that answer standing.
  if (coincident) *coincident = 0;
  if (maxDev) *maxDev = 0.0;
  if (!tt || !ent1 || !ent2 || !range1 || !range2 || !coincident || !maxDev) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "CoincEdgPairChk");
    return;
  }
  try {
    if (ent1->kind != JK_ENT_CURVE || ent2->kind != JK_ENT_CURVE || !ent1->crv || !ent2->crv) return;
    const JsNurbCurv* c1 = ent1->crv;
    const JsNurbCurv* c2 = ent2->crv;
    // Curves of unlike dimension, or whose boxes do not meet within t, are refused unsampled; the
    // deviation is then a fixed constant, not a measured distance.
    if (Dim(c1) != Dim(c2) || !JkBndBoxIsect(3, c1->box, c2->box, t)) {
      if (measure) *maxDev = kCoincEdgFarDev;
      return;
    }
    int sense = 0;
    double gap = 0.0;
    if (JkGeomSameGap(ent1, ent2, t, &sense, &gap) == 0 && sense != 0) {
      double r2[2] = {range2[0], range2[1]};
      if (sense < 0) {
        // On opposed curves range2 is mirrored within the domain of c2 before comparing. With a
        // domain from 0 to 10, the range 8 to 2 becomes 2 to 8 and matches a range1 of 2 to 8.
        const double lo = c2->kv.t0, hi = c2->kv.t1;
        r2[0] = lo + hi - range2[0];
        r2[1] = lo + hi - range2[1];
      }
      if (std::fabs(r2[0] - range1[0]) <= kParEps && std::fabs(r2[1] - range1[1]) <= kParEps) {
        *coincident = 1;
        return;
      }
    }
    JsVertex* v1 = nullptr;
    JsVertex* v2 = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, vtx1, &v1) != 0 || JkTtGetPtr(tt->tbl_vrtx, vtx2, &v2) != 0) return;
    const JsPoint p1 = v1->pnt, p2 = v2->pnt;
    const double t1 = v1->tol, t2 = v2->tol;
    // Two edges closed at one vertex can still part company between their ends, so at least the
    // middle point is sampled. With two different vertices and a level below 1, the shared ends
    // are accepted as enough.
    if (vtx1 == vtx2) {
      level = std::max(level, 1);
    } else if (level < 1) {
      *coincident = 1;
      return;
    }
    Curves pc;
    if (Piece(c1, range1, &pc.a) != 0 || Piece(c2, range2, &pc.b) != 0) return;
    int same = 0;
    double dev = 0.0;
    if (CoincEdgCrvDev(pc.a, pc.b, &p1, &p2, t, t1, t2, level, measure, &same, &dev) != 0) return;
    if (same) {
      // Points of a may all lie near b while b strays elsewhere, so b must be sampled against a as
      // well. When the first direction has already failed, this is spared.
      if (CoincEdgCrvDev(pc.b, pc.a, &p1, &p2, t, t1, t2, level, measure, &same, &dev) != 0) {
        *maxDev = dev;
        return;
      }
    }
    *coincident = same;
    *maxDev = dev;
  } catch (...) {
    *coincident = 0;
    TopoErrCaught("CoincEdgPairChk");
  }
}

// The edges list serves as the filter, so null takes in the whole edge table.
int CoinDegenEdgMerge(JsApplTopTable* tt, JsListObj* edges, double tol, JsListObj** shellPairs) {
  return CoincEdgMrgDegen(tt, edges, tol, shellPairs);
}

int CrvSameAtVtxs(JsApplTopTable* tt, int vtx1, int vtx2, const JsGeomEnt* ent1, const double range1[2],
                  const JsGeomEnt* ent2, const double range2[2], int level, double t, int measure, int* same,
                  double* dev) {
  if (same) *same = 0;
  if (!tt || !ent1 || !range1 || !ent2 || !range2 || !same || !dev)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "CrvSameAtVtxs");
  // The check hands back no status, so a comparison that fails inside it still returns 0 here,
  // with *same at 0.
  CoincEdgPairChk(tt, vtx1, vtx2, ent1, range1, ent2, range2, level, t, measure, same, dev);
  return 0;
}
