#pragma once
// The two call tables whose callers lie in folders that cannot include each
// other, so no caller's folder can hold them: the part operations that the
// display accessors, the input records and the pick lists call, and the
// view and dimension operations of the clip checks and the manufacturing
// information entities (src/README.md, Hooks). Every other hook is declared
// in its caller's folder. The documents of topology tables and the shared
// table are in common/DbTtShared.h, included here.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "common/DbTtShared.h"
#include "om/OmTypes.h"

struct JsNurbCurv;

// The face, edge and shell operations of the part subsystem that the
// display accessors and the input records call: whether a face is
// permanently blanked (face handle -> 0 or 1), the shell that holds a face
// (face index, out shell index -> status), taking the display's shell-wide
// settings from a shell (shell index -> status) and the two faces of an
// edge (CdEdgeGetFace: edge handle, out first and second face, -1 when
// none -> status: 0 with -1 for a group, 1 for any other object that is no
// edge). Installed by that subsystem; while null a face is judged by its
// own mode alone and has no shell, and an edge has no face.
struct JsDbPartCalls {
  int (*faceIsPermaBlanked)(JsObjHandle* face);
  int (*faceInqShell)(int face, int* shell);
  int (*shellSetGlob)(int shell);
  int (*edgeGetFace)(JsObjHandle* edge, int face[2]);
};
TARVO_DB_API extern JsDbPartCalls JgDbPartCalls;

// The view, dimension, identifier and geometry operations the clip checks
// of 2D points and dimensions (view/CdClipChk) call, kept by those
// subsystems: the point and
// curve clips of a view's region (out 1 inside / -1 outside; out pieces, a
// JkMemAlloc'd array of curves the caller frees), reading a dimension's
// information (mode, dimension, record) and attributes, creating a
// dimension from information (record, -1, out handle) and setting its
// attributes, attaching a clipped piece's geometry (line, piece, source,
// copy), a geometry object made from a wire summary,
// and the layer setting new sheet dimensions take (null: none). While an
// operation is null the check cannot run: 1 and kDbErrNoService.
struct JsClipCtx;
struct JsDimInfo;
struct JsDimAttr;
struct JsObjWire;
struct JsDbClipCalls {
  int (*clipPntTest)(const double* point, JsClipCtx* ctx, int* result);
  int (*clipCrv)(const JsNurbCurv* crv, JsClipCtx* ctx, int* count, JsNurbCurv*** pieces);
  int (*dimGet)(int mode, JsObjHandle* dim, JsDimInfo* info);
  int (*dimGetAt)(JsObjHandle* dim, JsDimAttr* at);
  int (*dimCreate)(JsDimInfo* info, int flag, JsObjHandle* out);
  int (*dimSetAt)(JsObjHandle* dim, const JsDimAttr* at);
  int (*dimAttachGeom)(const JsNurbCurv* line, const JsNurbCurv* piece, JsObjHandle* src, JsObjHandle* copy);
  int (*geomAddWire)(const JsObjWire* wire, int* index);
  int* sheetDimLayer;
};
TARVO_DB_API extern JsDbClipCalls JgDbClipCalls;
