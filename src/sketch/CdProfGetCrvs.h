#pragma once
// Gathering the curves of a 2D sketch: NURBS entries for features, the
// geometry-library profile, the placement matrix by mode and the 2D box of
// the geometry.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "curve/CdCrvRec.h"
#include "geom/GeomPrfMk.h"
#include "om/OmTypes.h"

// What the gathering reaches of the block references (class 198) of the
// blocks subsystem: a reference's curve count, and its curves (two ignored
// words, then toSketch and includeBlanked; the gathering passes 0, 0, 1 and
// its mode) handed over in a new array or appended to *array, which grows.
// While a member is null a sketch whose block group has members fails with
// 1 (Db 9012, logged).
struct JsCdProfBlkCalls {
  int (*crvNum)(JsObjHandle* blkRef, int* count);
  int (*getCrvs)(JsObjHandle* blkRef, int ignored1, int ignored2, int toSketch, int includeBlanked, int* count,
                 JsCdCrvRec** array);
};
extern TARVO_DB_API JsCdProfBlkCalls JgCdProfBlkCalls;

// Frees every curve of the array and the array; *arr null, *count 0.
TARVO_DB_API void CdProfCrvsFree(int* count, JsCdCrvRec** arr);

// Gathers the sketch's curves (mode 0 leaves blanked objects out). *count
// := 0 and, when arr is given, *arr := null first. Only the count when arr
// is null. Error 34 and 1 when there is nothing to gather; on any failure
// every curve gathered is freed.
constexpr int kCdPrfErrNoCrv = 34;
TARVO_DB_API int CdProfGetCurves(JsObjHandle* sketch, int mode, int* count, JsCdCrvRec** arr);
// The placement matrix by mode: 0 the placement object's, 1 the display
// matrix (as is when view is non-zero, else times the placement), 2 the
// target's times the mode-1 matrix, any other the identity.
TARVO_DB_API int CdProfGeomXform(JsObjHandle* sketch, int view, int mode, JsMat3* out);
// The sketch's curves made into a profile (JkPrfMk) at the sketch's point
// tolerance when that is below JgTolPoint (restored on every path); the
// profile's matrix the mode's placement (CdProfGeomXform) as 4x4. Error 34
// and 1 when there is nothing to gather; out is cleared first and the
// curves gathered are freed in every case.
TARVO_DB_API int CdProfGetGeom(JsObjHandle* sketch, int view, int mode, JsGeomPrf* out);
// The 2D box (x min, x max, y min, y max) of the sketch's geometry,
// references and block references.
TARVO_DB_API int CdProfGetGeomBndBox(JsObjHandle* sketch, double box[4]);
