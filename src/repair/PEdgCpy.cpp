// The detached copy of a pre-edge record, for operations that make a new
// pre-edge from an old one.
#include "repair/PEdgCpy.h"

#include "table/TopoErr.h"

int JkPEdgCpy(const JsPreEdge* src, JsPreEdge* dst) {
  if (!src || !dst) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgCpy");
  *dst = *src;
  dst->edg_indx = -1;
  dst->loop_index = -1;
  dst->next = -1;
  dst->edge_dir = 0;
  dst->loop_dir = 0;
  JkTtTouch(dst);
  return 0;
}
