#pragma once
// The calls the viewport redraw and the light operations make of display
// data and other subsystems not built yet (see src/README.md Hooks).
#include "DbApi.h"
#include "display/CdDispState.h"
#include "om/OmTypes.h"

struct JsCdVportCalls {
  // The light (class 118) the module edits when it is a light of the
  // target: 1 and its handle in out, else 0.
  int (*liteTargCheck)(JsObjHandle* out);
  // A new light object from rec into out. Status.
  int (*liteAddNew)(const JsCdLite* rec, JsObjHandle* out);
  // Switches the default lights on (a shaded redraw). Status.
  int (*liteDefault)();
  // Draws the coordinate triad and its labels (1: in the viewport's
  // corner; 0: a 2D sketch's frame). Status.
  int (*triadDraw)(int corner);
  // Draws the view-scale label of viewport vport. Status.
  int (*scaleLabelDraw)(int vport);
  // Draws a drawing sheet's paper and its views (the sheet object, 0).
  // Status.
  int (*drawingViewsDisp)(JsObjHandle* sheet, int flag);
};
TARVO_DB_API extern JsCdVportCalls JgCdVportCalls;
