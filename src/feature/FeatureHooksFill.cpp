// The features' and labels' fills: the label operations of the pick paths,
// the label prints of the dumps and errors, and the equations'
// configuration items and traversal.
#include "feature/FeatureHooksFill.h"

#include "feature/CdLblWords.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "access/AccessHooks.h"
#include "access/ActiveSlotScope.h"
#include "access/CdObjMsg.h"
#include "access/CdTargName.h"
#include "access/TargetBinScope.h"
#include "access/UndoOffScope.h"
#include "base/ApBase.h"
#include "common/DbHookFill.h"
#include "common/DbLocks.h"
#include "feature/CdFtr.h"
#include "feature/CdLblEval.h"
#include "feature/CdLblPath.h"
#include "feature/CdLblPrint.h"
#include "feature/CdNat.h"
#include "feature/DbEqCalls.h"
#include "feature/FtUnlink.h"
#include "input/InputHooks.h"
#include "pick/PickHooks.h"
#include "settings/SettingsHooks.h"

using namespace Halvern::Tarvo::Db;

namespace {

// Turning a label into a path with the pick flags overridden leaves the
// inexact-match switch as it was.
int LblToPathKeepSwitches(int override, int reserved, const int* label, int* count, int* path) {
  const int inexact = JgInexactLastFtr;
  const int st = CdLblToPathUtil(override, reserved, label, count, path);
  JgInexactLastFtr = inexact;
  return st;
}

}  // namespace

void FeatureHooksFill() {
  DbEqCallsInit();
  DbHookFill(JkDbLblPrint, CdLblPrintBuf2);
  DbHookFill(JgDbLblCalls, JsDbLblCalls{IsValidLbl, CdLblFromPath, CdLblToPath, LblToPathKeepSwitches});
  DbHookFill(JgDbPrtCalls.lblPrintNice, CdLblNiceText);
  DbHookFill(JgDbObjCalls.ftrAuxFtrIdx, CdFtrAuxFtrIdx);
  DbHookFill(JgDbObjCalls.ftrIsMarker, CdFtrIsMarker);
  DbHookFill(JgDbObjCalls.ftrIsShapeFtr, CdFtrIsShapeFtr);
  DbHookFill(JgDbObjCalls.natGet, CdBinNatGet);
  DbHookFill(JgDbObjCalls.natCreate, CdNatCreate);
  DbHookFill(JgDbObjCalls.ftrTravSub, CdFtrTravSub);
  DbHookFill(JgDbObjCalls.ftrTravAuxFtr, CdFtrTravAuxFtr);
  DbHookFill(JgDbObjCalls.ftrIsAsmFtr, CdFtrIsAsmFtr);
  DbHookFill(JkDbFtrInqTpl, CdFtrInqTpl);
  DbHookFill(JgDbInpCalls.ftUnlinkEnable, FtUnlinkEnable);
}
