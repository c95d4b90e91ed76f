#pragma once
// The face-curve object (class 106): a curve lying on a face, or between two
// faces, with its own display attributes; drawn and picked through its
// curve object. Its default colour is the parting-line colour.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"

constexpr int kCdFcurvClass = 106;
constexpr int kCdFcurvRevision = 2;
constexpr int kCdFcurvSize = 28;           // the record of revision 2
constexpr int kCdFcurvSizeOld = 24;        // the record of revisions 0 and 1
constexpr uint8_t kCdFcurvWire22 = 4;      // the third wire byte of a new face curve
constexpr uint8_t kCdFcurvModeEref = 254;  // a blanking that picking may pass

// The stored record (revision 2, 28 bytes, stored as it stands).
struct JsCdFcurv {
  int32_t idx_ftr;     // the feature that made the curve; remapped
  int32_t idx_face;    // the face the curve lies on; remapped
  int32_t idx_face2;   // a second face, or -1; remapped through the single-index map
  int32_t idx_crv;     // the 3D curve object (a NURBS curve); remapped
  int32_t idx_crv2;    // a second curve object, or -1; remapped
  uint8_t colour;      // colour code (wire attribute byte 0)
  uint8_t wire_21;     // second byte of the wire attribute
  uint8_t wire_22;     // third byte of the wire attribute
  int8_t mode;         // display mode: negative blanked, 254 (as a byte) a blanking picking may pass
  uint8_t layer;       // layer
  uint8_t attr_25;     // attribute byte exchanged by method 35 (its second layer byte)
  uint8_t attr_26;     // 0
  uint8_t fcurv_kind;  // kind of face curve, the creator's
};
static_assert(sizeof(JsCdFcurv) == kCdFcurvSize, "a face-curve record is 28 bytes");
static_assert(offsetof(JsCdFcurv, colour) == 20 && offsetof(JsCdFcurv, layer) == 24, "face-curve bytes");
static_assert(offsetof(JsCdFcurv, fcurv_kind) == 27, "the kind is the last byte");

// Adds a face curve to the active bin: feature, face, second face (kept
// only when above 0, else -1), curve, second curve and kind; the colour
// JgPartingLineColor, the second and fourth wire bytes from JgCdWireAt, the
// third kCdFcurvWire22, the active layer. 0 and *index the new object; 1
// for a null index (logged) or when the object manager refuses (nothing
// added).
TARVO_DB_API int CdFcurvCreate(int ftr, int face, int face2, int crv, int crv2, uint8_t kind, int* index);
// The face and, when asked (face2 may be null), the second face; -1 preset.
// 1 for a null handle or face, or an object that is not a face curve
// (logged).
TARVO_DB_API int CdFcurvGetFace(JsObjHandle* h, int* face, int* face2);
// Sets idx_face when it differs, and idx_face2 when face2 is not -1 and
// differs, the object marked changed before each change. 1 for an object
// that is not a face curve (logged) or when the mark fails (the record as
// it was before that change).
TARVO_DB_API int CdFcurvUpdtFace(JsObjHandle* h, int face, int face2);
// The kind, the faces and, for each out curve given (crv, crv2 may be
// null; face2 too), a copy of the NURBS curve of idx_crv (idx_crv2) that
// the caller frees (JkCrvFree). Preset: curves null, kind 0, faces -1. 1 for
// a null handle, kind or face, an object that is not a face curve (logged),
// or a curve object that gives no curve (error kDbErrObjClassReport logged;
// no curve handed out, a first one already copied is freed).
TARVO_DB_API int CdFcurvGetCrv(JsObjHandle* h, JsNurbCurv** crv, JsNurbCurv** crv2, int* kind, int* face, int* face2);
// The clean-up of the curve code: for a face curve whose idx_face object is
// inactive, the second curve index (when not negative) is answered and
// idx_crv2 becomes -1 (the object marked changed); otherwise -1 (also for an
// object that is not a face curve, logged, or a mark that fails).
TARVO_DB_API int CdFcurvTakeCrv2(JsObjHandle* h);

// The stored size of a revision (method 0): 24 for revisions 0 and 1, 28
// from 2 on.
TARVO_DB_API int CdFcurvRevSize(int revision);
// The revise handler: a record of revision 0 or 1 grows to 28 bytes (words
// 0 and 1 stay, the three words at old offset 8 move to 12, the four bytes
// at old 20 move to 24, idx_face2 -1, attr_26 0 for revision 0); revision 2
// is kept. 1 (logged) for a null or short record; 1 when the allocation
// fails (the record as it was).
TARVO_DB_API int CdFcurvRevise(intptr_t unused, JsOmObj* head);

// The registrar of class 106 (revision 2 of 28 bytes with CdFcurvRevise,
// the handlers of methods 0, 1, 2, 5, 6, 9, 21, 25, 28, 29, 30, 32, 35, 40,
// 48, 54, 63, 64, 68, 73, 75, 77, 90, 91, 92, 102 and 117), which also
// registers the facet object (class 157, CdFacetClassSetup), whose class
// has no row of its own in the start-up table.
TARVO_DB_API void CdFcurvClassSetup();
