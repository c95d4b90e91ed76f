// Coincident-vertex merging of a face, against its shell or within its loops.
#include "repair/FaceMrgVtxs.h"

#include <vector>

#include "core/JkList.h"
#include "edit/VtxMerge.h"
#include "geom/GeomPoint.h"
#include "query/EntLists.h"
#include "query/ShlVrtxs.h"
#include "repair/LoopGetVtxR.h"
#include "table/TopoErr.h"

namespace {

// The int32 values of a plain list (a keyed one converted first); the list
// is deleted.
int TakeInts(JsListObj** list, std::vector<int>* out) {
  out->clear();
  int st = 0;
  // The status st gates everything after it: once a conversion or a read fails, no further value
  // is taken, but the list is still deleted below and the first failure is what comes back. A null
  // list gives an empty vector.
  if (*list && (*list)->kind == 0) st = JkListConvert(list, 2);
  for (int i = 0; st == 0 && i < JkTtCount(*list); ++i) {
    int32_t v = -1;
    st = JkListGet(*list, i, &v);
    out->push_back(v);
  }
  JkListDel(list);
  return st;
}

// The vertex record when it can be read and is live, else null.
JsVertex* Live(JsApplTopTable* tt, int v) {
  JsVertex* rec = nullptr;
  // The index test comes first, so the -1 that the merge loops write over a merged entry counts as
  // not live and is never looked up.
  if (v < 0 || JkTtGetPtr(tt->tbl_vrtx, v, &rec) != 0 || rec->mod == JK_TT_DELETED) return nullptr;
  return rec;
}

bool Same(const JsVertex* a, const JsVertex* b, double tol) {
  const double p[3] = {a->pnt.x, a->pnt.y, a->pnt.z}, q[3] = {b->pnt.x, b->pnt.y, b->pnt.z};
  return JkPntSame(3, p, q, tol) != 0;
}

}  // namespace

int JkFaceMrgVtxs(double tol, JsApplTopTable* tt, int face, int shell) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceMrgVtxs");
  try {
    JsListObj* list = nullptr;
    std::vector<int> faceV, shellV;
    int st = JkFaceGetVtxs(tt, face, shell, &list);
    // TakeInts runs even when the gathering failed, because it also frees the list; the
    // gathering's own status wins over st2.
    if (int st2 = TakeInts(&list, &faceV); st == 0) st = st2;
    if (st != 0) return st;
    st = JkShlGetVrtxs(tt, shell, JK_SHL_EDGES_ALL, &list);
    if (int st2 = TakeInts(&list, &shellV); st == 0) st = st2;
    if (st != 0) return st;
    for (int v : shellV) {
      const JsVertex* kept = Live(tt, v);
      if (!kept) continue;
      // Stays false only when every entry of faceV is already -1, which ends the outer scan early.
      bool any = false;
      for (int& w : faceV) {
        if (w == -1) continue;
        any = true;
        const JsVertex* other = w == v ? nullptr : Live(tt, w);
        if (!other || !Same(kept, other, tol)) continue;
        if ((st = JkVtxMerge(tt, v, w)) != 0) return st;
        // The merge edits the table, so the record is fetched again before the next distance test.
        kept = Live(tt, v);
        w = -1;
      }
      if (!any) break;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkFaceMrgVtxs");
  }
}

int JkFaceMrgVtxs2(JsApplTopTable* tt, const JsXRef2* face, double tol) {
  if (!tt || !face) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceMrgVtxs2");
  try {
    JsShell* shl = nullptr;
    JsFace* fc = nullptr;
    if (int st = JkFaceGet(tt, face->a, face->b, &shl, &fc)) return st;
    if (shl->mod == JK_TT_DELETED || fc->mod == JK_TT_DELETED || fc->lp_indx < 0) return 0;
    JsListObj* list = nullptr;
    std::vector<int> vs;
    int st = JkLoopGetVtxR(tt, fc->lp_indx, &list);
    if (int st2 = TakeInts(&list, &vs); st == 0) st = st2;
    if (st != 0) return st;
    for (size_t i = 0; i < vs.size(); ++i) {
      const JsVertex* kept = Live(tt, vs[i]);
      if (!kept) continue;
      // Starting at i + 1 makes the earlier vertex the one that stays. With vs = {4, 7, 9} and 7
      // within tol of 4, 7 goes into 4, vs becomes {4, -1, 9}, and 9 is then tested against 4 but
      // not against 7.
      for (size_t j = i + 1; j < vs.size(); ++j) {
        const JsVertex* other = vs[j] == vs[i] ? nullptr : Live(tt, vs[j]);
        if (!other || !Same(kept, other, tol)) continue;
        if ((st = JkVtxMerge(tt, vs[i], vs[j])) != 0) return st;
        kept = Live(tt, vs[i]);
        vs[j] = -1;
      }
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkFaceMrgVtxs2");
  }
}
