#pragma once
// The hooks the drawing views call: the drawing-view operations of later
// steps not built yet (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// The drawing-view operations of later steps the views call: the highest
// sequence number among a drawing's views (19: a drawing's view labels),
// the break lines of a new view taken over by it (its break data), whether
// a view's base has breaks and a point carried into the unbroken view
// (view, in/out point, the four flags of the caller) (its breaks and
// points in broken views), and a view's label objects regenerated and its
// label text built (view, kind, out text of 256 bytes) (its labels); a
// view's geometry drawn by a display message (its drawing); the view's box
// from its geometry (six doubles), the display's rectangle test of that
// box grown by 6.0 (0, 1 or above 1) and the display filter of views by it
// (0/1) (its boxes and limits); the views that follow a view's scale given
// the new scale (sheet or drawing, view, scale) (19: a drawing's view
// scales); the text display update after a regeneration (23: texts). Each answers 0 on success (hasBrk, vuLimFilter: 1
// or 0; testLimPickPnt: the rectangle test). While one is null its caller logs kDbErrNoService and says what it leaves
// (the Hooks table).
struct JsCdView3Calls {
  int (*maxSeqGet)(JsObjHandle* drawing, int* value);
  int (*brkLnUpdPar)(JsObjHandle* view);
  int (*hasBrk)(JsObjHandle* view);
  int (*pnt3OrgLoc)(JsObjHandle* view, double p[3], int f1, int f2, int f3, int f4);
  int (*labelRegen)(JsObjHandle* view);
  int (*getLabel)(JsObjHandle* view, int kind, char* text);
  int (*draw)(JsObjHandle* view, JsObjMsg* msg);
  int (*calcVuBBox)(JsObjHandle* view, double box[6]);
  int (*testLimPickPnt)(JsObjHandle* view);
  int (*vuLimFilter)(JsObjHandle* view);
  int (*childScaleSet)(JsObjHandle* owner, JsObjHandle* view, double scale);
  int (*textUpdate)();
};
TARVO_DB_API extern JsCdView3Calls JgCdView3Calls;
