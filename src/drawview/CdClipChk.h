#pragma once
// What a view's clipping keeps of the objects a traversal meets: the
// pieces of curves inside the clip object's region as new geometry objects,
// copies of 2D points and dimensions inside it, each carrying its source's
// identifiers.
#include "DbApi.h"
#include "om/OmTypes.h"

// Each takes the clip object (JsClipCtx, its boundaries made with
// CdClipBndsGet) in argument word 1 of msg and appends the objects it
// creates to its list. 0, or the first failing status (copies made before
// it stay in the list); 1 without a clip object.
// A 2D point (class 65) inside the region is copied.
TARVO_DB_API int CdClipChkWire(JsObjHandle* point, JsObjMsg* msg);
// A segment dimension (type 86, value -1.0) is cut to the pieces of its
// line inside the region, each with the end flags of its cut ends and the
// source's 3D primitive (CdClipChkObjCrv); another dimension is copied
// when its first point is inside.
TARVO_DB_API int CdClipChkGeom(JsObjHandle* dim, JsObjMsg* msg);
// The traversal callback (message 11, the clip object in argument word 1):
// a curve object is clipped (CdClipCrv) and each piece becomes a geometry
// object in the clip object's bin (CdGeomCreateFrom), listed, given its
// identity by the mode (1: the source's ids with the piece's index; 2 and
// 3: the same, and one piece keeps the source's unique id, in mode 3 also
// its label), with the view word its range on the source curve recorded.
// Another object passes the traversal on by class: 65 CdClipChkWire, 77
// CdClipChkGeom, 87 the view's geometry, 88 the component, 89 the part's
// edges, 111 CdHatchClip, 123 the symbol, 126 CdGroup2TravObj, 182
// CdBreakLineTravGeom;
// a failed pass of 65, 77, 87, 111, 123 or 126 gives 1, the others leave
// the status alone. The bin is put back on every path.
TARVO_DB_API int CdClipChkObj(JsObjHandle* obj, JsObjMsg* msg);
