// Pre-edge records by position, the vertices at a pre-edge's ends and an
// edge's parameter bounds.
#include "edit/PEdgGet.h"

#include "edit/LoopLinks.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"

// Turns loop and pre-edge positions into records and reads single values from them. JkPEdgGetVert
// and JkPEdgGetMod go through JkPEdgGet, which takes the pre-edge before the loop, while
// JkPEdgGet2 and JkPEdgGetMod take the loop first. In a JsXRef2, a is the loop and b the pre-edge.
int JkPEdgGet(JsApplTopTable* tt, int pe, int loop, JsPreEdge** ptr) {
  const char* op = "JkPEdgGet";
  if (!tt || !ptr) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *ptr = nullptr;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  if (!lp->list_uvcv) {
    TopoErrLog(TOPO_ERR_BAD_ARG, op);
    return JK_TT_NO_PEDGE_LIST;
  }
  return JkTtGetPtr(lp->list_uvcv, pe, ptr) != 0 ? 1 : 0;
}

int JkPEdgGet2(JsApplTopTable* tt, int loop, int pe, JsLoop** loopPtr, JsPreEdge** pePtr) {
  const char* op = "JkPEdgGet2";
  if (loopPtr) *loopPtr = nullptr;
  if (pePtr) *pePtr = nullptr;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  if (pe < 0 || !lp->list_uvcv) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsPreEdge* rec = nullptr;
  if (JkTtGetPtr(lp->list_uvcv, pe, &rec) != 0) return 1;
  // The outputs are set only when both fetches have succeeded, so a caller never gets a loop
  // without its pre-edge.
  if (loopPtr) *loopPtr = lp;
  if (pePtr) *pePtr = rec;
  return 0;
}

int JkPEdgGetVert(JsApplTopTable* tt, const JsXRef2* ref, int end, int* vtx) {
  const char* op = "JkPEdgGetVert";
  if (!tt || !ref || !vtx) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *vtx = -1;
  JsPreEdge* pe = nullptr;
  if (int st = JkPEdgGet(tt, ref->b, ref->a, &pe)) return st;
  // A direction of 0 means not yet worked out; the call stores it in the record, so this reading
  // function can change the table.
  if (pe->loop_dir == 0 && JkPEdgSetLoopDir(tt, ref->b, ref->a) != 0) return 1;
  if (pe->edge_dir == 0 && JkPEdgSetEdgDir(tt, ref->b, ref->a) != 0) return 1;
  // Fetched again so that the product below uses the directions just stored.
  if (JkPEdgGet(tt, ref->b, ref->a, &pe) != 0) return 1;
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e) != 0) return 1;
  // With loop_dir 1 and edge_dir -1 the product is -1, so end 0 picks vertices[1] and end 1 picks
  // vertices[0]; with a product of 1, end 0 picks vertices[0].
  const bool against = pe->loop_dir * pe->edge_dir == -1;
  const bool atEnd = end != 0;
  *vtx = e->vertices[against != atEnd ? 1 : 0];
  return 0;
}

int JkPEdgGetMod(JsApplTopTable* tt, int loop, int pe, int* mod) {
  if (!tt || !mod) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetMod");
  *mod = -1;
  JsPreEdge* rec = nullptr;
  // The status is passed on as it is, so a missing pre-edge list stays distinguishable from a
  // failed read.
  if (int st = JkPEdgGet(tt, pe, loop, &rec)) return st;
  *mod = rec->mod;
  return 0;
}

int JkEdgGetNrbBnds(JsApplTopTable* tt, int edge, double* bounds) {
  if (!tt || !bounds) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgGetNrbBnds");
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  bounds[0] = e->interval[0];
  bounds[1] = e->interval[1];
  return 0;
}
