#pragma once
// Placing the geometry of a wire summary (the answer of method 64) by a
// transform, class by class; a 2D circle or arc under a transform that does
// not keep circles circular becomes a NURBS curve.
#include "DbApi.h"
#include "access/JsObjGenAt.h"
#include "core/JsGeom.h"

// Places the geometry of *wire by its class: 54 the curve (CdXformNcurv),
// 56 and 58 both end points, 60 and 62 the 3D circle and arc forms
// (CdXformCir3, CdXformArc3), 64 and 65 the point, 61 and 63 the 2D circle
// {cx, cy, r} and arc {r, start, end, cx, cy} (CdXformCir2, CdXformArc2)
// while the transform keeps circles circular. Otherwise a 2D circle or arc
// becomes a NURBS curve (kind 22 or 23, dimension 2, JgTolPoint): the
// record's class becomes 54 and wire->crv holds the new curve, placed; the
// caller then owns it (JkCrvPurge its arrays). A transform flagged identity
// changes nothing. 0; 1 (logged) for a null argument or a class not
// listed; 1 when the conversion fails, and the record is then unchanged.
TARVO_DB_API int CdXformWire(const JsMat3* mat, JsObjWire* wire);
