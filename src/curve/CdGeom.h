#pragma once
// Geometry containers: free geometry (wire records, curve primitives, NURBS
// curves and surfaces) turned into document objects, and the objects whose
// geometry is swapped for new geometry in their place.
#include "DbApi.h"
#include "access/JsObjGenAt.h"
#include "common/JsAttr.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"

// Error numbers of the library's error file the containers report.
constexpr int kCdGeomErrNoGeom = 4;      // no geometry given
constexpr int kCdGeomErrCpAt = 31;       // the attributes were not copied (the two class names)
constexpr int kCdGeomErrBadUpdate = 93;  // a curve update that does not fit the object
constexpr int kCdGeomErrPent = 150;      // a profile entity cannot be replaced
constexpr int kCdGeomErrTargDim = 348;   // the new object's dimension exceeds the target's
constexpr int kCdGeomErrWireClass = 78;  // integer error: a wire record of another class
// Geometry kinds of CdGeomCreate.
constexpr int kCdGeomCurve = 1;
constexpr int kCdGeomSurface = 2;

// Makes the object a wire record names (classes 54, 56, 58, 60 to 65) from
// its form and attribute; a non-zero layer byte is then applied
// (CdObjSetLyrId). 0 and *index; another class reports integer error 78 and
// answers 1; 1 when the create fails.
TARVO_DB_API int CdGeomAddWire(const JsObjWire* wire, int* index);
// The object of a curve primitive (kinds 0 to 5: 2D and 3D line, arc,
// circle). 1 for another kind or a failed create.
TARVO_DB_API int CdGeomCreateCrvPrim(const JsCrvPrim* prim, const JsWireAt* at, int* index);
// A curve (type other than 2; a line, arc or circle when JkNrb2CrvPrim finds
// one, else a NURBS curve object) or a surface (type 2, CdNsurfCreate).
// A null geometry reports error 4 and answers 1.
TARVO_DB_API int CdGeomCreate(int type, const void* geometry, const JsWireAt* at, int* index);
// As CdGeomCreate for a curve, with arcs fitted to nearly circular curves of
// at most 50 control points (from feature version 910 Crv2Arc at a tenth of
// the point tolerance, before it one biarc at 0.1 taken at 0.01).
TARVO_DB_API int CdGeomCreateCrv(const JsNurbCurv* curve, const JsWireAt* at, int* index);
// CdGeomCreate without an attribute, then the old object's attributes
// copied (error 31 and 1 when that fails) and, from a NURBS or interpolated
// curve, its curvature display flags (variable 323). The new object stays
// when a later step fails.
TARVO_DB_API int CdGeomCreateFrom(JsObjHandle* old, int type, const void* geometry, int* index);
// Replaces old by the object the wire record makes: attributes, unique id
// and label carried over, then the object manager's replace. A profile
// entity (error 150), a new object of more dimensions than the target
// (error 348) or any failed step answers 1; the old object is unchanged (a
// new object made stays in the bin).
TARVO_DB_API int CdGeomReplaceWire(const JsObjWire* wire, JsObjHandle* old);
// A NURBS curve object of the curve put in the object's place.
TARVO_DB_API int CdGeomReplaceByNcurv(const JsNurbCurv* curve, JsObjHandle* object);
// The curve update record of CdNcurvSetWrap.
struct JsCdCrvUpdate {
  int32_t lead[2];  // not read
  int32_t dep;      // the dependency value
  int32_t kind;     // 1 a curve, 2 a surface, 11 to 14 texture placements
  void* geometry;   // the curve or surface
};
// Refreshes the object and gives it new geometry: a curve to a NURBS curve
// object (CdNcurvSet). Every other combination reports error 93 and answers
// 1; a dead object answers 1.
TARVO_DB_API int CdNcurvSetWrap(JsObjHandle* object, JsCdCrvUpdate* update);
// The geometry update callback: a NURBS curve object goes to its update
// (CdNcurvUpdate), an interpolated curve passes the message data points at
// to its generated curve (CdIcurvUpdate); any other object answers 0.
TARVO_DB_API int CdGeomUpdateCb(JsObjHandle* object, void* data);
