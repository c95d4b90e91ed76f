#pragma once
// The hooks the drawing views call: the drawing-view operations of later
// steps not built yet (src/README.md, Hooks).
#include "common/DbHookTypes.h"
#include "core/JkList.h"
#include "core/JsGeom.h"

// The drawing-view operations of later steps the views call: the highest
// sequence number among a drawing's views (19: a drawing's view labels);
// the views that follow a
// view's scale given the new scale (sheet or drawing, view, scale) (19: a
// drawing's view scales). Each answers 0 on success. While one is null its
// caller logs kDbErrNoService and says what it leaves (the Hooks table).
struct JsCdView3Calls {
  int (*maxSeqGet)(JsObjHandle* drawing, int* value);
  int (*childScaleSet)(JsObjHandle* owner, JsObjHandle* view, double scale);
};
TARVO_DB_API extern JsCdView3Calls JgCdView3Calls;

// The operations of later steps the update of a view's dependents calls:
// the symbol update (103:
// symbol objects), a hatch's associated curves read (a list of 4-byte
// curve indices the caller frees) and stored with the hatch regenerated
// (110: hatches); the smart region opened for a view (a table built for
// it), on a caller's table, and closed (19: smart regions), and a break
// section's direction point recomputed and set (its limits and
// points of broken views). While one is null its caller logs
// kDbErrNoService and fails with 1 (the Hooks table).
struct JsV3AssTbl;
struct JsCdV3DpndCalls {
  int (*symbolUpdate)(JsObjHandle* sym, JsObjHandle* view, int viewIdx);
  int (*hatchCrvsGet)(JsObjHandle* hatch, JsListObj** crvs);
  int (*hatchCrvsSet)(JsObjHandle* hatch, JsListObj* crvs);
  int (*smrtRgnInit)(JsObjHandle* view);
  int (*smrtRgnSet)(JsV3AssTbl* tbl);
  int (*smrtRgnClean)();
  int (*brkSectDirPt)(JsObjHandle* view);
};
TARVO_DB_API extern JsCdV3DpndCalls JgCdV3DpndCalls;

// The operations of later steps the re-association of regenerated view
// geometry calls: a hatch's attributes read and written with a mask (its
// hatches). Each answers 0 on success. While one is null its
// caller logs kDbErrNoService and says what it leaves (the Hooks table).
struct JsHatAtInfo;
struct JsCdV3RegenCalls {
  int (*hatchAtGet)(JsObjHandle* hatch, JsHatAtInfo* at);
  int (*hatchAtSet)(JsObjHandle* hatch, const JsHatAtInfo* at, int mask);
};
TARVO_DB_API extern JsCdV3RegenCalls JgCdV3RegenCalls;
