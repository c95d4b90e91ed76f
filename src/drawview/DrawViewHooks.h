#pragma once
// The hooks the drawing views call: the drawing-view operations of later
// steps not built yet (src/README.md, Hooks).
#include "common/DbHookTypes.h"
#include "core/JkList.h"
#include "core/JsGeom.h"

// The drawing-view operation of a later step the views call: a point
// carried into the unbroken view (view, in/out point, the four flags of the
// caller) (its points in broken views). It answers 0 on success. While it
// is null its caller logs kDbErrNoService and says what it leaves (the
// Hooks table).
struct JsCdView3Calls {
  int (*pnt3OrgLoc)(JsObjHandle* view, double p[3], int f1, int f2, int f3, int f4);
};
TARVO_DB_API extern JsCdView3Calls JgCdView3Calls;

// The operations of later steps the update of a view's dependents calls:
// the symbol update (103: symbol objects), a smart point of a broken view
// taken to its place in the unbroken view when it lies in a visible piece
// or on an object (its clipping at breaks and points in broken views), and
// a break section's direction point recomputed and set (its limits and
// points of broken views). While one is null its caller logs
// kDbErrNoService and fails with 1 (the Hooks table).
struct JsCdV3DpndCalls {
  int (*symbolUpdate)(JsObjHandle* sym, JsObjHandle* view, int viewIdx);
  int (*brkPntOrgLoc)(JsObjHandle* view, JsObjHandle* smartPnt);
  int (*brkSectDirPt)(JsObjHandle* view);
};
TARVO_DB_API extern JsCdV3DpndCalls JgCdV3DpndCalls;
