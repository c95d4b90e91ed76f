#pragma once
// Test hooks of the library's start-up and shut-down.
//
// Every step of JkDbInit and JkDbExit is numbered. A test can make any step
// report failure (the step is then not run, as if it had returned non-zero)
// and read back which steps were attempted, in order, since the last clear.
#include "DbApi.h"

enum DbStep : int {
  // JkDbInit, in order.
  kDbStepErrFile = 1,  // "Db.ALERT"
  kDbStepMsgFile,      // "Db.MSG"
  kDbStepFailFile,     // "DbFailure.MSG"
  kDbStepGeom,         // JkGeomInit
  kDbStepTopo,         // JkTopoInit
  kDbStepNurbs,        // JkNurbsInit
  kDbStepDimen,        // JkDimenInit
  kDbStepFont,         // fnSysInit
  kDbStepTess,         // JkTessInit
  kDbStepVarCb,        // the variable-value callbacks (cannot fail)
  kDbStepUnits,        // CdCfInit
  kDbStepGlobal,       // JkDbGlobalInit
  kDbStepDimUnits,     // dmUnitSet
  kDbStepClasses,      // DbClassInit (the hook cannot fail it)
  kDbStepCns,          // cnsSysInit (fails when no adapter could be made)
  kDbStepCallbacks,    // DbInitCb (cannot fail)
  kDbStepLblMgr,       // LblMgrInit (cannot fail)
  // JkDbExit, in order.
  kDbExitLblMgr = 101,  // LblMgrExit and CdLblBuffer(0) (cannot fail)
  kDbExitUnits,         // JgCfCnt = 0 (cannot fail)
  kDbExitGlobalDoc,     // slots 4 and 5 of the global document cleared (cannot fail)
  kDbExitFonts,         // JkDbExitFonts
  kDbExitDimen,         // JkDimenExit
  kDbExitNurbs,         // JkNurbsExit
  kDbExitTopo,          // JkTopoExit
  kDbExitGeom,          // JkGeomExit
  kDbExitCns,           // cnsSysExit
};

#ifdef TARVO_TEST_HOOKS
// Makes step report failure from now on (until JkDbTestReset); a step that
// cannot fail ignores it. 1 (logged) for an unknown step.
TARVO_DB_API int JkDbTestFailStep(int step);
// Clears the failing steps and the trace.
TARVO_DB_API void JkDbTestReset();
// The steps attempted since the last reset, oldest first: copies at most max
// of them into steps (may be null with max 0) and returns how many there are.
TARVO_DB_API int JkDbTestTrace(int* steps, int max);
// The base of "DbFailure.MSG" (0 before start-up).
TARVO_DB_API int JkDbTestFailureMsgID();
// Undoes what start-up installed and shut-down keeps, for tests that need a
// clean registry between cases: every hook back as it was before its first
// fill, the evaluator's variable callbacks removed and every class's handlers
// dropped (OmClassesClear). 0, else the object manager's status.
TARVO_DB_API int JkDbTestUnregister();
#endif  // TARVO_TEST_HOOKS

// For the start-up code: records step and answers whether it is to fail.
bool DbStepEnter(int step);
