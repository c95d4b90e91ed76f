#pragma once
// Gathering the curves of a 3D sketch: NURBS entries for features, the
// placement matrix by mode and the geometry-library profile of the curves
// (planar ones carried into the XY plane).
#include "DbApi.h"
#include "curve/CdCrvRec.h"
#include "core/JsGeom.h"
#include "geom/GeomPrfMk.h"
#include "om/OmTypes.h"

// Gathers the sketch's curves: the geometry members (any kind) and the
// reference curves whose variable 9 reads 0 and whose curve kind word is 1;
// with mode 0 and a feature version of 510 or more blanked members (display
// mode -1) are left out. *count := 0 and *arr := null first; the caller owns
// a successful result (CdProfCrvsFree). Error 34 and 1 when nothing is
// gathered or both groups are unset (nothing allocated then); a curve the
// gathering refuses is released at once, and on any failure every curve
// gathered and the array are freed.
constexpr int kCdPrf3ErrNoCrv = 34;
TARVO_DB_API int CdProf3GetCurves(JsObjHandle* sketch, int mode, int* count, JsCdCrvRec** arr);
// The placement matrix by mode: 0 the placement object's (identity without
// one), 1 the display matrix (as is when view is non-zero, else times the
// placement), 2 the target's times the mode-1 matrix, any other the
// identity.
TARVO_DB_API int CdProf3GeomXform(JsObjHandle* sketch, int view, int mode, JsMat3* out);
// The sketch's curves made into a profile (JkPrfMk), gathered at the
// sketch's tolerance when that is below JgTolPoint (JgTolPoint restored on
// every path). Curves in a plane are carried into the XY plane, the profile
// flagged planar (*nonPlanar 0), its matrix the placement times the way back
// and its first loop reversed; other curves keep their place (*nonPlanar 1,
// the matrix the placement). Error 34 and 1 when both groups are unset; out
// is cleared first and the gathered curves are freed in every case.
TARVO_DB_API int CdProf3GetGeom(JsObjHandle* sketch, int view, int mode, int* nonPlanar, JsGeomPrf* out);
