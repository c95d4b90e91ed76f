#pragma once
// The hooks the drawing views call: the drawing-view operations of later
// steps not built yet (src/README.md, Hooks).
#include "common/DbHookTypes.h"
#include "core/JkList.h"
#include "core/JsGeom.h"

// The drawing-view operations of later steps the views call: the highest
// sequence number among a drawing's views (19: a drawing's view labels), whether
// a view's base has breaks and a point carried into the unbroken view
// (view, in/out point, the four flags of the caller) (its breaks and
// points in broken views), and a view's label objects regenerated and its
// label text built (view, kind, out text of 256 bytes) (its labels); the
// profile polygon of a view's boundary (view, out points the caller frees
// with JkMemFree, out count) (its definition points); the view's box
// from its geometry (six doubles), the display's rectangle test of that
// box grown by 6.0 (0, 1 or above 1) and the display filter of views by it
// (0/1) (its boxes and limits); the views that follow a view's scale given
// the new scale (sheet or drawing, view, scale) (19: a drawing's view
// scales); the text display update after a regeneration (23: texts). Each answers 0 on success (hasBrk, vuLimFilter: 1
// or 0; testLimPickPnt: the rectangle test). While one is null its caller logs kDbErrNoService and says what it leaves
// (the Hooks table).
struct JsCdView3Calls {
  int (*maxSeqGet)(JsObjHandle* drawing, int* value);
  int (*hasBrk)(JsObjHandle* view);
  int (*pnt3OrgLoc)(JsObjHandle* view, double p[3], int f1, int f2, int f3, int f4);
  int (*labelRegen)(JsObjHandle* view);
  int (*getLabel)(JsObjHandle* view, int kind, char* text);
  int (*detDefPts)(JsObjHandle* view, JsPoint** pts, int* count);
  int (*calcVuBBox)(JsObjHandle* view, double box[6]);
  int (*testLimPickPnt)(JsObjHandle* view);
  int (*vuLimFilter)(JsObjHandle* view);
  int (*childScaleSet)(JsObjHandle* owner, JsObjHandle* view, double scale);
  int (*textUpdate)();
};
TARVO_DB_API extern JsCdView3Calls JgCdView3Calls;

// What the update of a view's dependents reads of a dimension (CdDimGet's
// evaluated form).
struct JsCdV3DimInfo {
  int32_t type;       // dimension type
  int32_t state;      // 0 attached, -1 lost, -2 changed
  int32_t unitScale;  // non-zero: regenerated at scale 1.0, not the view's ratio
  int32_t mode;       // a type 64 or 65 without object references: 1 or 3 re-created by the host, 2 regenerated
  double value6;      // the sixth value; a type 86 measures between points unless it is -1
};

// The operations of later steps the update of a view's dependents calls:
// a dimension's information and state, its regeneration with its new
// references (its attributes, text height divided by the factor, the
// host's function 166; 109: dimensions), the symbol update (103:
// symbol objects); the smart region opened for a view (a table built for
// it), on a caller's table, and closed (19: smart regions), whether a view
// has a crop (0/1; its small view queries), a smart point of a broken view
// taken to its place in the unbroken view when it lies in a visible piece
// or on an object (its clipping at breaks and points in broken views), and
// a break section's direction point recomputed and set (its limits and
// points of broken views). While one is null its caller logs
// kDbErrNoService and fails with 1 (the Hooks table).
struct JsV3AssTbl;
struct JsCdV3DpndCalls {
  int (*dimGet)(JsObjHandle* dim, JsCdV3DimInfo* info);
  int (*dimRegen)(JsObjHandle* dim, int count, const int* refs, int redraw, JsListObj* changed, double factor);
  int (*symbolUpdate)(JsObjHandle* sym, JsObjHandle* view, int viewIdx);
  int (*smrtRgnInit)(JsObjHandle* view);
  int (*smrtRgnSet)(JsV3AssTbl* tbl);
  int (*smrtRgnClean)();
  int (*hasCrop)(JsObjHandle* view);
  int (*brkPntOrgLoc)(JsObjHandle* view, JsObjHandle* smartPnt);
  int (*brkSectDirPt)(JsObjHandle* view);
};
TARVO_DB_API extern JsCdV3DpndCalls JgCdV3DpndCalls;

// The operation of a later step the re-association of regenerated view
// geometry calls: the hatches adjacent to a hatch (a list of 4-byte object
// indices the caller frees; limited to the candidates when they are given)
// (its definition borders and adjacent hatches). It answers 0 on success.
// While it is null its caller logs kDbErrNoService and says what it leaves
// (the Hooks table).
struct JsCdV3RegenCalls {
  int (*findAdjHat)(JsObjHandle* hatch, const JsListObj* candidates, JsListObj** adjacent);
};
TARVO_DB_API extern JsCdV3RegenCalls JgCdV3RegenCalls;
