#pragma once
// The hooks the drawing views call: the view and geometry operations of
// the clip checks (src/README.md, Hooks).
#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

struct JsNurbCurv;

// The view and geometry operations the clip checks of 2D points and
// dimensions (drawview/CdClipChk) call, kept by those subsystems: the point
// and curve clips of a view's region (out 1 inside / -1 outside; out
// pieces, a JkMemAlloc'd array of curves the caller frees) and attaching a
// clipped piece's geometry (line, piece, source, copy). While an operation
// is null the check cannot run: 1 and kDbErrNoService.
struct JsClipCtx;
struct JsDbClipCalls {
  int (*clipPntTest)(const double* point, JsClipCtx* ctx, int* result);
  int (*clipCrv)(const JsNurbCurv* crv, JsClipCtx* ctx, int* count, JsNurbCurv*** pieces);
  int (*dimAttachGeom)(const JsNurbCurv* line, const JsNurbCurv* piece, JsObjHandle* src, JsObjHandle* copy);
};
TARVO_DB_API extern JsDbClipCalls JgDbClipCalls;
