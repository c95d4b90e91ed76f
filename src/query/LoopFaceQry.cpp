// Small loop, face and vertex queries: loop predecessors, live faces, edge
// lists of faces and vertices, curve remapping and the per-entity fetches.
#include "query/LoopFaceQry.h"

#include "core/JkIntSet.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCrvOnCrv.h"
#include "geom/GeomPoint.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "query/EntAsoc.h"
#include "query/GeomLoad.h"
#include "query/TtFilter.h"
#include "table/NestWalk.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"
#include "table/TtGeom.h"
#include "table/TtUtil.h"

namespace {

// The loop and its live face; 1 when either (or the shell) cannot be fetched
// or is DELETED.
int LiveLoopFace(JsApplTopTable* tt, int loop, JsFace** fcOut) {
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || lp->mod == JK_TT_DELETED) return 1;
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, &shl, &fc) != 0 || !fc) return 1;
  if (shl->mod == JK_TT_DELETED || JkFaceGetMod(fc) == JK_TT_DELETED) return 1;
  *fcOut = fc;
  return 0;
}

}  // namespace

int JkLoopGetPrv(JsApplTopTable* tt, int loop, int* relation, int* previous) {
  if (!tt || !relation || !previous) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopGetPrv");
  *relation = JK_LPPRV_FIRST;
  *previous = -1;
  JsFace* fc = nullptr;
  if (LiveLoopFace(tt, loop, &fc) != 0) return 1;
  if (fc->lp_indx == loop) return 0;
  if (fc->lp_indx < 0) return 1;
  ttwalk::Marks marks(JkTtCount(tt->tbl_loop));
  if (!marks.ok()) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkLoopGetPrv");
  bool found = false;
  const int st = ttwalk::TreeWalk<ttwalk::LoopLinks>(
      tt->tbl_loop, fc->lp_indx, &marks,
      [&](int l, JsLoop* x) {
        if (x->lp_in != loop && x->lp_nxt != loop) return ttwalk::Visit::kGo;
        *relation = x->lp_in == loop ? JK_LPPRV_IN : JK_LPPRV_NXT;
        *previous = l;
        return ttwalk::Visit::kStop;
      },
      &found, 0);
  if (st != 0 || !found) {
    *relation = JK_LPPRV_FIRST;
    *previous = -1;
    return 1;
  }
  return 0;
}

int JkShlGetFace(JsApplTopTable* tt, int shell, int* face) {
  if (!tt || !face) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlGetFace");
  *face = -1;
  JsShell* shl = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
  for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
    JsFace* fc = nullptr;
    if (JkTtGetPtr(shl->list_face, f, &fc) != 0) return 1;
    if (JkFaceGetMod(fc) != JK_TT_DELETED) {
      *face = f;
      return 0;
    }
  }
  return 1;
}

int FacesGetEdges(JsApplTopTable* tt, int count, const JsXRef2* faces, JsListObj** list) {
  if (!tt || !list || count < 0 || (count > 0 && !faces)) return TopoErrLog(TOPO_ERR_BAD_ARG, "FacesGetEdges");
  if (!*list) {
    if (int st = ttutil::IntListMk(10, 10, list)) return st;
  }
  if (count == 0) return 0;
  JsIntSet seen{};
  JkIntSetInit(&seen);
  JsListObj* scratch = nullptr;
  int st = ttutil::IntListMk(10, 10, &scratch);
  for (int i = 0; st == 0 && i < count; ++i) {
    JkListReset(scratch);
    if ((st = JkTopTabGetAsoc(tt, JK_TT_FACE, &faces[i], JK_TT_EDGE, scratch)) != 0) break;
    for (int k = 0; st == 0 && k < scratch->count; ++k) {
      int edge = -1, added = 0;
      if ((st = JkListGet(scratch, k, &edge)) != 0) break;
      if ((st = JkIntSetAdd(&seen, edge, &added)) == 0 && added) st = JkListSet(*list, (*list)->count, &edge);
    }
  }
  JkListDel(&scratch);
  JkIntSetPurge(&seen);
  return st;
}

int JkFaceGetEdgCvs(JsApplTopTable* tt, int shell, int face, int* count, JsNurbCurv*** curves) {
  if (count) *count = 0;
  if (curves) *curves = nullptr;
  if (!tt || !count || !curves) return 0;
  JsListObj* edges = nullptr;
  if (JkFaceGetEdges(tt, shell, face, &edges) != 0 || JkTtCount(edges) == 0) {
    JkListDel(&edges);
    return 0;
  }
  JsNurbCurv** arr = nullptr;
  if (JkMemAlloc(sizeof(JsNurbCurv*) * static_cast<size_t>(edges->count), &arr) == 0) {
    int n = 0;
    for (int k = 0; k < edges->count; ++k) {
      int edge = -1;
      JsNurbCurv* crv = nullptr;
      if (JkListGet(edges, k, &edge) != 0 || JkEdgGetCrv(tt, edge, &crv) != 0 || !crv) break;
      arr[n++] = crv;
    }
    if (n > 0) {
      *curves = arr;
      *count = n;
    } else {
      JkMemFree(&arr);
    }
  }
  JkListDel(&edges);
  return 0;
}

int JkReMapEdgXFac(JsApplTopTable* tt, int shell, int face, int edge, int* out) {
  if (!tt || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkReMapEdgXFac");
  *out = -1;
  JsEdge* e = nullptr;
  JsNurbCurv* crv = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || JkEdgGetCrv(tt, edge, &crv) != 0 || !crv) return 1;
  const double range[2] = {e->interval[0], e->interval[1]};
  JsListObj* edges = nullptr;
  if (JkFaceGetEdges(tt, shell, face, &edges) == 0) {
    for (int k = 0; *out < 0 && k < JkTtCount(edges); ++k) {
      int cand = -1;
      JsEdge* ce = nullptr;
      JsNurbCurv* other = nullptr;
      if (JkListGet(edges, k, &cand) != 0 || JkTtGetPtr(tt->tbl_edge, cand, &ce) != 0) break;
      if (JkEdgGetCrv(tt, cand, &other) != 0 || !other) continue;
      const double otherRange[2] = {ce->interval[0], ce->interval[1]};
      int same = 0;
      double dev = 0.0;
      if (JkCrvSame(crv, range, other, otherRange, 3, JgTolPoint, 0, &same, &dev) == 0 && same) *out = cand;
      JkCrvFree(&other);
    }
  }
  JkListDel(&edges);
  JkCrvFree(&crv);
  return *out >= 0 ? 0 : 1;
}

int JkVtxGetEdgs(const JsListObj* edges, int* count, int** out) {
  if (count) *count = 0;
  if (out) *out = nullptr;
  if (!edges || !count || !out) return 1;
  JsIntSet seen{};
  JkIntSetInit(&seen);
  int* arr = nullptr;
  int n = 0;
  int st = edges->count > 0 ? JkMemAlloc(sizeof(int) * static_cast<size_t>(edges->count), &arr) : 0;
  for (int k = 0; st == 0 && k < edges->count; ++k) {
    int edge = -1, added = 0;
    if ((st = JkListGet(edges, k, &edge)) == 0 && (st = JkIntSetAdd(&seen, edge, &added)) == 0 && added)
      arr[n++] = edge;
  }
  JkIntSetPurge(&seen);
  if (st != 0 || n == 0) {
    JkMemFree(&arr);
    return st;
  }
  *out = arr;
  *count = n;
  return 0;
}

int JkVtxSame(double tol, const JsVertex* a, const JsVertex* b) {
  if (!a || !b) return 0;
  return JkPnt3Same(&a->pnt, &b->pnt, tol) ? 1 : 0;
}

int JkFaceGetTrmSrf(JsApplTopTable* tt, int face, int shell, JsNurbSurf** out) {
  if (!tt || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceGetTrmSrf");
  *out = nullptr;
  const JsXRef2 ref{shell, face};
  return JkTopTabGetGeom(tt, JK_TTG_FACE_TRM, &ref, nullptr, reinterpret_cast<void**>(out));
}

int JkPEdgGetCrv3d(JsApplTopTable* tt, int pe, int loop, JsNurbCurv** out) {
  if (!tt || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetCrv3d");
  *out = nullptr;
  int edge = -1;
  if (JkPEdgGetEdg(tt, pe, loop, &edge) != 0 || JkEdgGetCrv(tt, edge, out) != 0 || !*out) {
    JkCrvFree(out);
    return 1;
  }
  return 0;
}

int JkPEdgGtNrbBnds(JsApplTopTable* tt, int pe, int loop, double interval[2]) {
  if (!tt || !interval) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGtNrbBnds");
  JsLoop* lp = nullptr;
  JsPreEdge* rec = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, pe, &rec) != 0) return 1;
  interval[0] = rec->interval[0];
  interval[1] = rec->interval[1];
  return 0;
}

int JkShlGetAsoc(JsApplTopTable* tt, int shell, int kind, JsListObj* result) {
  if (!tt || shell < 0 || shell >= JkTtCount(tt->tbl_shell)) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlGetAsoc");
  JsTtfFilter filter;
  JkTtfInit(&filter);
  JkTtfNoRels(&filter.shl);
  const JsXRef2 ref{-1, shell};
  return JkTopTabGetAsoc2(tt, JK_TT_SHELL, &ref, kind, &filter, result);
}

int FcInqCrvOnEdg(double tol, JsApplTopTable* tt, const JsXRef2* face, const JsNurbCurv* crv, int* edge, int* on,
                  double* t0, double* t1) {
  if (!tt || !face || !crv || !edge || !on || !t0 || !t1) return TopoErrLog(TOPO_ERR_BAD_ARG, "FcInqCrvOnEdg");
  *edge = -1;
  *on = 0;
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, face->a, &shl) != 0) return 1;
  if (shl->mod == JK_TT_DELETED) return 0;
  if (JkFaceGet(tt, face->a, face->b, nullptr, &fc) != 0 || !fc) return 1;
  if (JkFaceGetMod(fc) == JK_TT_DELETED) return 0;
  JsListObj* edges = nullptr;
  if (JkFaceGetEdges(tt, face->a, face->b, &edges) != 0) return 1;
  int st = 0;
  for (int k = 0; st == 0 && *edge < 0 && k < JkTtCount(edges); ++k) {
    int cand = -1;
    JsNurbCurv* ec = nullptr;
    if (JkListGet(edges, k, &cand) != 0 || JkEdgGetCrv(tt, cand, &ec) != 0 || !ec) {
      st = 1;
      break;
    }
    int how = 0;
    double a = 0, b = 0;
    if (CrvIsOnCrv3d(tol, crv, ec, 20, &how, &a, &b)) {
      *edge = cand;
      *on = how;
      *t0 = a;
      *t1 = b;
    }
    JkCrvFree(&ec);
  }
  JkListDel(&edges);
  return st;
}
