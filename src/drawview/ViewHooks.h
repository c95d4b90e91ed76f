#pragma once
// The hooks the drawing views call: the view, dimension and geometry
// operations of the clip checks (src/README.md, Hooks).
#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

struct JsNurbCurv;

// The view, dimension, identifier and geometry operations the clip checks
// of 2D points and dimensions (drawview/CdClipChk) call, kept by those
// subsystems: the point and
// curve clips of a view's region (out 1 inside / -1 outside; out pieces, a
// JkMemAlloc'd array of curves the caller frees), reading a dimension's
// information (mode, dimension, record) and attributes, creating a
// dimension from information (record, -1, out handle) and setting its
// attributes, attaching a clipped piece's geometry (line, piece, source,
// copy), and the layer setting new sheet dimensions take (null: none).
// While an operation is null the check cannot run: 1 and kDbErrNoService.
struct JsClipCtx;
struct JsDimInfo;
struct JsDimAttr;
struct JsDbClipCalls {
  int (*clipPntTest)(const double* point, JsClipCtx* ctx, int* result);
  int (*clipCrv)(const JsNurbCurv* crv, JsClipCtx* ctx, int* count, JsNurbCurv*** pieces);
  int (*dimGet)(int mode, JsObjHandle* dim, JsDimInfo* info);
  int (*dimGetAt)(JsObjHandle* dim, JsDimAttr* at);
  int (*dimCreate)(JsDimInfo* info, int flag, JsObjHandle* out);
  int (*dimSetAt)(JsObjHandle* dim, const JsDimAttr* at);
  int (*dimAttachGeom)(const JsNurbCurv* line, const JsNurbCurv* piece, JsObjHandle* src, JsObjHandle* copy);
  int* sheetDimLayer;
};
TARVO_DB_API extern JsDbClipCalls JgDbClipCalls;
