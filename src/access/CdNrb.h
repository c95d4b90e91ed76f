#pragma once
// The curve or surface of a document object as NURBS geometry (method 21),
// brought into the frame a caller needs and released again (method 29 for
// geometry the object lends), and the small evaluations built on it.
// Geometry records are JsGeomEnt: kind 1 or 10 a curve (crv), 2 a surface
// (srf), 11 to 14 curve-like records, 15 a plain block, -1000 nothing.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"

// Asks the object for its geometry: shared (the object's own, flagged
// borrowed) when share is set and no transform is asked, else a copy. With
// to3D = 1 a 2D curve comes back as an owned 3D one; transform (above 0) is
// a placement kind applied to it. 0 (also without geometry), or 1 with the
// geometry released.
TARVO_DB_API int CdNrbGet(JsObjHandle* h, int share, int to3D, int transform, JsGeomEnt* g);
// The same with the transform given as a matrix (null: none, as kind 0):
// with a matrix the answer is always a copy, placed by it unless it is the
// identity. 1 with the geometry released when the placement fails.
TARVO_DB_API int CdNrbGet(JsObjHandle* h, int share, int to3D, const JsMat3* transform, JsGeomEnt* g);
// Releases what CdNrbGet gave: borrowed geometry back to the object (method
// 29, when h is given) and its record freed, owned geometry freed whole.
// The geometry pointer is null afterwards; 0.
TARVO_DB_API int CdNrbFree(JsObjHandle* h, JsGeomEnt* g);
// Applies placement kind transform (above 0; the kinds of CdXformGet)
// unless its matrix is the identity (diagonal within 1e-12 of 1, translation within 1e-12 of 0). 0,
// or the status of a placement that cannot be had.
TARVO_DB_API int CdNrbXform(JsGeomEnt* g, int transform);
// The box of the control points of the object's curve or surface (zero
// without geometry); 1 when the geometry cannot be had.
TARVO_DB_API int CdNrbBndBox(JsObjHandle* h, double box[6]);
// The control point of the object's curve nearest to point (the search ends
// at one closer than tol): its index and, when asked, the point. 0.0, or 1.0
// for an object without a curve.
TARVO_DB_API double CdNrbClosestPoint(JsObjHandle* h, const JsPoint* point, double tol, int* index, JsPoint* closest);
// 1 when the curve spans more than its tolerance: the box of the curve
// extracted over its own range has a squared diagonal above 2 tol², or,
// when the extraction fails, its arc length is at least tol; else 0. A null
// curve is a failure, neither: kCdNrbCrvIsValidFailed (logged).
constexpr int kCdNrbCrvIsValidFailed = -1;
TARVO_DB_API int CdNrbCrvIsValid(const JsNurbCurv* crv, double tol);
// A 3D curve converted in place to 2D; others unchanged. 0, or 1.
TARVO_DB_API int CdNrbTo2D(JsNurbCurv* crv);
// The parameter range of the object's curve (0 and 1 preset): 0, or -1 when
// the object has no curve.
TARVO_DB_API int CdObjEndParam(JsObjHandle* h, double* start, double* end);
// Point and direction of the object's geometry at parameters (one for a
// curve, two for a surface): a curve's unit tangent (which 2: its
// perpendicular in the XY plane); a surface's first partial (which 1), its
// second (which 2) or its normal, turned for a surface oriented against it
// (from feature version 1200 on); reverse negates it. 0 for other kinds;
// without geometry error 3 and 1; else the evaluation's status.
TARVO_DB_API int CdNrbDir(JsObjHandle* h, int which, const double* parameters, int reverse, JsPoint* point,
                          JsPoint* direction);
// The frame of a surface at the start of its ranges (feature version below
// 1900) or their middle: origin the point, z the normal, x the first
// partial; flagged identity when it is one. 0, or 1.
TARVO_DB_API int CdSrfPntFrame(const JsNurbSurf* srf, JsMat3* frame);
// Traversal tests of faces (class 43; others answer 0) that set the flag
// argument word 3 of msg points to: a cylindrical surface (within
// JgTolPoint); a surface whose curvature at its middle is positive in its
// larger value (which 0) or negative in its smaller one (other which). The
// geometry fetch's or the evaluation's status.
TARVO_DB_API int CdObjIsCylFc(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdFiltObjArcMidRadius(JsObjHandle* h, int which, JsObjMsg* msg);
