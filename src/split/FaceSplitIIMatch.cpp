// The face split's insertion of its split edges with tolerance: each edge
// gets an empty loop of the face and its slit, then both of its ends are
// connected into the corners of the face through the connectivity graph.
#include "split/FaceSplitIIMatch.h"

#include <algorithm>

#include "core/JkGlobals.h"
#include "geom/GeomPoint.h"
#include "query/EdgEval.h"
#include "query/LocGeomCnt.h"
#include "query/VtxTol.h"
#include "split/FaceAddEmptyLoop.h"
#include "split/FaceConGraphInsert.h"
#include "table/TopoErr.h"

namespace {

// The pair list of the split edges, deleted on every exit.
struct PairList {
  JsListObj* list = nullptr;
  ~PairList() { JkListDel(&list); }
};

// A closed split edge whose middle lies within the tolerance of its vertex
// (from feature version 2000 the larger of the given one and the vertex's):
// the insertion passes it over. The tests of mode and version are the
// caller's. A point that cannot be had is a failure (status).
int CollapsedOntoVertex(JsApplTopTable* tt, int edge, int vtx, double tol, bool* collapsed) {
  *collapsed = false;
  double mid[3];
  double at[3];
  if (const int st = JkEdgEvalAtFrac(tt, edge, 0.5, 0, mid, nullptr, nullptr)) return st;
  if (const int st = JkVtxGetCoords(tt, vtx, at)) return st;
  const double t = JgFtrVersion >= 2000 ? std::max(tol, JkVtxGetTol(tt, vtx)) : tol;
  *collapsed = JkPt3Dist2Pnt(mid, at) < t;
  return 0;
}

// The insertion itself: 0, or the status of the step that failed.
int Insert(JsApplTopTable* tt, int splitMode, const JsXRef2* face, int n, const int* edges, const int64_t* companions,
           JsNurbCurv* const* uvCrv1, JsNurbCurv* const* uvCrv2, const int* exact, double tol, int widen) {
  PairList pairs;
  try {
    if (const int st = JkListMk(2, static_cast<int>(sizeof(JsSplitEdgPair)), 10, 10, 0, &pairs.list)) return st;
    for (int i = 0; i < n; ++i) {
      const JsSplitEdgPair p{edges[i], i};
      if (const int st = JkListSet(pairs.list, i, &p)) return st;
    }
    JsFace* fc = nullptr;
    if (const int st = JkFaceGet(tt, face->a, face->b, nullptr, &fc)) return st;
    const int firstLoop = fc->lp_indx;
    if (splitMode != 0) SplitEdgOrder(tt, &pairs.list);
    for (int k = 0; k < JkTtCount(pairs.list); ++k) {
      JsSplitEdgPair p{};
      if (const int st = JkListGet(pairs.list, k, &p)) return st;
      JsEdge* e = nullptr;
      if (const int st = JkTtGetPtr(tt->tbl_edge, p.edge, &e)) return st;
      if (e->mod == JK_TT_DELETED) continue;
      const JsNurbCurv* uv1 = uvCrv1[p.pos];
      const JsNurbCurv* uv2 = uvCrv2 ? uvCrv2[p.pos] : nullptr;
      if ((splitMode != 0 || JgFtrVersion < 2000) && JgFtrVersion >= 1910 && e->vertices[0] == e->vertices[1] &&
          e->type != JK_EDG_DEGEN && !(uv1 && uv1->kv.closed)) {
        bool collapsed = false;
        if (const int st = CollapsedOntoVertex(tt, p.edge, e->vertices[0], tol, &collapsed)) return st;
        if (collapsed) continue;
      }
      const int twoCurve = e->type == JK_EDG_SEAM && e->db_idx == -1 && JkTtCount(e->list_img) == 0 && uvCrv2 ? 1 : 0;
      const int cntBefore = JkTtCount(e->list_img);
      const int loop = FaceAddEmptyLoop(tt, *face);
      if (const int st = SplitEdgMkPEdgs(tt, loop, p.edge, exact ? exact[p.pos] : 0, twoCurve, uv1, uv2)) return st;
      int curLoop = loop;
      const void* companion = companions ? companions + p.pos : nullptr;
      for (int end = 0; end < 2; ++end) {
        SplitEdgConnectAtVtx(tt, splitMode, *face, tol, end, cntBefore, &curLoop, firstLoop, p.edge, uv1, uv2,
                             companion, twoCurve, widen);
      }
    }
    if (splitMode != 0) SplitEdgOpenSlits(tt, pairs.list);
    return 0;
  } catch (...) {
    // A graph exception is logged with the file and line it was raised at.
    return TopoErrCaught("FaceSplitMatchVtxs");
  }
}

}  // namespace

int FaceSplitMatchVtxs(JsApplTopTable* tt, int splitMode, const JsXRef2* face, int n, const int* edges,
                       const int64_t* companions, JsNurbCurv* const* uvCrv1, JsNurbCurv* const* uvCrv2,
                       const int* exact, double tol, int widen) {
  if (!tt || !face || n < 0 || (n > 0 && (!edges || !uvCrv1))) {
    return TopoErrLog(TOPO_ERR_BAD_ARG, "FaceSplitMatchVtxs");
  }
  // Whichever call failed, the insertion answers 1.
  return Insert(tt, splitMode, face, n, edges, companions, uvCrv1, uvCrv2, exact, tol, widen) == 0 ? 0 : 1;
}
