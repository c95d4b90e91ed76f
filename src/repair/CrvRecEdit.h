#pragma once
// Two small edits of a curve record of the extension operations: a deep copy
// into a record of the caller's and one control point set.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "geom/GeomRecords.h"

// Status of CrvCpyToRec when the curve and the record are the same.
constexpr int JK_CRV_CPY_SAME = 190;

// Fills rec with a deep copy of crv (arrays of its own, one block); the
// arrays rec owned are released first (JkCrvPurge: rec is a zeroed record or
// a curve of its own). JK_CRV_CPY_SAME when both are one record (nothing
// done), 1 for a null argument or a failed copy (rec untouched, logged),
// else 0.
TARVO_DB_API int CrvCpyToRec(const JsNurbCurv* crv, JsNurbCurv* rec);

// Puts control point index of the curve onto pnt (multiplied by the point's
// weight on a rational curve; a 2D curve takes x and y), the curve first
// given arrays of its own when it borrows them. The control-point box is
// recomputed; the curve becomes a free-form curve of unknown shape unless
// it is a line or has two control points. 1 for a negative index (nothing
// done), an index past the control points, a null argument or a failed
// unlock (logged); else 0.
TARVO_DB_API int CrvSetCtrlPt(JsNurbCurv* crv, int index, const JsPoint* pnt);

// The names the extension support gives the two edits: the same operations.
TARVO_DB_API int XsfCrvCopyInto(const JsNurbCurv* src, JsNurbCurv* dst);
TARVO_DB_API int XsfCrvSetCtrlPnt(JsNurbCurv* crv, int k, const JsPoint* point);
