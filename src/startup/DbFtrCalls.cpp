// The calls start-up installs between the lower folders (the object access
// layer, the object filters, the topology kernel) and the features.
#include "startup/DbFtrCalls.h"

#include "common/DbCallbacks.h"
#include "feature/CdFtr.h"
#include "feature/CdHole.h"
#include "feature/FtUnlink.h"

void DbFtrCallsInit() {
  JgDbObjCalls.ftrAuxFtrIdx = CdFtrAuxFtrIdx;
  JgDbObjCalls.ftrIsMarker = CdFtrIsMarker;
  JgDbObjCalls.ftrTravSub = CdFtrTravSub;
  JgDbObjCalls.ftrTravAuxFtr = CdFtrTravAuxFtr;
  JgDbObjCalls.ftrIsAsmFtr = CdFtrIsAsmFtr;
  JkDbFtrInqTpl = CdFtrInqTpl;
  JgDbHoleCalls.objIsHole2 = CdObjIsHole2;
  JgDbInpCalls.ftUnlinkEnable = FtUnlinkEnable;
}
