// The accessors of single face, loop, pre-edge and edge records.
#include "query/EntAcc.h"

#include <unordered_set>
#include <vector>

#include "common/DbCallbacks.h"
#include "query/QueryHooks.h"
#include "core/JkLbl.h"
#include "core/JkMem.h"
#include "handles/JkTopoHndl.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// The loop and its pre-edge; 1 when either cannot be fetched.
int LoopPe(JsApplTopTable* tt, int preEdge, int loop, JsLoop** lp, JsPreEdge** pe) {
  // The states of both records are left unchecked, so callers that refuse DELETED ones test mod
  // themselves.
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, lp)) return st;
  return JkTtGetPtr((*lp)->list_uvcv, preEdge, pe);
}

// The walk of JkFaceGetPEdgs from the face's first loop into out.
int FacePEdgs(JsApplTopTable* tt, int first, JsListObj* out);

}  // namespace

int JkPEdgGetEdgDir(JsApplTopTable* tt, int preEdge, int loop, int* dir) {
  const char* op = "JkPEdgGetEdgDir";
  // Tested before the table, so a null dir answers JK_ACC_REFUSED even when tt is null as well.
  if (!dir) {
    TopoErrLog(TOPO_ERR_BAD_ARG, op);
    return JK_ACC_REFUSED;
  }
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (int st = LoopPe(tt, preEdge, loop, &lp, &pe)) return st;
  // Any value but 1 and -1 counts as not yet known. Working it out goes through the table, so the
  // record is fetched again and the answer read from there; a getter call can thus modify the
  // pre-edge.
  if (pe->edge_dir != 1 && pe->edge_dir != -1) {
    if (JkPEdgSetEdgDir(tt, preEdge, loop) != 0) return 1;
    if (int st = JkTtGetPtr(lp->list_uvcv, preEdge, &pe)) return st;
  }
  *dir = pe->edge_dir;
  return 0;
}

int JkPEdgGetLpDir(JsApplTopTable* tt, int preEdge, int loop, int* dir) {
  if (!tt || !dir) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetLpDir");
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (int st = LoopPe(tt, preEdge, loop, &lp, &pe)) return st;
  *dir = pe->loop_dir;
  return 0;
}

int JkPEdgGetNxt(JsApplTopTable* tt, int preEdge, int loop, int* next) {
  const char* op = "JkPEdgGetNxt";
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  // The order of the tests fixes the status: a DELETED loop answers as a bad argument even when
  // next is null or the list is missing.
  if (lp->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (!lp->list_uvcv || !next) {
    TopoErrLog(TOPO_ERR_BAD_ARG, op);
    return JK_ACC_REFUSED;
  }
  JsPreEdge* pe = nullptr;
  if (int st = JkTtGetPtr(lp->list_uvcv, preEdge, &pe)) return st;
  if (pe->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *next = pe->next;
  return 0;
}

int JkFaceGetSrfF(JsApplTopTable* tt, int face, int shell, JsNurbSurf** srf, int flags) {
  if (srf) *srf = nullptr;
  // The reference is {shell, face}, the reverse of the parameter order. Flag bits other than value
  // 2 have no effect here.
  const JsXRef2 ref{shell, face};
  return JkTopTabGetGeom(tt, (flags & 2) ? JK_TTG_FACE_TRM : JK_TTG_FACE_SRF, &ref, nullptr,
                         reinterpret_cast<void**>(srf));
}

int JkFaceGetLabel(JsApplTopTable* tt, int face, int shell, int32_t** label) {
  const char* op = "JkFaceGetLabel";
  if (!tt || !label) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *label = nullptr;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0) return 1;
  // The face's own label wins, and the database is not asked. A negative db_idx means there is no
  // record to ask, which is success with a null label.
  if (fc->label) return JkLblDup(fc->label, label);
  if (fc->db_idx < 0) return 0;
  JsDbIdx* rec = nullptr;
  if (JkTtGetPtr(tt->list_idxs, fc->db_idx, &rec) != 0) return 1;
  // The hook is a function pointer that may not be installed, so it is tested before the call.
  if (!JkDbLblGet) return TopoErrLog(TOPO_ERR_NO_HOOK, op);
  const int st = JkDbLblGet(rec->db, label);
  // Whatever the hook stored before failing is released, so the caller has nothing to free after
  // an error.
  if (st != 0) JkMemFree(label);
  return st;
}

int JkFaceSetLabel(JsApplTopTable* tt, int face, int shell, int32_t* label) {
  // Comes before the table check, so a null label answers 0 even with a null table.
  if (!label) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceSetLabel");
  JsFace* fc = nullptr;
  // When the face cannot be fetched the block has not been taken over and still belongs to the
  // caller.
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0) return 1;
  // Setting the block the face already holds must not free it, or the face would keep a pointer to
  // released memory.
  if (fc->label != label) JkMemFree(&fc->label);
  fc->label = label;
  return 0;
}

int JkFaceGetPEdgs(JsApplTopTable* tt, int shell, int face, JsListObj** list) {
  const char* op = "JkFaceGetPEdgs";
  if (!tt || !list) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *list = nullptr;
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
  // A DELETED shell leaves fc null, so the test below refuses it with the same status as a DELETED
  // face.
  if (shl->mod != JK_TT_DELETED) {
    if (int st = JkTtGetPtr(shl->list_face, face, &fc)) return st;
  }
  if (!fc || JkFaceGetMod(fc) == JK_TT_DELETED) {
    TopoErrLog(TOPO_ERR_BAD_ARG, op);
    return JK_ACC_REFUSED;
  }
  JsListObj* out = nullptr;
  if (int st = JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 10, 10, 0, &out)) return st;
  // The list stays in the local out until the walk has succeeded; each failure deletes it here
  // while *list is still null.
  auto fail = [&](int st) {
    JkListDel(&out);
    return st;
  };
  try {
    if (int st = FacePEdgs(tt, fc->lp_indx, out)) return fail(st);
  } catch (...) {
    return fail(TopoErrCaught(op));
  }
  *list = out;
  return 0;
}

namespace {

int FacePEdgs(JsApplTopTable* tt, int first, JsListObj* out) {
  const char* op = "JkFaceGetPEdgs";
  // The bound is tested as each loop is taken from the stack, not per entry. With 12 edges in the
  // table the walk stops at the next loop once the list holds more than 60 entries.
  const long limit = 5L * JkTtCount(tt->tbl_edge);
  // Loops in the order of a walk that takes a loop's pre-edges, then its
  // lp_nxt chain, then its inner loops: a stack holds what is still to come.
  std::vector<int> todo;
  std::unordered_set<int> seen;
  if (first >= 0) todo.push_back(first);
  while (!todo.empty()) {
    const int l = todo.back();
    todo.pop_back();
    // A loop index that is already in seen means the links form a cycle or meet again, and
    // following them could go on without end.
    if (out->count > limit || !seen.insert(l).second) {
      TopoErrLog(TOPO_ERR_LOOP_TREE, op);
      return JK_ACC_REFUSED;
    }
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, l, &lp)) return st;
    for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
      JsPreEdge* pe = nullptr;
      if (int st = JkTtGetPtr(lp->list_uvcv, i, &pe)) return st;
      // Skipped slots still count in i, so each reference holds the pre-edge's true index in the
      // loop's list.
      if (pe->mod == JK_TT_DELETED) continue;
      const JsXRef2 ref{l, i};
      if (int st = JkListSet(out, out->count, &ref)) return st;
    }
    // The inner loop is pushed first so that the successor is popped first. If loop 1 has lp_nxt 2
    // and lp_in 5, and loop 2 has lp_nxt 3 and lp_in 6, the order is 1, 2, 3, 6, 5.
    if (lp->lp_in >= 0) todo.push_back(lp->lp_in);
    if (lp->lp_nxt >= 0) todo.push_back(lp->lp_nxt);
  }
  return 0;
}

}  // namespace

int JkEdgFcGetPEdg(JsApplTopTable* tt, int edge, int face, int shell, int* preEdge, int* loop) {
  if (preEdge) *preEdge = -1;
  if (loop) *loop = -1;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgFcGetPEdg");
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  for (int i = 0; i < JkTtCount(e->list_img); ++i) {
    JsXRef2* img = nullptr;
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(e->list_img, i, &img)) return st;
    if (int st = JkTtGetPtr(tt->tbl_loop, img->a, &lp)) return st;
    // The first match ends the search. When an edge has two pre-images on the same face, the one
    // earlier in list_img is reported. No match is still status 0, so callers must test for -1.
    if (lp->face_indx.a == shell && lp->face_indx.b == face) {
      if (preEdge) *preEdge = img->b;
      if (loop) *loop = img->a;
      return 0;
    }
  }
  return 0;
}

void JkEdgsGetSharedVtx(JsApplTopTable* tt, int edge1, int edge2, int vtx[2]) {
  if (!vtx) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgsGetSharedVtx");
    return;
  }
  vtx[0] = vtx[1] = -1;
  try {
    // The handles may throw, and all four vertices are read before vtx gets a result, so an edge
    // that cannot be read leaves both entries at -1.
    const JcTtEdgHndl e1(tt, edge1), e2(tt, edge2);
    const int a0 = e1.vtx(0).ent(), a1 = e1.vtx(1).ent();
    const int b0 = e2.vtx(0).ent(), b1 = e2.vtx(1).ent();
    int k = 0;
    // Edge 1 (3, 8) against edge 2 (8, 3) gives {3, 8}; against (8, 9) it gives {8, -1}, since k
    // has not moved and the end vertex takes the first place. The a1 != a0 test keeps a closed
    // edge 1 from reporting its vertex twice.
    if (a0 == b0 || a0 == b1) vtx[k++] = a0;
    if (a1 != a0 && (a1 == b0 || a1 == b1)) vtx[k] = a1;
  } catch (...) {
    TopoErrCaught("JkEdgsGetSharedVtx");
  }
}

void JkPEdgsGetSharedVtx(JsApplTopTable* tt, const JsXRef2* pe1, const JsXRef2* pe2, int vtx[2]) {
  if (!vtx || !pe1 || !pe2) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgsGetSharedVtx");
    // The output is set even when a reference is null, so the caller does not read old values.
    if (vtx) vtx[0] = vtx[1] = -1;
    return;
  }
  vtx[0] = vtx[1] = -1;
  int e1 = -1, e2 = -1;
  try {
    // Each pre-edge is resolved to its edge here, and the comparison is left to
    // JkEdgsGetSharedVtx. The order of the result therefore follows the first edge's own start and
    // end, not the direction of its pre-edge.
    e1 = JcTtPEHndl(tt, *pe1).edg().ent();
    e2 = JcTtPEHndl(tt, *pe2).edg().ent();
  } catch (...) {
    TopoErrCaught("JkPEdgsGetSharedVtx");
    return;
  }
  JkEdgsGetSharedVtx(tt, e1, e2, vtx);
}
