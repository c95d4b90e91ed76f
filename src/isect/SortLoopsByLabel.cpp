// The label-aware loop sort, forwarded to the intersection tables' own
// routine once it is installed.
#include "isect/SortLoopsByLabel.h"

#include "table/TopoErr.h"

JsIsectLoopOps JgIsectLoopOps = {nullptr};

int SortLoopsByLabel(JsApplTopTable* tt, JsListObj* loops) {
  if (!tt || !loops) return TopoErrLog(TOPO_ERR_BAD_ARG, "SortLoopsByLabel");
  if (!JgIsectLoopOps.sortLoopsByLabel) return TopoErrLog(TOPO_ERR_NO_HOOK, "SortLoopsByLabel: the label-aware loop sort");
  try {
    return JgIsectLoopOps.sortLoopsByLabel(tt, loops);
  } catch (...) {
    return TopoErrCaught("SortLoopsByLabel");
  }
}
