#pragma once
// The hooks the blocks call upward: the blank walks of a part and of a
// sheet and the rebuild of a part's assembly-owned attributes (src/README.md,
// Hooks).
#include "DbApi.h"
#include "om/OmTypes.h"

// What a blank request asks of the subsystems above the blocks: the walk
// of a part target (handle, the message-65 request, the mode -> status;
// CdPartBlankTrav), the walk of a sheet target (handle, request, 1 for the
// whole-sheet walk -> status) and the rebuild of the assembly-owned
// attributes of an object (CdAssemblyCtxNetRebuildAssOwnAt: bin, object ->
// status). While a walk is null the request fails with 1 (logged
// kDbErrNoService); while the rebuild is null it is left out, logged.
struct JsCdBlankCalls {
  int (*partTrav)(JsObjHandle* part, JsObjMsg* msg, int mode);
  int (*sheetTrav)(JsObjHandle* sheet, JsObjMsg* msg, int whole);
  int (*asmOwnAtRebuild)(JsObjBin* bin, JsObjHandle* object);
};
TARVO_DB_API extern JsCdBlankCalls JgCdBlankCalls;
