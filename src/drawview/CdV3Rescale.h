#pragma once
// Rescaling a drawing view with what depends on it: its geometry scaled
// about its origin, the new scale stored (with its ratio of integers), its
// associated view, its dependents, labels, derived and broken-out views.
#include "DbApi.h"
#include "om/OmTypes.h"

// The view takes the new scale. Nothing when the scale is below the point
// tolerance or within it of the current one. A view whose stored scale is
// within the point tolerance of 0 (a view made for a later regeneration)
// only stores the scale: its geometry is not scaled (ratio 1). A view with
// geometry has its dependents updated (CdV3UpdDpndGeom, mode 0, at the
// ratio) and its labels regenerated; then its associated view (a detail
// view), the views derived from it on the active drawing and its
// broken-out views (nested ones too, each once) take the scale too. 1 for another class or when a step fails (the steps
// before it stay done); the association table is freed on every path.
TARVO_DB_API int CdV3ViewRescale(JsObjHandle* view, double scale);

// Raised while broken-out views are rescaled or moved with their base view
// (0 at load): only the outermost call passes the change on to broken-out
// views (CdV3ViewRescale, CdView3XformBrkSect).
extern TARVO_DB_API int JgCdV3BrkSectNest;
