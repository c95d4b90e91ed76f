#pragma once
// The drafting dimension tools between a drawing view's 2D coordinates and
// the model's 3D ones: the matrices of a view, points and curves carried
// between a view plane and the drawing, the 3D point of a reference, the
// 2D entities a dimension's references sit on, the re-targeting of
// references to another view, the planes behind a view line, the hit tests
// of an evaluated dimension and the dimension's matrix on the stack.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

struct JsNurbCurv;
struct JsDimInfo;
struct JsGeomEnt;

// The view's matrix (a detail view adjusted for its centre; an identity
// flag gives JgIdentMat3) into m, and into v the matrix that takes drawing
// points into the view's model space: with S the view matrix less the
// sheet position, scaled by 1/s, v = I D where I is the rigid inverse of S
// with translation -S's, and D the shift by minus the sheet position
// scaled by 1/s. v's flag is 1 when it is the identity within 1e-12. Each
// may be null. 1 when the matrix, the scale or the position cannot be read,
// or the scale is not a finite number above 0.
TARVO_DB_API int CdDmGetVuMat(int view, JsMat3* v, JsMat3* m);
// The count 2D points (x, y pairs) projected along -z onto the plane of
// the matrix (through its origin, across its z axis) and carried into the
// plane's coordinates. 0 with nothing done for a count below 1 or a null
// pointer; 1 when a point does not meet the plane.
TARVO_DB_API int CdDmXformPnt2Pln(const JsMat3* plane, int count, const double* in, double* out);
// The count 2D points each carried by the matrix as (x, y, 0), x and y
// kept. 0 (nothing done for a count below 1).
TARVO_DB_API int CdDmXformPnt2Dwg(const JsMat3* mat, int count, const double* in, double* out);
// The curve carried by the matrix and made planar (CdNrbTo2D's status); 1
// for a null curve.
TARVO_DB_API int CdDmXformCrv2Dwg(const JsMat3* mat, JsNurbCurv* crv);

// The 3D point of a reference: mode non-zero works in bin slot 0, zero in
// slot 4; obj the object holding the primitive, ref the reference point,
// k the point number (-10, -11, -12 stand for 0, 1, 2), q the 3D point
// near the geometry. The point of the primitive at q's place on the
// object's curve, or, far from it, stored point k of a line, arc or circle
// when the reference is of kind 1. 1 on any failure.
TARVO_DB_API int CdDmGetPnt3D(int mode, JsObjHandle* obj, int ref, int k, const double q[3], double out[3]);
// The entities the first two label words of the information that name
// point objects with a label resolve to, into pair[0] and pair[1] (-1
// first). 1 when none is found (no label words included), else 0.
TARVO_DB_API int CdDmGetEnt2D(int mode, const JsDimInfo* info, int pair[2]);
// Re-targets the reference points to view v (v below 1: off every view):
// each point of class 78 whose entity is one of the handles (not a
// dimension) gets its label and variable 66 changed; *changed is set to 1
// when one was. 1 for a count below 1 or a null array, else 0.
TARVO_DB_API int CdDmUpdPntVuIdx(int v, int count, const int* refs, int handleCount, const int* handles, int* changed);
// The planes behind a view line (class 58) of view w with its two 3D
// points: a planar face's frame along the line into planes[0], or the
// planes of a straight edge's faces into planes[0] and planes[1]. 0 with
// nothing done for another class; 1 when a step fails.
TARVO_DB_API int CdDmCalLinPln(int view, int line, const double pts[6], JsMat3 planes[2]);

// 1 when the dimension's evaluated display has an element of the item kind
// (1 to 12) under the screen point, else 0 (0 without evaluating for
// another kind or an object that is no dimension).
TARVO_DB_API int CdDmCopHitTest(int dim, int kind, double x, double y);
// The same in bin slot 0, with the hit element's member and index (both 0
// first).
TARVO_DB_API int CdDmCopHitTestGetDatCnt(int dim, int kind, double x, double y, int* member, int* index);

// Pushes the dimension's matrix for drawing a datum (class 84: its parent
// dimension) or a dimension. 0 with nothing pushed when the datum's
// display mode cannot be read or is 255, or the matrix cannot be read; 1
// otherwise: *pushed 1 when the matrix was pushed (variable 324 is 2), 0
// when it was not (the caller pops only what was pushed).
TARVO_DB_API int CdDimMatPush(JsObjHandle* h, int* pushed);
