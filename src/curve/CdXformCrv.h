#pragma once
// Placing the forms of curve objects by a transform: a NURBS curve, a 2D arc
// {radius, start, end, cx, cy}, a 2D circle {cx, cy, radius} and the 3D arc
// and circle forms (a placement and the radius). The 2D
// forms are rebuilt from their placed points, so a transform that keeps
// circles circular (CdMatIsDistorted2D 0) keeps them exact.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "curve/CdCvt.h"
#include "geom/GeomRecords.h"

// The curve in place by the transform (its 4 by 4 form). 0; 1 (logged) for a
// null argument, or the geometry layer's status.
TARVO_DB_API int CdXformNcurv(const JsMat3* mat, JsNurbCurv* crv);
// A geometry entity in place: kind 1 its curve, kind 2 its surface (the 4 by
// 4 form of the transform); other kinds and a transform flagged identity
// are left. 0; 1 (logged) for a null argument or an entity without its
// curve or surface, or the geometry layer's status.
TARVO_DB_API int CdXformNrb(const JsMat3* mat, JsGeomEnt* ent);
// The arc's centre, start and end placed by the transform's 2D part and the
// arc rebuilt from them; a mirroring transform exchanges start and end first
// so that the arc keeps turning counter-clockwise. 0; 1 (logged) for a null
// argument.
TARVO_DB_API int CdXformArc2(const JsMat3* mat, double arc[5]);
// As CdXformArc2 without the exchange.
TARVO_DB_API int CdXformArc21(const JsMat3* mat, double arc[5]);
// The centre placed; the radius the distance from the placed centre to the
// placed point at angle 0. 0; 1 (logged) for a null argument.
TARVO_DB_API int CdXformCir2(const JsMat3* mat, double circle[3]);

// The 3D circle form: the placement as a 4 by 4 matrix row by row (columns
// x, y, normal, centre), then the radius: 17 doubles, the layout the 3D arc
// form (JsCdArc3Form) begins with.
constexpr int kCdCir3FormLen = 17;
// The 3D arc form placed: placement := transform x placement. When an axis
// of the product is not of unit length (its squared length off 1 by more
// than 1e-7) the product is divided by its longest axis length s and the
// radius multiplied by s, so a uniform scale keeps unit axes. The angles
// are kept. A transform flagged identity changes nothing. 0; 1 (logged) for
// a null argument; the geometry layer's status of a conversion.
TARVO_DB_API int CdXformArc3(const JsMat3* mat, JsCdArc3Form* arc);
// The same for a 3D circle form of kCdCir3FormLen doubles.
TARVO_DB_API int CdXformCir3(const JsMat3* mat, double circle[kCdCir3FormLen]);
