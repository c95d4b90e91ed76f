// Vertex lookup and making within one shell.
#include "edit/VtxInShl.h"

#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "query/EdgGtShape.h"
#include "query/VtxTol.h"
#include "table/TopoErr.h"

namespace {

// The shell of the vertex's first edge whose shell is known, -1 when none.
int VtxShell(JsApplTopTable* tt, const JsVertex& v, int* shell) {
  *shell = -1;
  for (int i = 0; i < JkTtCount(v.edges); ++i) {
    int32_t e = -1;
    if (int st = JkListGet(v.edges, i, &e)) return st;
    int s = -1;
    if (JkEdgGtShlIndx(tt, e, &s) == 0 && s >= 0) {
      *shell = s;
      return 0;
    }
  }
  return 0;
}

// Index order settles ties. The first near vertex found in shell ends the scan, while one without
// edges or a known shell is only remembered, so a later vertex in shell still wins over it.
int Find(JsApplTopTable* tt, const JsPoint& p, double tol, int shape, int shell, JsListObj* list, int* vertex) {
  int candidate = -1;
  const int n = JkTtCount(tt->tbl_vrtx);
  for (int i = 0; i < n; ++i) {
    JsVertex* v = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_vrtx, i, &v)) return st;
    if (v->mod == JK_TT_DELETED || v->shape_indx != shape) continue;
    double lim = tol;
    // A vertex's own tolerance can only widen the search: with tol 0.01 and an own tolerance of
    // 0.02 the limit becomes 0.025, while an own tolerance of 0.004 gives 0.005 and leaves 0.01.
    if (JgFtrVersion >= 2000) {
      const double own = 1.25 * JkVtxGtTolIfSet(tt, i);
      if (own > lim) lim = own;
      if (int st = JkTtGetPtr(tt->tbl_vrtx, i, &v)) return st;
    }
    const double dx = v->pnt.x - p.x, dy = v->pnt.y - p.y, dz = v->pnt.z - p.z;
    // The test is strict, so a vertex exactly at the limit is passed over, and so is one whose
    // distance is not a number.
    if (!(dx * dx + dy * dy + dz * dz < lim * lim)) continue;
    if (list) {
      // With a list the edges are not consulted and no candidate is kept. A vertex beyond the
      // list's end counts as belonging to no shell.
      if (i >= JkTtCount(list)) continue;
      int32_t s = -1;
      if (int st = JkListGet(list, i, &s)) return st;
      if (s == shell) {
        *vertex = i;
        return 0;
      }
      continue;
    }
    if (JkTtCount(v->edges) == 0) {
      if (candidate < 0) candidate = i;
      continue;
    }
    int s = -1;
    if (int st = VtxShell(tt, *v, &s)) return st;
    if (s == shell) {
      *vertex = i;
      return 0;
    }
    if (s < 0 && candidate < 0) candidate = i;
  }
  *vertex = candidate;
  return 0;
}

// Sets the vertex's entry of the list to shell, filling the gap with -1.
int SetShell(JsListObj* list, int vertex, int shell) {
  const int32_t none = -1;
  // Setting at the current count appends. For a list of 3 entries and vertex 5, entries 3 and 4
  // become -1 before entry 5 is set.
  while (JkTtCount(list) < vertex) {
    if (int st = JkListSet(list, JkTtCount(list), &none)) return st;
  }
  const int32_t s = shell;
  return JkListSet(list, vertex, &s);
}

}  // namespace

int JkGtVtxInShl(JsApplTopTable* tt, const JsPoint* pt, double tol, int shape, int shell, JsListObj* shellOfVertex,
                 int* vertex) {
  const char* op = "JkGtVtxInShl";
  if (vertex) *vertex = -1;
  if (!tt || !pt || !vertex) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    return Find(tt, *pt, tol, shape, shell, shellOfVertex, vertex);
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int JkVtxMkShl(JsApplTopTable* tt, const JsPoint* pt, double tol, int shape, int shell, JsListObj* shellOfVertex,
               int* vertex) {
  const char* op = "JkVtxMkShl";
  if (vertex) *vertex = -1;
  if (!tt || !pt || !vertex) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    int v = -1;
    if (int st = Find(tt, *pt, tol, shape, shell, shellOfVertex, &v)) return st;
    if (v < 0) {
      if (int st = JkVtxMkUnique(tt, pt, shape, &v)) return st;
      if (shellOfVertex) {
        // Without its entry the new vertex would be passed over by later searches through the
        // list, so it is deleted again; *vertex is still -1 then.
        if (int st = SetShell(shellOfVertex, v, shell)) {
          JkVtxDel(tt, v);
          return st;
        }
      }
    }
    *vertex = v;
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
