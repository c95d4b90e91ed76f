// The stdout print of a cut edge's interval location table.
#include "isect/IsectTabPrint.h"

#include "table/TopoErr.h"

void IsectTabPrintStdout(const JsIntvLocTab* table) {
  if (!table) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabPrintStdout");
    return;
  }
  IsectTabSgDataPrint(stdout, table);
  std::fflush(stdout);
}
