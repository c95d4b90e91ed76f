#pragma once
// The hooks the drawing views' clipping calls: the operations of the
// dimension and annotation objects not built yet (src/README.md, Hooks).
#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

struct JsNurbCurv;

// Of the dimension and annotation objects: the passes of a clip traversal
// into a hatch (rebuilt from its clipped curves), a group of class 126 and
// a break line (class 182). While one is null the caller logs
// kDbErrNoService and answers 1 (a break line's pass: 0, the status
// unchanged).
struct JsDbClipCalls {
  int (*objRebuild)(JsObjHandle* hatch, JsObjMsg* msg);
  int (*group2TravObj)(JsObjHandle* group, JsObjMsg* msg);
  int (*brkLnTravGeom)(JsObjHandle* brk, JsObjMsg* msg);
};
TARVO_DB_API extern JsDbClipCalls JgDbClipCalls;
