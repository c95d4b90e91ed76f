// The assemblies' fills of the object access layer's component and
// assembly-context hooks: each hands its arguments to the assemblies'
// operation.
#include "assembly/DbPartAsmCalls.h"

#include "assembly/CdAsmCtxLoad.h"
#include "assembly/CdAsmTreeBuild.h"
#include "assembly/CdAssyOwnAt.h"
#include "assembly/CdAssyOwnAtOps.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompCfg.h"
#include "assembly/CdCompLink.h"
#include "assembly/CdCompMsg.h"
#include "assembly/CdCompRelPath.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbHookFill.h"
#include "om/OmBin.h"
#include "om/OmHandle.h"
#include "om/OmName.h"

namespace {

// The object layer's path re-resolution (component, its stored path,
// fallback text, flag) as CdCompPathSet (component, the bin of its file,
// the default path, prefer-own): the fallback text is the default, else
// the stored path.
int CompPathSet(JsObjHandle* comp, const char* storedPath, const char* text, int flag) {
  if (!comp || OmUpdHandle(comp) != 0 || !comp->obj || comp->obj->classId != kCdCompClass) return 1;
  const auto* r = static_cast<const JsCdComp*>(comp->obj->record);
  JsObjBin* file = OmBinPtr(OmNameGet(&r->file));
  const char* def = text && *text ? text : storedPath;
  return CdCompPathSet(comp, file ? file->id : 0, def, flag);
}

int CompInqPart2(JsObjHandle* comp, JsObjHandle* part) {
  if (!comp) return 1;
  return CdCompInqPart2(comp->idx, part);
}

}  // namespace

void DbPartAsmCallsInit() {
  DbHookFill(JkDbAsmCtxLoad, JK::AssyCtx::AssemblyCtxLoadAssemOwnAt);
  DbHookFill(JgDbObjCalls.compPathSet, CompPathSet);
  DbHookFill(JgDbPathBinCalls.compLinkBin, CdCompInqLinkBinObj);
  DbHookFill(JgDbPathBinCalls.compPartState, CdCompConfigObjPartStateGetInBin);
  DbHookFill(JgDbPathBinCalls.compInqPart2, CompInqPart2);
  DbHookFill(JgDbObjCalls.compMsgNet, CdCompMsgNet);
}
