#pragma once
// The hooks the drawing views call: the drawing-view operations of later
// steps not built yet (src/README.md, Hooks).
#include "common/DbHookTypes.h"
#include "core/JkList.h"
#include "core/JsGeom.h"

// What the re-pick of a broken-out view calls to recompute and set its
// break section's direction point (which objects and point it is computed
// from is the host's). While it is null its caller logs kDbErrNoService
// and fails with 1 (the Hooks table).
struct JsCdV3DpndCalls {
  int (*brkSectDirPt)(JsObjHandle* view);
};
TARVO_DB_API extern JsCdV3DpndCalls JgCdV3DpndCalls;
