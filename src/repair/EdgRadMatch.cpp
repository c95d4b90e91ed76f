// The radial mate of a pre-edge around a non-manifold edge, chosen by the
// orientation signs of its two neighbours in the radial order.
#include "repair/EdgRadMatch.h"

#include "core/JkGlobals.h"
#include "geom/GeomTol.h"
#include "table/EdgRadSort.h"
#include "table/TopoErr.h"

namespace {

// The orientation sign of pre-image k of the list: face_dir x loop_dir x
// edge_dir. 1 (logged) when a record cannot be read or the sign is 0.
int EdgPEdgSign(JsApplTopTable* tt, JsListObj* imgs, int k, int* sign) {
  *sign = 0;
  JsXRef2* r = nullptr;
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  JsFace* fc = nullptr;
  if (JkTtGetPtr(imgs, k, &r) != 0 || JkTtGetPtr(tt->tbl_loop, r->a, &lp) != 0 ||
      JkTtGetPtr(lp->list_uvcv, r->b, &pe) != 0 || JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &fc) != 0)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgPEdgSign");
  *sign = fc->face_dir * pe->loop_dir * pe->edge_dir;
  if (*sign != 1 && *sign != -1) {
    *sign = 0;
    return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgPEdgSign: no orientation");
  }
  return 0;
}

// The mate of the entry at *p of an edge of n >= 3 pre-images, sorting the
// edge first when it is not sorted (*p then follows its entry). 0 with
// *mate -1 when the tries run out.
int EdgRadMate(JsApplTopTable* tt, int edge, int* p, int* mate) {
  *mate = -1;
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgRadMate");
  if (!e->sorted) {
    JsXRef2* r = nullptr;
    if (JkTtGetPtr(e->list_img, *p, &r) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgRadMate");
    const JsXRef2 entry = *r;
    if (int st = JkEdgRadSort(tt, edge, JgTolPoint)) return st;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgRadMate");
    int at = -1;
    if (JkEdgGetPEdgIdx(tt, edge, entry.a, entry.b, &at) != 0)
      return TopoErrLog(TOPO_ERR_RADIAL_SORT, "EdgRadMate: entry lost by the sort");
    *p = at;
  }
  const int n = JkTtCount(e->list_img);
  int s = 0;
  if (int st = EdgPEdgSign(tt, e->list_img, *p, &s)) return st;
  const int prev = *p == 0 ? n - 1 : *p - 1;
  const int next = *p + 1 == n ? 0 : *p + 1;
  int cand = next, tries = 2;
  if (JgFtrVersion < 1500) {
    if (n > 3 || s == 1) cand = prev;
    tries = n == 3 ? 1 : 2;
  } else if (JgFtrVersion < 2000 || n == 3) {
    cand = s == 1 ? next : prev;
  } else {
    cand = s == 1 ? prev : next;
  }
  for (int k = 0; k < tries; ++k) {
    int c = 0;
    if (int st = EdgPEdgSign(tt, e->list_img, cand, &c)) return st;
    if (c * s == -1) {
      *mate = cand;
      return 0;
    }
    cand = cand == prev ? next : prev;
  }
  return 0;
}

int Match(JsApplTopTable* tt, int edge, int pi, int* mate) {
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgRadMatch");
  const int n = JkTtCount(e->list_img);
  if (n <= 1) return 0;
  if (pi < 0 || pi >= n) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgRadMatch: position");
  if (n == 2) {
    const int other = pi == 0 ? 1 : 0;
    int a = 0, b = 0;
    if (EdgPEdgSign(tt, e->list_img, pi, &a) != 0 || EdgPEdgSign(tt, e->list_img, other, &b) != 0) return 1;
    if (a * b == 1) return 1;
    *mate = other;
    return 0;
  }
  int p = pi, m = -1;
  if (EdgRadMate(tt, edge, &p, &m) != 0 || m < 0) return 1;
  if (JgFtrVersion >= 1500) {
    int back = -1, q = m;
    if (EdgRadMate(tt, edge, &q, &back) != 0 || back != p) return 1;
  }
  *mate = m;
  return 0;
}

}  // namespace

int JkEdgGetPEdgIdx(JsApplTopTable* tt, int edge, int loop, int pedge, int* idx) {
  if (idx) *idx = -1;
  if (!tt || !idx) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgGetPEdgIdx");
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgGetPEdgIdx");
  const int n = JkTtCount(e->list_img);
  for (int k = 0; k < n; ++k) {
    JsXRef2* r = nullptr;
    if (JkTtGetPtr(e->list_img, k, &r) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgGetPEdgIdx");
    if (r->a == loop && r->b == pedge) {
      *idx = k;
      return 0;
    }
  }
  return 1;
}

int JkEdgRadMatch(JsApplTopTable* tt, int edge, int pi, int* mate) {
  if (mate) *mate = -1;
  if (!tt || !mate) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgRadMatch");
  try {
    const int st = Match(tt, edge, pi, mate);
    if (st != 0) *mate = -1;
    return st;
  } catch (...) {
    *mate = -1;
    return TopoErrCaught("JkEdgRadMatch");
  }
}
