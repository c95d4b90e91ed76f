#pragma once
// The hooks the drawing views call: the drawing-view operations of later
// steps not built yet (src/README.md, Hooks).
#include "common/DbHookTypes.h"
#include "core/JkList.h"
#include "core/JsGeom.h"

// The operations of later steps the update of a view's dependents calls:
// the symbol update (103: symbol objects); the smart region opened for a
// view (a table built for it), on a caller's table, and closed (19: smart
// regions), and a break section's direction point recomputed and set (its limits and
// points of broken views). While one is null its caller logs
// kDbErrNoService and fails with 1 (the Hooks table).
struct JsV3AssTbl;
struct JsCdV3DpndCalls {
  int (*symbolUpdate)(JsObjHandle* sym, JsObjHandle* view, int viewIdx);
  int (*smrtRgnInit)(JsObjHandle* view);
  int (*smrtRgnSet)(JsV3AssTbl* tbl);
  int (*smrtRgnClean)();
  int (*brkSectDirPt)(JsObjHandle* view);
};
TARVO_DB_API extern JsCdV3DpndCalls JgCdV3DpndCalls;
