#pragma once
// The hooks the blocks call upward: the part's walks of its sketches, the
// blank walks of a part and of a sheet and the rebuild of a part's
// assembly-owned attributes (src/README.md, Hooks).
#include "DbApi.h"
#include "common/DbHookTypes.h"
#include "om/OmTypes.h"

// The sketches of a part reached by a block walk (part handle, the walk's
// method-11 record -> the walk's status): the part's sketches with their
// features, and its history replay. While null a part contributes no block
// references to a copy, and the labels of a part are not rewritten (1,
// logged) when geometry moves into or out of a block.
struct JsCdBlockPartCalls {
  int (*partTravProf)(JsObjHandle* part, JsObjMsg* msg);
  int (*partTravReplay)(JsObjHandle* part, JsObjMsg* msg);
};
TARVO_DB_API extern JsCdBlockPartCalls JgCdBlockPartCalls;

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
