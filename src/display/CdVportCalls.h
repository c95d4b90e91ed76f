#pragma once
// The calls the viewport redraw and the light operations make of display
// data not built yet (see src/README.md Hooks).
#include "DbApi.h"
#include "display/CdDispState.h"
#include "om/OmTypes.h"

struct JsCdVportCalls {
  // Draws viewport vport (0 .. 11): saved state, display mode, clipping,
  // background, the render passes and overlays. Status.
  int (*redrawBody)(int vport);
  // The light (class 118) the module edits when it is a light of the
  // target: 1 and its handle in out, else 0.
  int (*liteTargCheck)(JsObjHandle* out);
  // A new light object from rec into out. Status.
  int (*liteAddNew)(const JsCdLite* rec, JsObjHandle* out);
};
TARVO_DB_API extern JsCdVportCalls JgCdVportCalls;
