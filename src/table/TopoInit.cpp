// Start-up and shut-down of the topology module: its message files, its
// settings and the unit-square template curves.
#include "table/TopoInit.h"

#include <cstring>

#include "common/DbModFiles.h"
#include "table/check/PuErr.h"

JsNurbCurv Jg2DCrv00to10;
JsNurbCurv Jg2DCrv10to11;
JsNurbCurv Jg2DCrv11to01;
JsNurbCurv Jg2DCrv01to00;

FILE* JgTopoDbgFileDesc = nullptr;
int JgTopoDbgGroup = 0;
int JgCdPtnIndex = -1;
int JgCdPtnCode = 0;
int JgTopoDbgLevel = 0;
int JgTopoFcCpyPosCode = 0;
int JgTopoSurfacesSet = 0;
int JgFcExtendKeepPrimType = 0;
int JgTopoFcMrgLbl = 0;
int JgGatherXlatorIds = 0;
int JgCurrXlatorId = 0;
char JgCurrXlatorName[10] = {};
int JgTopoOpenLoops = 0;
int JgFcExtPcntGtMax = 0;
int JgFcExtPcntLtMin = 0;
int JgFcExtendMeth = 0;
int JgApplPosCode = 0;
int JgNoOldLpFcSplit = 0;
JsListObj* JgTopoSplitList = nullptr;
int JgplzXlatorPair = 0;

namespace {

int gMsgBase = 0;
int gErrBase = 0;

// Constant arrays of the template curves: the layer never frees them (the
// curves are marked as borrowing their arrays, held apart from each other).
double gSquareKnots[4] = {0.0, 0.0, 1.0, 1.0};
double gCps00to10[4] = {0.0, 0.0, 1.0, 0.0};
double gCps10to11[4] = {1.0, 0.0, 1.0, 1.0};
double gCps11to01[4] = {1.0, 1.0, 0.0, 1.0};
double gCps01to00[4] = {0.0, 1.0, 0.0, 0.0};

void MakeSquareLine(JsNurbCurv* crv, double* cps) {
  std::memset(crv, 0, sizeof(*crv));
  crv->kind = JK_CRV_LINE;
  crv->flags = JK_NRB_BORROWED | JK_NRB_SPLIT;
  crv->kv.closed = 0;
  crv->kv.degree = 1;
  crv->kv.nknots = 4;
  crv->kv.t0 = 0.0;
  crv->kv.t1 = 1.0;
  crv->kv.knots = gSquareKnots;
  crv->rational = 0;
  crv->stride = 2;
  crv->shape = JK_SHAPE_STRAIGHT;
  crv->ncp = 2;
  crv->box[0] = cps[0] < cps[2] ? cps[0] : cps[2];
  crv->box[1] = cps[0] < cps[2] ? cps[2] : cps[0];
  crv->box[2] = cps[1] < cps[3] ? cps[1] : cps[3];
  crv->box[3] = cps[1] < cps[3] ? cps[3] : cps[1];
  crv->cps = cps;
  crv->app.kind = -1;
  crv->app.data = nullptr;
}

}  // namespace

int JkTopoInit(int, int) {
  if (DbModFilesLoad("Topo.ALERT", &gErrBase, "Topo.MSG", &gMsgBase) != 0) return 1;
  JkTopoGlobal(0, 0);
  return 0;
}

int JkTopoExit() {
  PuErrInit();
  return 0;
}

int JkTopoMsgID() { return gMsgBase; }

int JkTopoErrID() { return gErrBase; }

int JkTopoGlobal(int, int) {
  MakeSquareLine(&Jg2DCrv00to10, gCps00to10);
  MakeSquareLine(&Jg2DCrv10to11, gCps10to11);
  MakeSquareLine(&Jg2DCrv11to01, gCps11to01);
  MakeSquareLine(&Jg2DCrv01to00, gCps01to00);
  JgNoOldLpFcSplit = 0;
  JkListDel(&JgTopoSplitList);
  JgTopoSplitList = nullptr;
  JgplzXlatorPair = 0;
  JgChkWorkingCb = nullptr;
  JgChkErrCb = nullptr;
  JkTopoGlobalRepeat();
  return 0;
}

int JkTopoGlobalRepeat() {
  // The error set is reset first: its reset sets the check tolerances to the
  // point tolerance, and the module's own defaults below take their place.
  PuErrInit();
  JgTopoDbgFileDesc = stderr;
  JgTopoDbgGroup = 0;
  JgTopoDbgLevel = 0;
  JgTopoFcCpyPosCode = 1;
  JgTopoSurfacesSet = 1;
  JgFcExtendKeepPrimType = 0;
  JgChkTolCvSame = -1.0;
  JgChkTolCvMin = -1.0;
  JgChkTolGap = -1.0;
  JgCheckLevel = 15;
  JgChkCvSample = 15;
  JgTopoFcMrgLbl = 3;
  JgGatherXlatorIds = 0;
  JgCurrXlatorId = -1;
  std::memset(JgCurrXlatorName, 0, sizeof(JgCurrXlatorName));
  JgTopoOpenLoops = 0;
  JgFcExtPcntGtMax = 0;
  JgFcExtPcntLtMin = 0;
  JgFcExtendMeth = 17;
  JgApplPosCode = 0;
  return 0;
}
