#pragma once
// The hooks the drawing views' clipping calls: the operations of the
// dimension and annotation objects not built yet (src/README.md, Hooks).
#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

struct JsNurbCurv;

// Of the dimension and annotation objects: attaching a clipped piece's
// geometry to a dimension's copy (line, piece, source, copy; the clip check
// of dimensions) and recording a clipped piece's range on its source curve
// (source curve, piece, source object, new object). While one is null the
// caller logs kDbErrNoService and answers 1.
struct JsDbClipCalls {
  int (*dimAttachGeom)(const JsNurbCurv* line, const JsNurbCurv* piece, JsObjHandle* src, JsObjHandle* copy);
  int (*chkObjCrv)(const JsNurbCurv* src, const JsNurbCurv* piece, JsObjHandle* srcObj, JsObjHandle* newObj);
};
TARVO_DB_API extern JsDbClipCalls JgDbClipCalls;
