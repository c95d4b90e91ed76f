#pragma once
// The NURBS surface object (class 49): a free-form surface whose header lives
// in the record and whose knots and control points live in an owned data
// object (class 8). It has no display, layer or attributes of its own.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"

constexpr int kCdNsurfClass = kCdClsNurbSurf;
constexpr int kCdNsurfRevision = 0;

// The stored record (revision 0, 112 bytes).
struct JsCdNsurf {
  double box[6];    // x min, x max, y min, y max, z min, z max (rebuilt on load)
  double u[2];      // u parameter interval
  double v[2];      // v parameter interval
  int32_t ncp;      // number of control points (all rows)
  int32_t nuk;      // number of u knots
  int32_t nvk;      // number of v knots
  int32_t data;     // the data object (class 8): u knots, v knots, control points
  int16_t dep;      // dependency word (method 53)
  int8_t udeg;      // u degree
  int8_t vdeg;      // v degree
  int8_t uclosed;   // u closed flag
  int8_t vclosed;   // v closed flag
  int8_t rational;  // 1: the control points carry a weight
  int8_t stride;    // coordinates per control point, the weight included (3 or 4)
  int8_t shape;     // shape code (3: planar)
  int8_t dir;       // the surface's orientation word, copied through
  int8_t kind;      // surface kind (signed)
  uint8_t pad[5];   // zero, not stored
};
static_assert(sizeof(JsCdNsurf) == 112, "a NURBS surface record is 112 bytes");
static_assert(offsetof(JsCdNsurf, ncp) == 80 && offsetof(JsCdNsurf, dep) == 96, "NURBS surface counts");
static_assert(offsetof(JsCdNsurf, kind) == 106, "NURBS surface kind");

// The limit interval the face objects set while they fetch a surface with
// JgNsurfUseLim on: the geometry request answers it, clamped into the knot
// domain.
struct JsNsurfLim {
  double u[2];  // u interval
  double v[2];  // v interval
};
extern TARVO_DB_API JsNsurfLim JgCdNsurfLim;

// Adds a surface object to the active bin. Without a surface: a record of
// zeros with a data object of the single double 0.0. With one: the header
// copied and one block of u knots, v knots and control points stored in a
// class-8 object tagged CdNsurfDataType. 0 and *index; 1 (logged) for a null
// index or a surface whose counts do not describe its arrays; 1 when an add
// fails (nothing left behind).
TARVO_DB_API int CdNsurfCreate(const JsNurbSurf* surface, int* index);
// 'D' for kind 0; 'E' for 1, 2, 4, 12, 13, 17, 22; 'C' for the others.
TARVO_DB_API char CdNsurfDataType(int kind);
// The data object's index; 1 (logged) for another class.
TARVO_DB_API int CdNsurfIdxData(JsObjHandle* h, int* index);
// The kind (sign-extended) and 0; 1 for another class (not logged).
TARVO_DB_API int CdNsurfInqTypeByte(JsObjHandle* h, int* kind);
// The iso-line counts a face on the surface shows: planes 0 and 0; kinds 1
// and 17 the display's JgUCurveNum and JgVCurveNum raised to 1; others those
// settings. While an old QA macro replays or a QA test runs: planes 0, 0;
// kinds 1 and 17 3, 3; others 1, 1. Always 0.
TARVO_DB_API int CdNsurfIsoNum(JsObjHandle* h, int* uCount, int* vCount);
// Replaces the surface the object holds; the new block is made and
// installed before the header is written. 1 for a wrong class, a failed
// touch, bad counts (logged) or a failed allocation: nothing changed.
TARVO_DB_API int CdNsurfReplace(JsObjHandle* h, const JsNurbSurf* surface);
// As CdNsurfReplace; then the caller's surface borrows the stored block
// (flags JK_NRB_BORROWED; its own arrays freed first when it owned them).
// 1 as CdNsurfReplace and for a surface without arrays (nothing changed).
TARVO_DB_API int CdNsurfSet(JsObjHandle* h, const JsNurbSurf* surface);

// The registrar: reader/writer CdNsurfIo, revision 0 of 112 bytes, the
// handlers of class 49.
TARVO_DB_API void CdNsurfClassSetup();
// The reader/writer (stream version 1); reading rebuilds the box from the
// data object unless the head's flag bit 2 is set (error 281 when the data
// object is missing, foreign or short).
TARVO_DB_API int CdNsurfIo(void* ctx, intptr_t unused, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
