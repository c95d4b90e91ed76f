// Attributes on an edge and the pre-edge record behind one use of an edge.
#include "table/EdgAttr.h"

#include "table/TopoErr.h"
#include "table/TtUtil.h"

using ttutil::EdgeAt;

int JkEdgAttrAdd(JsApplTopTable* tt, int edge, int type, int value) {
  JsEdge* rec = EdgeAt(tt, edge);
  // The edge is checked before the attribute is made, so a bad edge leaves no unlinked record
  // behind.
  if (!rec) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgAttrAdd: edge");
  JsTtAttr* attr = JkTtAttr(type, 0, value);
  if (!attr) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkEdgAttrAdd");
  attr->id = value;
  return TtBaseAddAttr(rec, attr);
}

JsTtAttr* JkEdgAttrGet(JsApplTopTable* tt, int edge, int type) {
  JsEdge* rec = EdgeAt(tt, edge);
  return rec ? TtBaseGetAttr(rec, type, 0) : nullptr;
}

int JkEdgAttrDel(JsApplTopTable* tt, int edge, JsTtAttr* attr) {
  // Tested before the edge is read, so a null attribute gives 0 even for a bad edge.
  if (!attr) return 0;
  JsEdge* rec = EdgeAt(tt, edge);
  if (!rec) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgAttrDel: edge");
  return TtBaseKillAttr(rec, attr);
}

int EdgGetPEdgPtr(JsApplTopTable* tt, const JsEdge* edge, int use, JsPreEdge** pe) {
  if (pe) *pe = nullptr;
  if (!tt || !edge || !pe) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgGetPEdgPtr");
  JsXRef2* ref = nullptr;
  JsLoop* lp = nullptr;
  // The use leads to the loop and the loop to the pre-edge: a use holding {4, 2} gives pre-edge 2
  // of loop 4.
  if (JkTtGetPtr(edge->list_img, use, &ref) != 0) return 1;
  if (JkTtGetPtr(tt->tbl_loop, ref->a, &lp) != 0) return 1;
  // Cleared again on failure, so the caller gets null whatever the last read wrote.
  return JkTtGetPtr(lp->list_uvcv, ref->b, pe) != 0 ? (*pe = nullptr, 1) : 0;
}
