#pragma once
// The datum (class 95): a named coordinate frame placed in the model, drawn
// as a plane rectangle with or without an axis triad, or as a triad alone.
// Its stored record, upgrade, registration, creation and accessors.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdDtmRevision = 7;  // the current stored revision
constexpr int kCdDtmSize = 336;    // bytes of the current record

// Display modes (byte 278): which of the plane rectangle and the axis triad
// a datum shows.
enum CdDtmMode : uint8_t {
  kCdDtmModeXY = 0,         // X and Y axes, no plane
  kCdDtmModePlaneXY = 1,    // plane, X and Y axes
  kCdDtmModePlaneXYZ = 2,   // plane, X, Y and Z axes
  kCdDtmModePlane = 3,      // plane alone (the default datum planes)
  kCdDtmModeXYOnly = 4,     // X and Y axes, no plane
  kCdDtmModeExtentXY = 5,   // plane from the stored extent, X and Y axes
  kCdDtmModeExtentXYZ = 6,  // plane from the stored extent, X, Y and Z axes
};

constexpr uint8_t kCdDtmStateMarker = 0x01;  // state flags bit 0: the marker flag of message 121
constexpr uint8_t kCdDtmStatePerCfg = 0x02;  // state flags bit 1: suppression held per configuration

// The datum record, stored as its bytes (little-endian).
struct JsCdDtm {
  JsMat3 built;            // 0: the frame as last built by the history (or set directly)
  JsMat3 mat;              // 104: the current frame: displayed, picked, dumped, transformed
  char name[32];           // 208: zero-terminated; "XY", "XZ", "YZ" for the default planes
  double tol;              // 240: the point tolerance at creation; -1.0 after an upgrade from revisions 0, 1
  uint8_t options;         // 248: bit 0 a marker flag (variable 316); the byte is variable 318
  uint8_t option249;       // 249: variable 319, stored only
  uint8_t state;           // 250: bit 0 marker (message 121), bit 1 suppression per configuration
  uint8_t reserved251;     // 251: kept across upgrades, not read
  int32_t keyItem;         // 252: the chain of per-configuration items (network link), -1 none
  int32_t owner;           // 256: the owning part (89), block (86) or 3D sketch (192), -1 none
  int32_t data;            // 260: the input-data object of a parametric datum (network link), -1 plain
  int32_t version;         // 264: the feature version at creation (variable 84)
  int32_t work;            // 268: variable 48, stored without a change mark; zeroed on upgrade
  JsWireAt at;             // 272: colour, line type, line width, blank state (signed: 0 shown, -2 apart)
  uint8_t layer;           // 276: the layer; the active layer at creation
  uint8_t layer2;          // 277: the byte after the layer of the general attributes (message 35)
  uint8_t mode;            // 278: display mode 0 to 6 (CdDtmMode)
  uint8_t option279;       // 279: variable 17
  uint8_t option280;       // 280: variable 50
  uint8_t suppressed;      // 281: non-zero: suppressed (variable 81)
  uint8_t followsPtn;      // 282: the current frame follows the pattern matrix (variable 99)
  uint8_t option283;       // 283: variables 75 (as 0 or 1) and 104
  uint8_t frame;           // 284: drawn as a coordinate frame (variable 135)
  uint8_t reserved285[3];  // 285: zero
  int32_t ftr;             // 288: the feature that made the datum, -1 none
  JsUid uid;               // 292: the unique identifier (8 bytes of the source, then the serial)
  int32_t image;           // 304: the texture-map object shown on the plane, -1 none (variable 29)
  int32_t rebuilds;        // 308: times the history reused the datum (variable 231)
  uint8_t option312;       // 312: variable 132
  uint8_t ownColor;        // 313: 1 when the wire colour was set explicitly, 0 the default datum colour
  uint8_t option314;       // 314: variable 232
  uint8_t geomPurpose;     // 315: 1 when built under geometry purpose 1 (variable 234)
  int32_t aux[3];          // 316: variable 388; cleared on copy
  uint8_t reserved328[8];  // 328: zero
};
static_assert(sizeof(JsCdDtm) == kCdDtmSize, "the datum record is 336 bytes");
static_assert(offsetof(JsCdDtm, mat) == 104 && offsetof(JsCdDtm, name) == 208 && offsetof(JsCdDtm, tol) == 240 &&
                  offsetof(JsCdDtm, keyItem) == 252 && offsetof(JsCdDtm, at) == 272 && offsetof(JsCdDtm, mode) == 278 &&
                  offsetof(JsCdDtm, frame) == 284 && offsetof(JsCdDtm, ftr) == 288 && offsetof(JsCdDtm, uid) == 292 &&
                  offsetof(JsCdDtm, image) == 304 && offsetof(JsCdDtm, ownColor) == 313 &&
                  offsetof(JsCdDtm, aux) == 316,
              "the datum record's layout");
static_assert(offsetof(JsMat3, m) == 8 && sizeof(JsMat3) == 104, "a stored placement: flag, padding, 3 x 4 doubles");

// The rename notice a datum with input data sends it (message 16) before it
// takes a new name.
struct JsCdDtmRename {
  char oldName[256];  // the name the datum had
  char newName[256];  // the name it takes
};

// ---- the class -----------------------------------------------------------

// Registers class 95: the upgrade (revision 7, 336 bytes, no reader or
// writer: the record is stored as it stands) and the message handlers.
TARVO_DB_API void CdDtmClassSetup();
// The upgrade of revisions 0 to 6; revision 7 and above: 0 at once. 1 when
// the record is shorter than its revision's or cannot be grown (the head
// and its record unchanged).
TARVO_DB_API int CdDtmRevise(intptr_t ignored, JsOmObj* head);
// The stored record size of a revision: 152, 256, 264, 288, 304, 320 (5 and
// 6), 336 otherwise.
TARVO_DB_API int CdDtmStoredSize(int revision);
// True when the name begins with "XY", "XZ" or "YZ" (a default plane).
TARVO_DB_API bool CdDtmNameIsStd(const char* name);

// ---- creation ---------------------------------------------------------------

// A datum in the active bin: mode (0 to 6), name (at most 32 bytes kept),
// placement or null (the identity), wire attribute or null (all zero), own
// colour (non-zero: the colour was set), input data or -1; *out the new
// datum. 1 when it cannot be added (nothing made). Unless the host's version
// hook answers non-zero, JgFtrVersion becomes the library's version first.
TARVO_DB_API int CdDtmCreate2(uint8_t mode, const char* name, const JsMat3* mat, const JsWireAt* at, int ownColor,
                              int data, JsObjHandle* out);
// CdDtmCreate2 with own colour 0.
TARVO_DB_API int CdDtmCreate(uint8_t mode, const char* name, const JsMat3* mat, const JsWireAt* at, int data,
                             JsObjHandle* out);
// The datum of a modelling step: made from the input record (input, count;
// count -99 keeps a reused datum's placement), or the datum the history made
// before rebuilt, or, while the history regenerates, re-placed (message 69
// with the keep word). ownColor below 0 keeps, 0 no, above 0 yes. Leaves the
// object manager's bin 4 active. A failure before the datum is made deletes
// the copy of the input; a failure after leaves the datum as far as written.
TARVO_DB_API int CdAddDtm(int input, int count, const JsMat3* mat, const JsWireAt* at, int ownColor, uint8_t mode,
                          JsObjHandle* out);
// The default datum planes added to owner: which 1 "XY", 2 "XZ", 3 "YZ", 4
// all three in that order; any other value makes nothing (0). A failing
// creation or add returns 1 at once: the plane not added is deleted, those
// made before it remain.
TARVO_DB_API int CdDtmMk(int which, JsObjHandle* owner);

// ---- accessors -----------------------------------------------------------------

// The display mode byte; 1 when the object is not a datum; 0 and nothing
// read when mode is null. Bin 4 is active for the call and the active bin
// restored after it.
TARVO_DB_API int CdDtmGetDspMode(JsObjHandle* dtm, uint8_t* mode);
// The display mode stored after the class check and the change mark; the
// object manager's status when it refuses (nothing changed).
TARVO_DB_API int CdDtmSetDspMode(JsObjHandle* dtm, uint8_t mode);
// The 32-byte name copied into buffer (at least 32 bytes); the class
// check's status on a wrong class.
TARVO_DB_API int CdDtmNameGet(JsObjHandle* dtm, char* buffer);
// The part update of a datum: its configuration items refreshed, or dropped
// when its suppression is not held per configuration. 1 on a wrong class or
// a failed drop (the datum keeps its chain).
TARVO_DB_API int CdDtmPartUpdate(JsObjHandle* dtm);
// True when the object is a datum whose name begins with "XY", "XZ", "YZ".
TARVO_DB_API int CdDtmIsStdPlane(JsObjHandle* dtm);

// ---- drawing switches ---------------------------------------------------------

// Datum planes sized to the owner's box instead of the display limits.
extern TARVO_DB_API int JgDtmAutoSize;
// Datum colours taken from the direction of the Z axis.
extern TARVO_DB_API int JgDtmColorful;
// The name of the datum being dragged ("" none): its stored extent is used.
extern TARVO_DB_API char JgDragDtmName[32];
