#pragma once
// The 2D constraint object (class 98): one geometric constraint of a 2D
// sketch: its kind, the up to four sketch objects it binds and the point of
// each, a side, help points for its icon and, for a pattern, the instances.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdCns2Class = kCdClsCns2;
constexpr int kCdCns2Revision = 7;
// The format byte the writer gives its records (a record read brings the
// one it was written with).
constexpr uint8_t kCdCns2StreamVersion = 3;

// Constraint kinds (the kind byte). 0 is no kind (never drawn or picked);
// kinds from 33 are never drawn.
enum CdCns2Kind : uint8_t {
  kCdCns2None = 0,
  kCdCns2Hor = 3,
  kCdCns2Perp = 7,
  kCdCns2Tang = 8,
  kCdCns2CoinExplicit = 25,  // drawn as a point marker
  kCdCns2PtnLin = 29,        // linear pattern
  kCdCns2PtnCir = 30,        // circular pattern
  kCdCns2Ptn2D = 31,         // two-directional pattern
  kCdCns2KindCount = 33,     // the kinds the display tables have
};
// Entity codes for the sketch's axes: -2 is the horizontal axis when the
// third point id is -1 and the vertical axis when it is -2; -3 the vertical.
constexpr int kCdCns2AxisH = -2;
constexpr int kCdCns2AxisV = -3;

// The stored record (revision 7, 144 bytes).
struct JsCdCns2 {
  JsPoint2 p0;       // point 0
  JsPoint2 p1;       // point 1, the constraint's location
  JsPoint2 help[2];  // help points for placing the icon
  int32_t ents[4];   // bound entities (indices in the sketch's bin), -1 empty, -2/-3 the axes
  int32_t ids[4];    // the key point bound on each entity
  int32_t side;      // 2, -2 or 0
  int32_t cnt1;      // pattern count 1
  int32_t cnt2;      // pattern count 2
  int32_t net;       // instance net: an integer list of cnt1*cnt2-1 indices; 0 or -1 none
  int32_t grp;       // group (pattern) index
  JsUid uid;         // unique id: two words, then a serial
  JsWireAt at;       // colour code (with the solving status), line type, width, display mode
  uint8_t kind;      // CdCns2Kind
  uint8_t layer;     // layer
  uint8_t layer2;    // the byte kept beside the layer (method 35)
  uint8_t pad0;      // reserved, 0; not streamed
  int32_t loc;       // location word (CdCns2SetLoc), stored for the host
  uint8_t pad1[4];   // reserved, 0; not streamed
};
static_assert(sizeof(JsCdCns2) == 144, "a 2D constraint record is 144 bytes");
static_assert(offsetof(JsCdCns2, ents) == 64 && offsetof(JsCdCns2, ids) == 80, "constraint entities");
static_assert(offsetof(JsCdCns2, side) == 96 && offsetof(JsCdCns2, net) == 108, "constraint pattern");
static_assert(offsetof(JsCdCns2, uid) == 116 && offsetof(JsCdCns2, at) == 128, "constraint id and look");
static_assert(offsetof(JsCdCns2, kind) == 132 && offsetof(JsCdCns2, loc) == 136, "constraint kind and location");

// The caller's record of a constraint. It carries point 1 before point 0.
struct JsCns2Data {
  int64_t unused0;     // not read or written here
  JsPoint2 p1;         // point 1, the location
  JsPoint2 p0;         // point 0
  JsPoint2 help[2];    // help points 0 and 1
  int32_t ents[4];     // bound entities
  int32_t ids[4];      // their key points
  int32_t cnt1;        // pattern count 1
  int32_t cnt2;        // pattern count 2
  int32_t* inst;       // cnt1*cnt2-1 instance indices (a pattern), not owned
  int32_t grp;         // group (pattern) index
  int32_t side;        // 2, -2 or 0
  int32_t unused1;     // not read or written here
  uint8_t kind;        // CdCns2Kind
  uint8_t unused2[7];  // not read or written here
};

// Adds a constraint to the active bin from *data: points, help points,
// entities, point ids, side, counts, group and kind; the colour from
// wire (null: JgCdWireAt), line type 0, width 1, mode 0, the active layer.
// A pattern (count 1 above 1) first gets its instance net of count 1 x
// count 2 - 1 indices. 1 (logged) for a null argument or a pattern whose
// count 2 is below 1 or whose instances are missing; 1 when the net or the
// object cannot be made, and then nothing is left (a made net is deleted).
TARVO_DB_API int CdCns2Create(const JsCns2Data* data, const JsWireAt* wire, int* index);

// Each of these checks the class (with the object manager's report) and
// touches the object before it changes it; 1 on a wrong handle or class or
// a failed touch, and the record is then unchanged.
// Side 2 becomes -2 and -2 becomes 2; any other side stays.
TARVO_DB_API int CdCns2FlipSide(JsObjHandle* h);
TARVO_DB_API int CdCns2ClearSide(JsObjHandle* h);
// Points 1 and 0, entities, point ids and kind from *data; the rest stays.
TARVO_DB_API int CdCns2ToObj(JsObjHandle* h, const JsCns2Data* data);
TARVO_DB_API int CdCns2Grp(JsObjHandle* h, int grp);
TARVO_DB_API int CdCns2SetPntId(JsObjHandle* h, const int ids[4]);

// *data cleared, then points 1 and 0, entities, point ids and kind.
TARVO_DB_API int CdCns2FromObj(JsObjHandle* h, JsCns2Data* data);
TARVO_DB_API int CdCns2GetIdx(JsObjHandle* h, int ents[4]);
TARVO_DB_API int CdCns2GetPntId(JsObjHandle* h, int ids[4]);
TARVO_DB_API int CdCns2GetHelpPnt(JsObjHandle* h, JsPoint2 help[2]);
// The kind; the class is checked without a report.
TARVO_DB_API int CdCns2GetType(JsObjHandle* h, int* kind);
// Stores the location word without a touch (no undo, no change mark); the
// class is checked without a report.
TARVO_DB_API int CdCns2SetLoc(JsObjHandle* h, int loc);
// The group and the two counts into the outputs that are not null. For a
// pattern with a net and a non-null inst, *inst becomes a JkMemAlloc copy
// of the count 1 x count 2 - 1 instances (the caller frees it; entries the
// net does not hold are -1). 1 when the memory or the net's class check
// fails, and *inst is then null.
TARVO_DB_API int CdCns2GetPtnIdx(JsObjHandle* h, int* grp, int* cnt1, int* cnt2, int** inst);
// For patterns (kinds 29, 30, 31; 1 for others): both arrays -1, then the
// entities that place the pattern's icon: linear {entity 1, first
// instance}, circular {entity 2} with point id 2, two-directional {entity
// 1, first instance, instance count 1 - 1}. An instance the net does not
// hold stays -1. 1 when the net is not an integer list.
TARVO_DB_API int CdCns2GetPtnRefs(JsObjHandle* h, int ents[4], int ids[4]);

// The reader and writer, the revise handler of records stored at revisions
// 0 to 6 (48, 64, 72, 80, 112, 120, 128 bytes) and the registrar.
TARVO_DB_API int CdCns2Io(void* ctx, intptr_t ignored, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
TARVO_DB_API int CdCns2Revise(intptr_t ignored, JsOmObj* head);
TARVO_DB_API int CdCns2RecSize(JsObjHandle* h, int* size);
TARVO_DB_API void CdCns2ClassSetup();
