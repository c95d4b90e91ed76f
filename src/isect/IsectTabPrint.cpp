// The stdout print of an intersection table through the intersection
// tables' own print routine.
#include "isect/IsectTabPrint.h"

#include "table/TopoErr.h"

JsIsectPrintOps JgIsectPrintOps = {nullptr};

void IsectTabPrintStdout(const JsShapeIsectTable* table) {
  if (!table) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabPrintStdout");
    return;
  }
  if (!JgIsectPrintOps.intvLocTabPrint) {
    TopoErrLog(TOPO_ERR_NO_HOOK, "IsectTabPrintStdout: the interval location table print");
    return;
  }
  try {
    JgIsectPrintOps.intvLocTabPrint(stdout, table);
    std::fflush(stdout);
  } catch (...) {
    TopoErrCaught("IsectTabPrintStdout");
  }
}
