#pragma once
// The hooks the drawing views call: the drawing-view operations of later
// steps not built yet (src/README.md, Hooks).
#include "common/DbHookTypes.h"
#include "core/JkList.h"
#include "core/JsGeom.h"

// The drawing-view operations of later steps the views call: whether
// a view's base has breaks and a point carried into the unbroken view
// (view, in/out point, the four flags of the caller) (its breaks and
// points in broken views), and a view's label objects regenerated and its
// label text built (view, kind, out text of 256 bytes) (its labels); the
// profile polygon of a view's boundary (view, out points the caller frees
// with JkMemFree, out count) (its definition points); the view's box
// from its geometry (six doubles), the display's rectangle test of that
// box grown by 6.0 (0, 1 or above 1) and the display filter of views by it
// (0/1) (its boxes and limits). Each answers 0 on success (hasBrk, vuLimFilter: 1
// or 0; testLimPickPnt: the rectangle test). While one is null its caller logs kDbErrNoService and says what it leaves
// (the Hooks table).
struct JsCdView3Calls {
  int (*hasBrk)(JsObjHandle* view);
  int (*pnt3OrgLoc)(JsObjHandle* view, double p[3], int f1, int f2, int f3, int f4);
  int (*labelRegen)(JsObjHandle* view);
  int (*getLabel)(JsObjHandle* view, int kind, char* text);
  int (*detDefPts)(JsObjHandle* view, JsPoint** pts, int* count);
  int (*calcVuBBox)(JsObjHandle* view, double box[6]);
  int (*testLimPickPnt)(JsObjHandle* view);
  int (*vuLimFilter)(JsObjHandle* view);
};
TARVO_DB_API extern JsCdView3Calls JgCdView3Calls;

// The operations of later steps the update of a view's dependents calls:
// the symbol update (103:
// symbol objects), a hatch's associated curves read (a list of 4-byte
// curve indices the caller frees) and stored with the hatch regenerated
// (110: hatches); the smart region opened for a view (a table built for
// it), on a caller's table, and closed (19: smart regions), whether a view
// has a crop (0/1; its small view queries), a smart point of a broken view
// taken to its place in the unbroken view when it lies in a visible piece
// or on an object (its clipping at breaks and points in broken views), and
// a break section's direction point recomputed and set (its limits and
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
  int (*hasCrop)(JsObjHandle* view);
  int (*brkPntOrgLoc)(JsObjHandle* view, JsObjHandle* smartPnt);
  int (*brkSectDirPt)(JsObjHandle* view);
};
TARVO_DB_API extern JsCdV3DpndCalls JgCdV3DpndCalls;

// The operations of later steps the re-association of regenerated view
// geometry calls: a hatch's attributes read and written with a mask (its
// hatches) and the hatches adjacent to a hatch (a list of 4-byte object
// indices the caller frees; limited to the candidates when they are given)
// (its definition borders and adjacent hatches). Each answers 0 on success. While one is null its
// caller logs kDbErrNoService and says what it leaves (the Hooks table).
struct JsHatAtInfo;
struct JsCdV3RegenCalls {
  int (*hatchAtGet)(JsObjHandle* hatch, JsHatAtInfo* at);
  int (*hatchAtSet)(JsObjHandle* hatch, const JsHatAtInfo* at, int mask);
  int (*findAdjHat)(JsObjHandle* hatch, const JsListObj* candidates, JsListObj** adjacent);
};
TARVO_DB_API extern JsCdV3RegenCalls JgCdV3RegenCalls;
