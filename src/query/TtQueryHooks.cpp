// Installs, when the library is loaded, the topology queries that the table
// core calls back into (common/DbCallbacks.h): geometry loading, trimming
// boundaries, loop limits and the tangency tests of an edge.
#include "common/DbCallbacks.h"
#include "query/EdgGap.h"
#include "query/GeomLoad.h"
#include "query/LoopLim.h"

namespace {

const bool kInstalled = [] {
  JgTtUpCalls.dbTopoSetGeom = JkDbTopoSetGeom;
  JgTtUpCalls.trmBnd = TopTabGetTrmBnd;
  JgTtUpCalls.loopGetLim = JkLoopGetLim;
  JgTtUpCalls.loopGtTiteBox = JkLoopGtTiteBox;
  JgTtUpCalls.edgChkTanTol = JkEdgChkTanTol;
  JgTtUpCalls.edgChkTanAnywhere = JkEdgChkTanAnywhere;
  return true;
}();

}  // namespace
