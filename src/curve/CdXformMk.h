#pragma once
// Building and combining placement matrices: products, flips, scalings,
// scaling along a frame, screw motions, the standard view orientations,
// turning a frame towards a direction, and the comparison of two placements.
// Every operation that builds a matrix refreshes its identity flag
// (CdMatFlagRefresh: the diagonal and the translation only).
#include "DbApi.h"
#include "core/JsGeom.h"

// b := a x b (a applies after b). 0, or 1 for a null matrix (logged).
TARVO_DB_API int CdXformMat(const JsMat3* a, JsMat3* b);
// Half a turn about one of the matrix's own axes: axis 1 negates its second
// and third columns, 2 the first and third, 3 the first and second; any
// other axis changes nothing. 0, or 1 for a null matrix (logged).
TARVO_DB_API int CdXformFlip(int axis, JsMat3* mat);
// All twelve numbers times s (the translation too).
TARVO_DB_API int CdXformScaleT(JsMat3* mat, double s);
// The nine numbers of the rotation part times s, the translation kept.
TARVO_DB_API int CdXformScale(JsMat3* mat, double s);
// The rotation part's first row times sx, second times sy, third times sz;
// the translation kept.
TARVO_DB_API int CdXformScaleXYZ(JsMat3* mat, double sx, double sy, double sz);
// The scaling by sx, sy, sz along the frame's axes about the centre:
// F x S x F^-1, F^-1 the rigid inverse of the frame. 0, or 1 for a null out
// (logged) or a failed product.
TARVO_DB_API int Cd3DScaleMatMk(double sx, double sy, double sz, JsPoint centre, JsMat3 frame, JsMat3* out);
// The rotation by angle (radians; none while |angle| <= 1e-12) about the axis
// through origin along direction, then a shift of distance times direction
// (the direction is not normalised). 0; 1 for a null out (logged) or a zero
// direction with an angle.
TARVO_DB_API int CdMvMatMk(double distance, JsPoint origin, JsPoint direction, double angle, JsMat3* out);
// One of the standard view orientations (1 and any view not listed: the
// identity; 2 to 8, 28 to 34 and 39), translation 0. 0, or 1 for a null out
// (logged).
TARVO_DB_API int CdXformOrtho(int view, JsMat3* out);
// Turns the matrix about its own third axis so that its second axis points
// along the direction as seen in its own xy plane (the angle of the
// direction there, less pi/2). A direction along the third axis (no angle
// in the plane) changes nothing. 0, or 1 for a null matrix (logged) or a
// failed rotation.
TARVO_DB_API int CdMatEvalRot(JsMat3* mat, JsPoint point, JsPoint direction);
// The translation becomes the point projected onto the matrix's own xy
// plane. 0, or 1 for a null matrix (logged).
TARVO_DB_API int CdMatOriginFlatten(JsMat3* mat, JsPoint point);
// 1 when both matrices are flagged identity, or when their translations
// agree within JgTolPoint x 0.1 and their first and their second columns
// point the same way (ParallelVectors2 with sense 1 and tolerance 1); else
// 0 (also for a null matrix, logged).
TARVO_DB_API int CdXformSame(const JsMat3* a, const JsMat3* b);
