#pragma once
// The traversals of a drawing (class 169): a message sent to one kind of
// its content, or into its drawing views' lists; the up-to-date test of
// its views; the curves of its geometry. The sheet's traversals hand their
// message to these whenever the sheet has drawings.
#include "DbApi.h"
#include "curve/CdCrvRec.h"
#include "om/OmTypes.h"

// Each checks that the handle is a drawing (reported; 1 otherwise) and sends
// msg unchanged to the groups named, in that order: the first non-zero answer
// is returned, else 0. A group the drawing does not have sends nothing.
TARVO_DB_API int CdDrawingTravGeom(JsObjHandle* drawing, JsObjMsg* msg);  // geometry
// The dimensions; then, with msg's flag byte (the include-associated-
// dimensions byte) set, the associated dimensions of each of its views.
TARVO_DB_API int CdDrawingTravDim(JsObjHandle* drawing, JsObjMsg* msg);
TARVO_DB_API int CdDrawingTravText(JsObjHandle* drawing, JsObjMsg* msg);  // texts
TARVO_DB_API int CdDrawingTravHat(JsObjHandle* drawing, JsObjMsg* msg);   // hatches
TARVO_DB_API int CdDrawingTravSym(JsObjHandle* drawing, JsObjMsg* msg);   // symbols
TARVO_DB_API int CdDrawingTravView(JsObjHandle* drawing, JsObjMsg* msg);  // drawing views
TARVO_DB_API int CdDrawingTravGrp(JsObjHandle* drawing, JsObjMsg* msg);   // 2D groups
TARVO_DB_API int CdDrawingTravEq(JsObjHandle* drawing, JsObjMsg* msg);    // equations
TARVO_DB_API int CdDrawingTravTbl(JsObjHandle* drawing, JsObjMsg* msg);   // tables
TARVO_DB_API int CdDrawingTravProf(JsObjHandle* drawing, JsObjMsg* msg);  // profiles
TARVO_DB_API int CdDrawingTravFmt(JsObjHandle* drawing, JsObjMsg* msg);   // block group, then border group
// Drawing views, geometry, profiles, texts.
TARVO_DB_API int CdDrawingTravDrag(JsObjHandle* drawing, JsObjMsg* msg);
// The markup comments of the drawing-extra object when the drawing has one
// (CdDrawingExtraGrpMsg); 0 without one.
TARVO_DB_API int CdDrawingTravExtraEnt(JsObjHandle* drawing, JsObjMsg* msg);

// Into the drawing views of the view group (other members are skipped), a
// copy of msg to each: its geometry, associated entities and 3D curves, the
// first non-zero answer returned.
TARVO_DB_API int CdDrawingTravViewGeom(JsObjHandle* drawing, JsObjMsg* msg);
// Its dimensions, manufacturing dimensions, associated dimensions, top
// centre marks (the copy's arg5 pointing to an int hidden flag 0), hidden
// top centre marks (flag 1), centre lines (0), hidden centre lines (1),
// bend notes (0) and hidden bend notes (1). Any failure gives 1.
TARVO_DB_API int CdDrawingTravViewDim(JsObjHandle* drawing, JsObjMsg* msg);
// Its component directory, then its shell directory: the view references
// below the views; the first non-zero answer.
TARVO_DB_API int CdDrawingTravSubRef(JsObjHandle* drawing, JsObjMsg* msg);

// Traversal callbacks (method 11) for drawing views: msg->arg1 is the
// caller's message (const JsObjMsg*), whose copy is run over each view's
// lists as CdDrawingTravViewGeom, CdDrawingTravViewDim and the second half
// of CdDrawingTravDim (its associated dimensions) do; other objects answer 0.
TARVO_DB_API int CdSheetViewGeomCb(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdSheetViewDimCb(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdSheetViewAssocDimCb(JsObjHandle* view, JsObjMsg* msg);
TARVO_DB_API int CdDrawingViewSubRefCb(JsObjHandle* view, JsObjMsg* msg);

// 1 when a drawing view of the view group (then of the profile group, when
// none of those) is out of date (CdSheetV3IsModCb), else 0; 0 for a handle
// that is no drawing.
TARVO_DB_API int CdDrawingV3IsMod(JsObjHandle* drawing);

// The curves of the geometry group in 40-byte entries (the curve in the
// first word, the member's index in the sixth): with all 0 members whose
// display byte (56 of the generic attributes) is 255 are left out. *count
// 0 and *curves null first. 1 for a handle that is no drawing; 1 without a
// geometry group (nothing reported); error 34 and 1 when the group gives no
// curve; on any failure every curve made is freed with the array.
constexpr int kCdErrNoCurves = 34;
TARVO_DB_API int CdDrawingGetCurves(JsObjHandle* drawing, int all, int* count, JsCdCrvRec** curves);
// Frees the curves and the array CdDrawingGetCurves or CdSheetGetCurves
// gave; *count 0, *curves null.
TARVO_DB_API void CdDrawingCurvesFree(int* count, JsCdCrvRec** curves);
