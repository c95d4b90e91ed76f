#pragma once
// The 3D constraint object (class 193): one constraint of a 3D sketch: its
// kind, the up to four sketch objects it binds with the key point of each,
// two placement points and the location word of the 3D solver. Stored
// unchanged since its first revision (no reader or writer).
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdCns3Class = kCdClsCns3;
constexpr int kCdCns3Revision = 0;

// Kinds with an icon run from 1 to 19; 0 has none, 20 to 32 pass the draw
// checks but have no icon, 33 and above are never drawn.
enum CdCns3Kind : uint8_t {
  kCdCns3None = 0,
  kCdCns3Perp = 5,
  kCdCns3CoinExplicit = 16,  // drawn as a point marker
  kCdCns3OnPln = 19,         // the last kind with an icon
};
// Axis codes of the 3D sketch (never checked by the index check).
constexpr int kCdCns3AxisX = -2;
constexpr int kCdCns3AxisY = -3;
constexpr int kCdCns3AxisZ = -4;

// The stored record (revision 0, 128 bytes).
struct JsCdCns3 {
  JsPoint p0;        // point 0
  JsPoint p1;        // point 1
  int32_t ents[4];   // bound entities, -1 empty, -2 to -4 the axes
  int32_t ids[4];    // the key point bound on each entity
  int32_t loc;       // location word of the 3D solver (CdCns3SetLoc)
  uint8_t pad0[16];  // reserved, 0
  uint8_t kind;      // CdCns3Kind
  uint8_t creation;  // creation byte, copied from the data record at creation only
  uint8_t layer;     // layer
  uint8_t layer2;    // the byte kept beside the layer (method 35)
  uint8_t pad1[4];   // reserved, 0
  JsWireAt at;       // colour code with the status bits, line type, width, display mode
  JsUid uid;         // unique id: two words, then a serial
  uint8_t pad2[4];   // reserved, 0
};
static_assert(sizeof(JsCdCns3) == 128, "a 3D constraint record is 128 bytes");
static_assert(offsetof(JsCdCns3, ents) == 48 && offsetof(JsCdCns3, loc) == 80, "3D constraint entities");
static_assert(offsetof(JsCdCns3, kind) == 100 && offsetof(JsCdCns3, layer2) == 103, "3D constraint bytes");
static_assert(offsetof(JsCdCns3, at) == 108 && offsetof(JsCdCns3, uid) == 112, "3D constraint look and id");

// The caller's record of a 3D constraint.
struct JsCns3Data {
  JsPoint p0;          // point 0
  JsPoint p1;          // point 1
  int32_t ents[4];     // bound entities
  int32_t ids[4];      // their key points
  uint8_t creation;    // creation byte
  uint8_t pad0[3];     // not read or written here
  int32_t unused0;     // not read or written here
  uint8_t kind;        // CdCns3Kind
  uint8_t unused1[7];  // not read or written here
};

// Adds a constraint to the active bin: both points, entities, point ids,
// kind and creation byte from *data; the colour from wire (null:
// JgCdWireAt), width 1, line type and mode 0, the active layer. 1 (logged)
// for a null argument; 1 when the add fails (nothing is left).
TARVO_DB_API int CdCns3Create(const JsCns3Data* data, const JsWireAt* wire, int* index);
// Readers: the class is checked with the object manager's report; 1 on a
// wrong handle or class.
TARVO_DB_API int CdCns3GetType(JsObjHandle* h, int* kind);
TARVO_DB_API int CdCns3GetIdx(JsObjHandle* h, int ents[4]);
TARVO_DB_API int CdCns3GetPntId(JsObjHandle* h, int ids[4]);
// *data cleared, then entities, point ids and kind (not the points).
TARVO_DB_API int CdCns3FromObj(JsObjHandle* h, JsCns3Data* data);
// Entities, point ids and kind from *data, after the check and a touch;
// 1 on a wrong class or a failed touch, the record then unchanged.
TARVO_DB_API int CdCns3ToObj(JsObjHandle* h, const JsCns3Data* data);
// Stores the location word without a touch (no undo, no change mark); the
// class is checked without a report.
TARVO_DB_API int CdCns3SetLoc(JsObjHandle* h, int loc);

TARVO_DB_API int CdCns3Revise(intptr_t ignored, JsOmObj* head);
TARVO_DB_API int CdCns3RecSize(JsObjHandle* h, int* size);
TARVO_DB_API void CdCns3ClassSetup();
