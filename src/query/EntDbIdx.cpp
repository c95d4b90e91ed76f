// Database identifiers of the records of a topology table.
#include "query/EntDbIdx.h"

#include "table/TopoErr.h"

namespace {

// Turns a record index into a database identifier: the record is fetched, then JkDbIdxGet resolves
// its db_idx into *out. Records held directly by the topology table share this template, which
// picks the table by member pointer. Pre-edges and faces sit in a list of their loop or shell, so
// their functions fetch that parent first. A failed fetch answers 1 whatever its own status was.
template <class T>
int FromList(JsApplTopTable* tt, JsListObj* JsApplTopTable::*list, int i, int* out, const char* op) {
  if (!tt || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  T* rec = nullptr;
  if (JkTtGetPtr(tt->*list, i, &rec) != 0) return 1;
  return JkDbIdxGet(rec->db_idx, tt, out);
}

}  // namespace

int JkVtxGetDbIdx(JsApplTopTable* tt, int vertex, int* out) {
  return FromList<JsVertex>(tt, &JsApplTopTable::tbl_vrtx, vertex, out, "JkVtxGetDbIdx");
}

int JkLpGetDbIdx(JsApplTopTable* tt, int loop, int* out) {
  return FromList<JsLoop>(tt, &JsApplTopTable::tbl_loop, loop, out, "JkLpGetDbIdx");
}

int JkShlGetDbIdx(JsApplTopTable* tt, int shell, int* out) {
  return FromList<JsShell>(tt, &JsApplTopTable::tbl_shell, shell, out, "JkShlGetDbIdx");
}

int JkShapeGetDbIdx(JsApplTopTable* tt, int shape, int* out) {
  return FromList<JsShape>(tt, &JsApplTopTable::tbl_shape, shape, out, "JkShapeGetDbIdx");
}

int JkPEdgGetDbIdx(JsApplTopTable* tt, int position, int loop, int* out) {
  if (!tt || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetDbIdx");
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  if (!lp->list_uvcv) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetDbIdx");
  if (JkTtGetPtr(lp->list_uvcv, position, &pe) != 0) return 1;
  return JkDbIdxGet(pe->db_idx, tt, out);
}

int JkFaceGetDbIdx(JsApplTopTable* tt, int shell, int face, int* out) {
  if (!tt || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceGetDbIdx");
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
  // Tested before the face list is read, so under a DELETED shell even a face index out of range
  // answers 0, not 1.
  if (shl->mod == JK_TT_DELETED) return 0;
  if (JkTtGetPtr(shl->list_face, face, &fc) != 0) return 1;
  if (JkFaceGetMod(fc) == JK_TT_DELETED) return 0;
  return JkDbIdxGet(fc->db_idx, tt, out);
}
