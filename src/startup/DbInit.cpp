// Start-up and shut-down of the library.
#include "startup/DbInit.h"

#include <mutex>
#include <vector>

#include "common/DbHookFill.h"
#include "settings/CdPrt.h"
#include "settings/CdUnit.h"
#include "core/JkCoreAlert.h"
#include "core/JkData.h"
#include "core/JkMsg.h"
#include "core/JkSym.h"
#include "dimeval/DimUnit.h"
#include "dimeval/DimenInit.h"
#include "ds/DsSystem.h"
#include "feature/CdLblBuffer.h"
#include "feature/CdLblPrint.h"
#include "feature/CdVarCb.h"
#include "feature/LblMgr.h"
#include "font/FontInit.h"
#include "font/FontLoad.h"
#include "geom/GeomTol.h"
#include "om/OmClass.h"
#include "sketch/CdCnsDraw.h"
#include "cns/CnsSys.h"
#include "common/DbCallbacks.h"
#include "startup/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "pick/PickHooks.h"
#include "curve/CdWire.h"
#include "startup/DbClassInit.h"
#include "startup/DbGlobalInit.h"
#include "startup/DbInitTest.h"
#include "common/DbModFiles.h"
#include "table/TopoInit.h"
#include "tess/TessInit.h"

namespace {
int gFailBase = 0;  // "DbFailure.MSG"

std::mutex gTestMutex;
std::vector<int> gTrace;
std::vector<int> gFailing;

// Runs one step that can fail: records it, and either reports the forced
// failure or runs it. True when the step failed.
template <class F>
bool Fails(int step, F&& run) {
  if (DbStepEnter(step)) return true;
  return run() != 0;
}
// The core's alert file is loaded before anything can be reported, so that
// reporting a later fault never needs memory to find it (a failure there
// would be lost inside the report). A missing file is no failure: faults
// are then logged by number.
int LoadCoreAlerts() {
  char path[4096];
  const int found = JkDataFind("msg/Core.ALERT", path, sizeof path);
  if (found == kJkDataFindFailed) return 1;
  if (found != 0) return 0;
  return JkCoreErrID() != 0 ? 0 : 1;
}
}  // namespace

bool DbStepEnter(int step) {
  std::lock_guard<std::mutex> lock(gTestMutex);
  gTrace.push_back(step);
  for (int s : gFailing) {
    if (s == step) return true;
  }
  return false;
}

#ifdef TARVO_TEST_HOOKS
int JkDbTestFailStep(int step) {
  const bool start = step >= kDbStepErrFile && step <= kDbStepLblMgr;
  const bool exit = step >= kDbExitLblMgr && step <= kDbExitCns;
  if (!start && !exit) return DbErrLog(kDbErrBadArg, "JkDbTestFailStep");
  try {
    std::lock_guard<std::mutex> lock(gTestMutex);
    gFailing.push_back(step);
    return 0;
  } catch (...) {
    return DbErrCaught("JkDbTestFailStep");
  }
}

void JkDbTestReset() {
  std::lock_guard<std::mutex> lock(gTestMutex);
  gTrace.clear();
  gFailing.clear();
}

int JkDbTestTrace(int* steps, int max) {
  std::lock_guard<std::mutex> lock(gTestMutex);
  const int n = static_cast<int>(gTrace.size());
  for (int i = 0; steps && i < n && i < max; ++i) steps[i] = gTrace[i];
  return n;
}

int JkDbTestFailureMsgID() { return gFailBase; }

int JkDbTestUnregister() {
  try {
    DbHooksUnset();
    JkCbVarGetVal(nullptr);
    JkCbVarGetValObj(nullptr);
    return OmClassesClear();
  } catch (...) {
    return DbErrCaught("JkDbTestUnregister");
  }
}
#endif  // TARVO_TEST_HOOKS

int JkDbInit(int reinit, int reserved) {
  try {
    // A step that reports a fault and carries on (a missing settings file,
    // a style library it cannot write) has started on defaults; when the
    // report itself was lost for lack of memory, that start would be silent,
    // so it fails instead.
    const long lostBefore = JkErrLostCnt();
    // A base is published only when its file loaded, so a failed start
    // leaves the accessors answering 0 for the files that did not load.
    if (Fails(kDbStepErrFile, [] { return LoadCoreAlerts() != 0 ? 1 : DbMsgLoadAlerts(); })) return 1;
    if (Fails(kDbStepMsgFile, DbMsgLoadMessages)) return 1;
    if (Fails(kDbStepFailFile, [] { return DbModFilesLoad(nullptr, nullptr, "DbFailure.MSG", &gFailBase); })) {
      return 1;
    }

    if (Fails(kDbStepGeom, [] { return JkGeomInit(0, 0); })) return 1;
    if (Fails(kDbStepTopo, [] { return JkTopoInit(0, 0); })) return 1;
    if (Fails(kDbStepNurbs, [] { return JkNurbsInit(0, 0); })) return 1;
    if (Fails(kDbStepDimen, [] { return JkDimenInit(0, 0); })) return 1;
    if (Fails(kDbStepFont, [] { return fnSysInit(0, 0); })) return 1;
    if (Fails(kDbStepTess, [] { return JkTessInit(0, 0); })) return 1;

    // The evaluator's variable callbacks; their results are not tested.
    DbStepEnter(kDbStepVarCb);
    JkCbVarGetVal(CdVarGetNumVal);
    JkCbVarGetValObj(CdVarGetValObj);

    if (Fails(kDbStepUnits, [] { return CdCfInit(); })) return 1;
    if (Fails(kDbStepGlobal, [&] { return JkDbGlobalInit(reinit, reserved); })) return 1;
    if (Fails(kDbStepDimUnits, [] { return dmUnitSet(JgCfLin.id, JgCfLin.factor, JgCfLin.name, 1.0); })) {
      return 1;
    }
    // The test hook cannot fail the master registration; a registrar that
    // throws does.
    DbStepEnter(kDbStepClasses);
    if (DbClassInit() != 0) return 1;

    // The solver adapter is made only out of memory; without it start-up
    // fails (cnsSysInit has logged why). The last two cannot fail.
    DbStepEnter(kDbStepCns);
    cnsSysInit();
    if (!JgPrf3Instance) return 1;
    DbStepEnter(kDbStepCallbacks);
    DbInitCb();
    DbStepEnter(kDbStepLblMgr);
    LblMgrInit();
    if (JkErrLostCnt() != lostBefore) return DbErrLog(kDbErrNoMemory, "JkDbInit");
    return 0;
  } catch (...) {
    // Anything thrown by a step must not leave the library: it is a failed
    // start.
    return DbErrCaught("JkDbInit");
  }
}

int JkDbExit() {
  try {
    // The first three steps cannot fail.
    DbStepEnter(kDbExitLblMgr);
    LblMgrExit();
    CdLblBuffer(0);
    CdCnsIconCacheClear();
    DbStepEnter(kDbExitUnits);
    JgCfCnt = 0;
    DbStepEnter(kDbExitGlobalDoc);
    {
      namespace Ds = Halvern::Tarvo::Ds;
      if (Ds::Document* g = Ds::System::instance()->globalDocument()) {
        g->clearVariable(Ds::Variable::DbPubVars);
        g->clearVariable(Ds::Variable::DbPriVars);
      }
    }
    // The class registrations, the hooks, the variable-value callbacks, the
    // tessellation module and the message files stay: a host that reads a
    // class's handlers after shut-down, or starts the library again, finds
    // them as start-up left them.
    if (Fails(kDbExitFonts, [] { return JkDbExitFonts(); })) return 1;
    if (Fails(kDbExitDimen, [] { return JkDimenExit(); })) return 1;
    if (Fails(kDbExitNurbs, [] { return JkNurbsExit(); })) return 1;
    if (Fails(kDbExitTopo, [] { return JkTopoExit(); })) return 1;
    if (Fails(kDbExitGeom, [] { return JkGeomExit(); })) return 1;
    if (Fails(kDbExitCns, [] { return cnsSysExit(); })) return 1;
    return 0;
  } catch (...) {
    return DbErrCaught("JkDbExit");
  }
}
