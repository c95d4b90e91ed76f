#pragma once
// Orientations aligned with a curve at a parameter, for placing objects
// along curves: the frame's third axis along the tangent (against it for
// CdAlignCrv), its first axis chosen from a reference or a point.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "geom/GeomRecords.h"

// *mat := the rotation (translation 0) of the frame at t of curve: z the
// negated unit tangent; without a tangent there, the negated z column of
// ref (1 without ref). x: with ref the unit cross product of ref's origin
// column and z, or, when that vanishes, ref's y column made perpendicular to
// z (any unit perpendicular of z when it is parallel to z); without ref any
// unit perpendicular of z. y = z × x. arg takes no part. 1 when the curve
// cannot be evaluated (or a null curve or mat, logged); else 0. *mat is
// written only on success.
TARVO_DB_API int CdAlignCrv(int arg, const JsMat3* ref, const JsNurbCurv* curve, double t, JsMat3* mat);
// *mat := the rotation (translation 0) of the frame at t of curve: z the
// unit tangent (the first derivative that does not vanish,
// CrvEvalGeomNon0); x, with usePoint set, the part of point minus the curve
// point across the tangent, normalised; when that vanishes, or without
// usePoint, any unit perpendicular of z. y = z × x. 1 when the curve cannot be evaluated or has no tangent
// there (or a null curve, mat, or point while usePoint is set, logged);
// else 0. Nothing is written on failure.
TARVO_DB_API int CdAlignCrv2(int usePoint, const double* point, const JsNurbCurv* curve, double t, JsMat3* mat);
