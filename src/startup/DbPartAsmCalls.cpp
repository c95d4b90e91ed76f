// The adapters start-up installs between the part's assembly-owned
// attribute operations and the assemblies: each hands its arguments to the
// operation of the other folder unchanged.
#include "startup/DbPartAsmCalls.h"

#include "assembly/CdAsmTreeBuild.h"
#include "assembly/CdAssyOwnAt.h"
#include "assembly/CdAssyOwnAtOps.h"
#include "common/DbCallbacks.h"
#include "part/CdPartAsmAtSlots.h"
#include "part/CdPartState.h"

namespace {

int AtFromObj(JsAssemOwnCompAt* at, JsObjBin* bin, int idx) { return at->UpdateByAsyObj(bin, idx); }
void AtClear(JsAssemOwnCompAt* at) { *at = JsAssemOwnCompAt(); }

}  // namespace

void DbPartAsmCallsInit() {
  JgCdPartAsmAtCalls.ctxRemove = JK::AssyCtx::AssemblyCtxRemoveAssemOwnAt;
  JgCdPartAsmAtCalls.ctxRebuild = JK::AssyCtx::AssemblyCtxNetRebuildAssemOwnAt;
  JgCdPartAsmAtCalls.atCreate = CdAssyOwnAtCreate;
  JgCdPartAsmAtCalls.atUpdate = CdAssyOwnAtUpdate;
  JgCdPartAsmAtCalls.atSetRendMode = CdAssyOwnAtSetRendMode;
  JgCdPartAsmAtCalls.atInqRefPartIdx = CdAssyOwnAtInqRefPartIdx;
  JgCdPartAsmAtCalls.atFromObj = AtFromObj;
  JgCdPartAsmAtCalls.atPathLbl = CdAssyOwnAtGetPathLbl;
  JgCdPartAsmAtCalls.atClear = AtClear;
  JgDbAsmPartCalls.partRoute = CdPartRoute;
  JgDbAsmPartCalls.partStateIdInqBin = CdPartStateIdInqBin;
}
