#pragma once
// The calls the viewport redraw and the light operations make of display
// data and other subsystems not built yet (see src/README.md Hooks).
#include "DbApi.h"
#include "display/CdDispState.h"
#include "om/OmTypes.h"

struct JsCdVportCalls {
  // Draws a drawing sheet's paper and its views (the sheet object, 0).
  // Status.
  int (*drawingViewsDisp)(JsObjHandle* sheet, int flag);
};
TARVO_DB_API extern JsCdVportCalls JgCdVportCalls;
