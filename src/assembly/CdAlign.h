#pragma once
// Alignment objects (class 114): the stored relation that positions one
// assembly component against another, its record, the definition the host
// fills to make one, creation, copy, the accessors and the value updates.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "assembly/CdAlignGeom.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdAlignClass = kCdClsAlign;
constexpr int kCdAlignRevision = 10;
constexpr int kCdAlignSize = 640;
// The stream version the writer gives its records.
constexpr uint8_t kCdAlignIoVersion = 3;

// Alignment types (JsCdAlign::type), one bit each.
constexpr int kCdAlnTypeAngle = 32;       // its value in radians
constexpr int kCdAlnTypeGear = 256;       // carries a gear ratio
constexpr int kCdAlnTypeCompShow = 1024;  // draws both components
constexpr int kCdAlnTypeEdges = 2048;     // two edges of its entity class 2
constexpr int kCdAlnTypeLoop = 512;       // a loop (class 44)
constexpr int kCdAlnTypeCalc = 4096;      // extra geometry from the inputs' geometry
constexpr int kCdAlnTypePath = 8192;      // extra geometry along a path
constexpr int kCdAlnTypeGear2 = 16384;    // gear ratio, two sketch inputs
// Bits of JsCdAlign::cfgFlags.
constexpr uint8_t kCdAlnCfgOn = 0x1;   // the on/off state is kept per configuration
constexpr uint8_t kCdAlnCfgVal = 0x2;  // the value is configured
// The "not set" coordinate of the help points and parameters.
constexpr double kCdAlnUnset = 1e20;

// The stored record (revision 10, 640 bytes). "Index" is an object index in
// the alignment's bin (-1 or 0 none).
struct JsCdAlign {
  JsMat3 matA;         // matrix A; identity when written while all zero
  JsMat3 matB;         // matrix B; the same
  double d208[6];      // six doubles, stored and copied as they are
  double value;        // distance, or angle in radians for type 32
  double rangeMin;     // range minimum
  double rangeMax;     // range maximum
  double gear;         // gear ratio (1.0 by default)
  int32_t pathType;    // path type
  uint8_t cfgFlags;    // kCdAlnCfgOn, kCdAlnCfgVal
  uint8_t b293[2];     // two bytes, stored as they are
  uint8_t b295;        // byte of method 27, code 320
  double extra[4][6];  // four extra-geometry blocks (0, 0, 0, 0, 0.0, 1.0 by default)
  JsPoint help1;       // help point 1 (kCdAlnUnset: not set)
  JsPoint help2;       // help point 2
  JsPoint2 helpUv1;    // help parameters 1 (u, v)
  JsPoint2 helpUv2;    // help parameters 2
  int32_t cls1;        // object class of entity 1's inputs (2 after an old upgrade)
  int32_t cls2;        // object class of entity 2's inputs (1 after an old upgrade)
  int32_t inpData;     // input-data object: the command input that defines the alignment
  int32_t nameNum;     // name number (suffix of the alignment's name)
  int32_t i584;        // stored as it is (method 27, code 132)
  int32_t dispObj;     // associated display object shown with the alignment (-1 none)
  int32_t nameSrc;     // name-source object (methods 63 and 68)
  int32_t type;        // alignment type
  int32_t suppState;   // the per-configuration on/off states (-1 none)
  int32_t i604;        // stored as it is
  int32_t i608;        // stored as it is
  uint8_t oldSub;      // old sub-type (the revision updates read it)
  uint8_t flip;        // flip
  int8_t geom1;        // geometry type of entity 1 (1 point, 2 line, 3 plane, -1 unknown)
  int8_t geom2;        // geometry type of entity 2
  uint8_t rangeOn;     // range on
  uint8_t enabled;     // enabled, evaluated from the value expression
  uint8_t extraKept;   // set: the stored extra geometry is returned as it is
  uint8_t show;        // show flag
  JsWireAt wire;       // wire attribute (new objects take JgCdWireAt)
  JsUid uid;           // unique id
  uint8_t pad636[4];   // unused
};
static_assert(sizeof(JsCdAlign) == kCdAlignSize, "an alignment record is 640 bytes");
static_assert(offsetof(JsCdAlign, value) == 256 && offsetof(JsCdAlign, pathType) == 288 &&
                  offsetof(JsCdAlign, cfgFlags) == 292 && offsetof(JsCdAlign, extra) == 296 &&
                  offsetof(JsCdAlign, help1) == 488 && offsetof(JsCdAlign, helpUv1) == 536 &&
                  offsetof(JsCdAlign, cls1) == 568 && offsetof(JsCdAlign, suppState) == 600 &&
                  offsetof(JsCdAlign, oldSub) == 612 && offsetof(JsCdAlign, wire) == 620 &&
                  offsetof(JsCdAlign, uid) == 624,
              "the alignment record's stored layout");

// One entity of an alignment definition.
struct JsCdAlignEnt {
  JsAlnGeom geom;   // its geometry; the type code becomes the record's geometry type
  JsPoint pick;     // pick point (the record's help point)
  JsPoint2 pickUv;  // pick parameters (the record's help parameters)
};

// The definition the host fills to make or refill an alignment.
struct JsCdAlignDef {
  int32_t type;         // alignment type
  JsCdAlignEnt ent[2];  // the two entities
  double gear;          // gear ratio
  double value;         // value
  double rangeMin;      // range minimum
  double rangeMax;      // range maximum
  int32_t rangeOn;      // range on (record byte 616)
  int32_t flip;         // flip (byte 613)
  int32_t extraKept;    // extra-geometry flag (byte 618)
  double extra[4][6];   // the four extra-geometry blocks
  int32_t cls1;         // entity class 1
  int32_t cls2;         // entity class 2
  int32_t more[5];      // five further ints, not stored
  int32_t pathType;     // path type
};

// Every operation takes handles in the current document's active bin and
// checks them against class 114 (1, logged) unless it says otherwise.

// Makes an alignment from the definition in the active bin: the record
// filled from it (both matrices the identity), the input-data index, the
// wire attribute JgCdWireAt, no configuration states (-1) and no display
// object (-1). 0 with *out the new object; 1 for a null definition or a
// failed add (nothing made; *out index -1).
TARVO_DB_API int CdAlignCreate(const JsCdAlignDef* def, int inputData, JsObjHandle* out);
// Stores an alignment in the edit target: activates it, copies the input
// data into its data bin and makes it persistent; an existing alignment
// (h->idx not -1) is marked changed, refilled from the definition, its old
// input data's network deleted and the new index stored; otherwise a new
// alignment is made and added to the target (h receives it). 1 on a
// failure; a failure after the copy deletes the copy again, an existing
// alignment keeps its record.
TARVO_DB_API int CdAlignAdd(const JsCdAlignDef* def, int inputData, JsObjHandle* h);
// Copies the alignment's input data with the object manager switched to
// the alignment's data bin slot target, the active bin put back. 1 on a
// failure.
TARVO_DB_API int CdAlignCopy(int idx, int target);

// Accessors: each output may be null. 1 for a class mismatch (outputs
// untouched).
TARVO_DB_API int CdAlignGetType(JsObjHandle* h, int* type);
TARVO_DB_API int CdAlignGetGeomTyp(JsObjHandle* h, int* geom1, int* geom2);
TARVO_DB_API int CdAlignGetRange(JsObjHandle* h, int* on, double* min, double* max);
// Sets each value given; marks the object changed first (1, nothing written
// when refused).
TARVO_DB_API int CdAlignSetRange(JsObjHandle* h, const int* on, const double* min, const double* max,
                                 const double* value);
TARVO_DB_API int CdAlignGetGearRatio(JsObjHandle* h, double* ratio);
TARVO_DB_API int CdAlignGetFlip(JsObjHandle* h, int* flip);
TARVO_DB_API int CdAlignGetPathType(JsObjHandle* h, int* pathType);
// The help point and parameter pair of an entity.
struct JsCdAlignHelp {
  JsPoint pnt;  // help point
  JsPoint2 uv;  // help parameters
};
TARVO_DB_API int CdAlignGetHelp(JsObjHandle* h, JsCdAlignHelp* help1, JsCdAlignHelp* help2);
TARVO_DB_API int CdAlignGetLcl(JsObjHandle* h, int* oldSub, int* inputData, int* cls1, int* cls2, int* flip, int* type,
                               double* value);
TARVO_DB_API int CdGetSubAsmData(JsObjHandle* h, int* cls1, int* cls2, int* inputData);
// Bit 0 (CdAlignCheckConfig) or bit 1 (CdAlignCheckValConfig) of the
// configuration flags: 1 set, 0 clear or a class mismatch.
TARVO_DB_API int CdAlignCheckConfig(JsObjHandle* h);
TARVO_DB_API int CdAlignCheckValConfig(JsObjHandle* h);
// Sets (on non-zero) or clears bit 1, marking the object changed only when
// it changes (1, nothing written, when the mark is refused).
TARVO_DB_API int CdAlignMarkValConfigured(JsObjHandle* h, int on);

// The gear ratio of a type-256 or type-16384 alignment from its input data:
// integer input 31 is 0: number input 34; else number input 32 over number
// input 33, a ratio within 0.001 of -1 becoming 1.0. A missing input leaves
// *ratio (0). 1 for another type, a class mismatch, or input 33 zero (the
// ratio left as it was).
TARVO_DB_API int CdAlignUpdateGearRatio(int idx, int inputData, double* ratio);
// Evaluates the alignment's value expression (its third inherited sub-object
// of class 120; the start-data alignment's when it comes from start data
// and that has one): the enabled byte := 1 when |value| > 0.5, else 0,
// marking the object changed only when it changes. 0 also without an
// expression; 1 when the expression cannot be read or evaluated (the byte
// unchanged).
TARVO_DB_API int CdAlignEvalValue(JsObjHandle* h);
// 1 when the alignment belongs to the start data of its feature or
// component, else 0 (also for a class mismatch); *startAlign (when given)
// := the start data's alignment with the same UID, or index -1.
TARVO_DB_API int CdAlignIsFromStartData(JsObjHandle* h, JsObjHandle* startAlign);

// The revision updates for documents of older releases (the host calls
// them over every object; data unused). CdAlignUpdAlign2 sets the old
// sub-type and geometry types from the name of the command that made the
// alignment; CdAlignUpdAlign3 turns the old sub-type into the type. Both
// mark the object changed (1, nothing written, when refused).
TARVO_DB_API int CdAlignUpdAlign2(JsObjHandle* h, void* data);
TARVO_DB_API int CdAlignUpdAlign3(JsObjHandle* h, void* data);
