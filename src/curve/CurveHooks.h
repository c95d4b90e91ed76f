#pragma once
// The hooks the curve, geometry and point objects call upward: the drawing
// tables' trace geometry and tolerances, the image symbols of an exploded
// picture, and what the 3D points' links ask of higher subsystems
// (src/README.md, Hooks).
#include "common/DbHookTypes.h"
#include "common/JsAttr.h"
#include "core/JsGeom.h"

// What the object classes ask of the drawing tables' trace geometry
// (drawtable/CdTrcGeom.h, which lies above the classes it reads): whether a
// group holds geometry; the valid trace edges of a group (out count, out
// JkMemAlloc array the caller frees); a trace edge rebuilt and a trace vertex
// recomputed at a tolerance (in, tolerance, out). Start-up installs the
// drawing tables' own. While null the callers fail with 1 and Db 9012
// (logged) before they change anything; the geometry question answers 0.
struct JsCdTrcedgData;
struct JsCdTrcvtxData;
struct JsDbDrawTableCalls {
  int (*grpHasGeom)(int group);
  int (*trcGetVldEdgs)(int group, int* count, int** list);
  int (*trcEdgCrvMk)(const JsCdTrcedgData* in, double tol, JsCdTrcedgData* out);
  int (*trcVtxIsectPnt)(int mode, const JsCdTrcvtxData* in, double tol, JsCdTrcvtxData* out);
  // The curve display tolerance of the current view (CdTolCrvDsp).
  double (*tolCrvDsp)();
  // 1 when a tessellation made at the tolerance is too coarse for the
  // current view (CdDispSizeExceeds).
  int (*dispSizeExceeds)(double tolerance);
};
TARVO_DB_API extern JsDbDrawTableCalls JgDbDrawTableCalls;

// What the 3D points' links (curve/CdPnt3Link.cpp) ask of a subsystem
// above them: the geometry of a point picked on a dimension's item (the
// dimension objects' CdPnt3GeomEval, above the curves: bin slot, point
// index, the point's input handle out or null, the measured curve out or
// null, freed with CdNrbFree without an object). While it is null its
// caller logs Db 9012 and fails with 1.
struct JsDbPnt3LinkCalls {
  int (*geomEval)(int bin, int index, JsObjHandle* input, JsGeomEnt* geom);
  // The marks a point's face shows at the point's parameters (pickget's
  // CdFaceDispCrvsMk, above classes); the draw ignores its answer.
  int (*faceDispCrvsMk)(JsObjHandle* point, const float* uv);
};
TARVO_DB_API extern JsDbPnt3LinkCalls JgDbPnt3LinkCalls;

// What the echo of a matrix evaluation (curve/CdMatEval.cpp) makes of
// classes above the curves: an arrow object (CdArrowCreate: base, vector,
// wire attributes, size, out index -> status) and an entity reference
// placed by a frame (CdErefCreate: frame, count, object list, out index ->
// status). While a member is null its echo logs kDbErrNoService and fails
// with 1 before anything is made.
struct JsCdMatEvalCalls {
  int (*arrowCreate)(const double base[3], const double vec[3], const JsWireAt* at, int size, int* index);
  int (*erefCreate)(const JsMat3* frame, int count, const int* list, int* index);
};
TARVO_DB_API extern JsCdMatEvalCalls JgCdMatEvalCalls;

// What the explode of a picture object (message 104, curve/CdCop2Explode.cpp)
// makes of an image: an image symbol of the drawing sheets (above the
// curves) showing the picture file path in box {x, y, width, height} on the
// active layer; *index the new object -> status. While null the explode
// logs kDbErrNoService and passes the image over.
struct JsCdCop2Calls {
  int (*imageSymbolCreate)(const char* path, const double box[4], int* index);
};
TARVO_DB_API extern JsCdCop2Calls JgCdCop2Calls;
