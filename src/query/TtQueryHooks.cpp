// Installs, when the library is loaded, the topology queries that the table
// core calls back into (common/DbCallbacks.h): geometry loading, trimming
// boundaries, loop limits, the tangency tests of an edge, and a face's
// profile tree and blend method.
#include "common/DbCallbacks.h"
#include "query/EdgGap.h"
#include "query/FaceProf.h"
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
  JgTtUpCalls.faceToProf = JkFaceToProf;
  JgTtUpCalls.fcGtFlltFlg = JkFcGtFlltFlg;
  return true;
}();

}  // namespace
