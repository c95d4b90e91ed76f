#pragma once
// The NURBS curve object (class 54): a free-form curve whose header lives in
// the record and whose knots and control points live in an owned data object
// (class 8), with up to three owned display objects.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "curve/CdPoint2.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"

constexpr int kCdNcurvClass = kCdClsNurbCurve;
constexpr int kCdNcurvRevision = 4;
// Error numbers the class logs: a curve whose data object cannot be had
// (geometry request) and one whose box cannot be rebuilt.
constexpr int kCdNcurvErrNoData = 734;
constexpr int kCdNcurvErrNoBox = 281;

// The stored record (revision 4, 136 bytes). Revision 0 stored the first 96
// bytes, revision 1 the first 112, revision 2 120 bytes with the four flag
// bytes (now at 132) at 116.
struct JsCdNcurv {
  double box[6];     // x min, x max, y min, y max, z min, z max (rebuilt on load)
  double t0;         // start of the parameter interval
  double t1;         // end of the parameter interval
  int32_t ncp;       // number of control points
  int32_t nknots;    // number of knots
  int32_t data;      // the data object (class 8): knots, then control points
  int32_t disp;      // the display object (tessellation), -1 none
  int16_t dep;       // dependency word (method 53, variable 369)
  int8_t degree;     // degree
  int8_t closed;     // closed flag of the knot vector
  int8_t rational;   // 1: the control points carry a weight
  int8_t stride;     // coordinates per control point, the weight included (2 to 4)
  int8_t shape;      // shape code (2: straight)
  int8_t kind;       // curve kind (13 when the type check failed)
  JsWireAt at;       // colour code, line type, line width, display mode (signed)
  uint8_t layer;     // layer
  uint8_t layer2;    // second attribute byte (method 35)
  uint8_t pad0[2];   // zero, not stored
  JsUid uid;         // unique id (method 15; set when seq is 1 or more)
  int32_t ftr;       // owning feature, -1 none
  int32_t net;       // dependency net, -1 none (variable 251)
  int32_t infl;      // display object of the inflection points, -1 none
  int32_t peak;      // display object of the peak points, -1 none
  int32_t res0;      // reserved, 0
  int32_t res1;      // reserved, 0
  uint8_t noFtr;     // 1: the feature query answers -1 (variable 78)
  uint8_t anaFlags;  // analysis display: 1 comb, 2 inflections, 4 peaks, 8 polygon (variable 323)
  uint8_t flag134;   // a further flag byte (variable 341)
  uint8_t cnstr;     // construction flag (variable 9)
};
static_assert(sizeof(JsCdNcurv) == 136, "a NURBS curve record is 136 bytes");
static_assert(offsetof(JsCdNcurv, ncp) == 64 && offsetof(JsCdNcurv, disp) == 76, "NURBS curve counts");
static_assert(offsetof(JsCdNcurv, dep) == 80 && offsetof(JsCdNcurv, kind) == 87, "NURBS curve bytes");
static_assert(offsetof(JsCdNcurv, at) == 88 && offsetof(JsCdNcurv, uid) == 96, "NURBS curve uid");
static_assert(offsetof(JsCdNcurv, infl) == 116 && offsetof(JsCdNcurv, noFtr) == 132, "NURBS curve flags");

// A curve record with its data block (knots, then control points), as the
// 3D sketch hands curves over.
struct JsNcurvCvDef {
  JsCdNcurv rec;       // the stored record
  const double* data;  // knots (rec.nknots), then rec.ncp x rec.stride coordinates
};

// The interval an edge sets while it asks an arc-shaped curve object for an
// end or pick point: while on is set, the geometry request answers this
// interval instead of the stored one. Off at load.
struct JsNcurvIntvl {
  int32_t on;  // 1 while the override holds
  double t0;   // start of the interval answered
  double t1;   // end of the interval answered
};
extern TARVO_DB_API JsNcurvIntvl JgCdNcurvIntvl;

// CdNcurvAddFromPrim(curve, attribute, 1, index).
TARVO_DB_API int CdNcurvCreate(const JsNurbCurv* curve, const JsWireAt* attribute, int* index);
// Adds a curve object to the active bin. Without a curve: a data object of
// the single double 0.0, kind 0. With one: the header copied, the kind 13
// when JkCrvTypeChk (JgTolPoint2 in 2D, JgTolPoint in 3D) answers 0, the
// knots and control points stored in a class-8 object tagged with
// CdNcurvDataType. Layer and construction flag as for the line objects.
// With withDisplay three display placeholders (display, inflections,
// peaks), else those indices stay -1. 0 and *index; 1 (logged) for a null
// index or a curve whose counts do not describe its arrays; 1 when an add
// fails. A failure leaves no object behind.
TARVO_DB_API int CdNcurvAddFromPrim(const JsNurbCurv* curve, const JsWireAt* attribute, int withDisplay, int* index);
// The data-type code of the data object for a curve kind: 'D' for 1; 'E' for
// 3, 5, 7, 11, 15, 18, 20 to 23 and 26; 'B' for the others.
TARVO_DB_API char CdNcurvDataType(int kind);
// The index of the curve's data object; 1 (logged) when h is no curve object.
TARVO_DB_API int CdNcurvIdxData(JsObjHandle* h, int* index);
// 1 when h names a live curve object of an arc-shaped kind (2, 11, 15, 20,
// 21, 22, 23); else 0. Nothing is logged.
TARVO_DB_API int CdNcurvIsArc(JsObjHandle* h);
// The end-point answer of an arc-shaped curve: msg->arg1 an int selector
// (read unsigned), msg->arg2 a point of three doubles. A 2D or 3D arc: 0 to
// 2 the start, end and middle; a circle: 0 the centre, 1 the point at angle
// 0 (any other selector set to -1). Other curves answer nothing. 0; 1
// (logged) for null arguments.
TARVO_DB_API int CdNcurvArcToRec(JsObjHandle* h, JsObjMsg* msg);
// The two end points of the curve into msg->arg1, a JsCdPntArr of dimension
// 2 or 3: a new array of start then end, count 2. 1 when the curve cannot
// be had or evaluated (the array freed, the list unchanged).
TARVO_DB_API int CdNcurvEndPnts(JsObjHandle* h, JsObjMsg* msg);
// Replaces the curve the object holds: the arguments and the new block are
// checked and made first, then the display data is dropped and the header
// written. 0; 1 for a wrong class, a failed touch, a curve whose counts do
// not describe its arrays (logged) or a failed allocation: the object and
// its data are then unchanged.
TARVO_DB_API int CdNcurvReplace(JsObjHandle* h, const JsNurbCurv* curve);
// As CdNcurvReplace with g->crv, the dependency word taken from g->id; then
// the caller's curve borrows the stored arrays (its own freed first when it
// owned them; flags JK_NRB_BORROWED). 1 as CdNcurvReplace, and for a curve
// without knot or control-point array (nothing changed).
TARVO_DB_API int CdNcurvSet(JsObjHandle* h, JsGeomEnt* g);
// A curve with its own copy of the arrays from a record and its data block.
// 1 (logged) for null arguments or counts the record cannot hold; 1 when the
// allocation fails. out is cleared first.
TARVO_DB_API int NcurvDefMkCv(const JsNcurvCvDef* definition, JsNurbCurv* out);
// The curve of a record and its data: copy 0 borrows (knots at data, the
// control points after them, flags JK_NRB_BORROWED), copy 1 allocates one
// block. out is cleared first; 1 for bad counts or a failed allocation.
TARVO_DB_API int CdNcurvRecToPrim(const JsNcurvCvDef* definition, int copy, JsNurbCurv* out);
// The geometry-update branch of class 54: 0 for other classes; a curve with
// a display object gets an empty object for each missing analysis index.
// 1 when a touch or an add fails.
TARVO_DB_API int CdNcurvUpdate(JsObjHandle* h);

// The registrar: reader/writer CdNcurvIo, revision 4 of 136 bytes with
// CdNcurvRevise, and the handlers of class 54.
TARVO_DB_API void CdNcurvClassSetup();
// The revise handler: revisions 0 to 3 grow to the present record (see the
// record). Revision 0 gets a new uid and feature -1, revisions 0 and 1 net
// -1, all analysis indices -1 and, with a display object and no QA test,
// two new placeholders. 1 when the new record cannot be made (the header
// keeps its record).
TARVO_DB_API int CdNcurvRevise(intptr_t unused, JsOmObj* head);
// The reader/writer (stream version 2). Reading rebuilds the box from the
// data object unless the head's flag bit 2 is set (error 281 logged when the
// data object is missing, of another class or short).
TARVO_DB_API int CdNcurvIo(void* ctx, intptr_t unused, JsOmObj* head, void** outRec, int* outSize, void** outEnc);

// The switch a QA run sets: while it is on, upgraded curves get no new
// analysis placeholders. Off at load.
extern TARVO_DB_API int JgQaTestActive;
// 1 while JgQaTestActive is set.
TARVO_DB_API int JgQaTestIsActive();
