#pragma once
// The 3D sketch object (class 192): the record that owns a 3D sketch's groups
// of geometry, points, references, planes, dimensions and 3D constraints and
// keeps the settings the sketch editor restores; its creation, search keys,
// the touch and the small accessors.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdProf3Class = kCdClsSketch3;
constexpr int kCdProf3Revision = 0;

// Bits of the settings flags (byte 269).
enum CdProf3Setting : uint8_t {
  kCdProf3SolveOff = 0x01,    // solving off
  kCdProf3NotSolved = 0x02,   // not solved
  kCdProf3AutoConOff = 0x04,  // automatic constraints off
  kCdProf3AutoDimOff = 0x08,  // automatic dimensions off
  kCdProf3WeakDimOff = 0x10,  // weak dimensions off
};
// Bits of the state flags (byte 272).
enum CdProf3State : uint8_t {
  kCdProf3Frozen = 0x01,  // frozen
  kCdProf3PerCfg = 0x02,  // suppression held per configuration
};

// The record (revision 0, 392 bytes, stored as one block). A group is an
// object-manager group, an index an object of the sketch's bin; -1 unset
// unless said otherwise.
struct JsCdProf3 {
  JsOmName name;          // 0: the sketch's name (search key "name")
  char nameRest[32];      // 32: the rest of the 64-byte name field, empty
  double lim[6];          // 64: limits, six doubles (message 62)
  double tol;             // 112: point tolerance (variable 10)
  uint8_t unused120[16];  // 120: not used, 0
  int32_t tStart;         // 136: start-of-modification time
  int32_t tMod;           // 140: last-modification time
  int32_t tRegen;         // 144: last-regeneration time (variable 35)
  int32_t parent;         // 148: parent index; a root sketch while below 1 ("is_root")
  int32_t ftr;            // 152: owning feature index
  int32_t plnGrp;         // 156: group of planes (variable 239)
  int32_t refGrp;         // 160: group of reference curves (variable 42)
  int32_t dtmGrp;         // 164: group of datums (variable 279)
  int32_t geomGrp;        // 168: group of geometry (variable 100)
  int32_t pntGrp;         // 172: group of points (variable 219, read only)
  int32_t dimGrp;         // 176: group of dimensions (variable 94)
  int32_t cnsGrp;         // 180: group of 3D constraints (class 193), variable 277
  int32_t afterGrp;       // 184: group drawn and picked after the constraints, 0 unset
  int32_t holder;         // 188: empty placeholder object, drawn last
  int32_t companion;      // 192: companion object: name updates and pick by name
  int32_t notes;          // 196: notes object (search key "idx_notes")
  int32_t pat;            // 200: point-attribute object ("<name>@PAT")
  int32_t dmat;           // 204: dimension-attribute object ("<name>@DMAT", class 109)
  int32_t mat;            // 208: placement matrix object, made on the first transform
  int32_t net;            // 212: dependency net, 0 unset (variable 14)
  int32_t dimNameCnt;     // 216: dimension-name counter, 0 at creation
  int32_t objNameCnt;     // 220: object-name counter, 1 at creation
  int32_t cnt2;           // 224: second counter, 1 at creation
  int32_t version;        // 228: version in hundredths (variables 84, 103)
  int32_t var48;          // 232: variable 48
  int32_t modCnt;         // 236: modification count (variable 231)
  int32_t keyItem;        // 240: configuration key-item chain (class 10)
  uint8_t unused244[12];  // 244: not used, 0
  int8_t dispMode;        // 256: sketch display mode; drawn and picked below 2, fully at 0
  uint8_t active;         // 257: 1 while the sketch is the active target (variable 37)
  uint8_t layer;          // 258: layer (message 35)
  uint8_t attrByte;       // 259: attribute byte (message 35)
  uint8_t var17;          // 260: variable 17
  uint8_t editLock;       // 261: edit lock (message 88)
  uint8_t var50;          // 262: variable 50
  uint8_t lblMethod;      // 263: label method
  uint8_t reowned;        // 264: re-owned flag (variable 130)
  uint8_t suppressed;     // 265: 0 shown, 1 suppressed, 2 collected (variable 81)
  uint8_t unit;           // 266: length unit (variable 6)
  uint8_t var104;         // 267: variable 104, also gates variable 75
  uint8_t var132;         // 268: variable 132
  uint8_t settings;       // 269: settings flags (CdProf3Setting)
  uint8_t var61;          // 270: variable 61
  uint8_t var319;         // 271: variable 319
  uint8_t state;          // 272: state flags (CdProf3State)
  uint8_t unused273[7];   // 273: not used, 0
  JsUid uid;              // 280: unique id (message 15)
  JsWireAt at;            // 292: wire attribute; its display mode gates drawing and picking
  char text[96];          // 296: text, zero-terminated (variable 55)
};
static_assert(sizeof(JsCdProf3) == 392, "a 3D sketch record is 392 bytes");
static_assert(offsetof(JsCdProf3, tol) == 112 && offsetof(JsCdProf3, tStart) == 136, "the head in place");
static_assert(offsetof(JsCdProf3, parent) == 148 && offsetof(JsCdProf3, keyItem) == 240, "the words in place");
static_assert(offsetof(JsCdProf3, dispMode) == 256 && offsetof(JsCdProf3, state) == 272, "the bytes in place");
static_assert(offsetof(JsCdProf3, uid) == 280 && offsetof(JsCdProf3, text) == 296, "the tail in place");

// Creates a 3D sketch in the active bin: the name, the tolerance JgTolPoint,
// the wire attribute JgCdProfAt refined by JkCdGblLnAt, the times now, the
// active layer, unit, label method and version, the settings from the
// configuration keys "Jk.Constrain2D", "Jk.AutoCon", "Jk.AutoDim" (default
// yes; no sets bits 0, 2, 3), the point-attribute ("<name>@PAT") and
// dimension-attribute ("<name>@DMAT") objects, two empty objects
// (placeholder, notes) and a unique id. 0 and *index the new sketch; 1 on any
// failure, with *index -1 and nothing left behind: the name and every object
// made before the failing step are deleted.
TARVO_DB_API int CdProf3Create(const char* name, int* index);

// The registrar: the search handler CdProf3Search, revision 0 of 392 bytes
// with CdProf3Revise, and the message handlers (CdProf3Msg.h). No reader or
// writer: the record is stored as one block.
TARVO_DB_API void CdProf3ClassSetup();
// Does nothing; 0.
TARVO_DB_API int CdProf3Revise(intptr_t unused, JsOmObj* head);
// The search keys of a stored record: "name" copies the name's text (at most
// OmNameCap characters with the terminator); "idx_notes" one word, the notes
// index; "is_root" 1 when the parent index is below 1, out untouched
// otherwise. Non-zero for a known key, 0 for any other key, a missing record
// or output.
TARVO_DB_API int CdProf3Search(JsOmObj* head, const char* key, void* out);

// Checks the class (reported only when check is not 0) and touches the
// sketch; 1 on a wrong class or a failed touch, the record unchanged.
TARVO_DB_API int CdDocProf3Touch(JsObjDoc* doc, JsObjBin* bin, int check, JsObjHandle* sketch);

// The solving state: kCdProf3SolveNone for a wrong class or solving off
// (settings bit 0), 0 not solved (bit 1 set), 1 solved.
constexpr int kCdProf3SolveNone = -1;
TARVO_DB_API int CdProf3IsSolved2(JsObjHandle* sketch);
// The point-attribute and dimension-attribute indices; -1 for a wrong class.
TARVO_DB_API int CdProf3GetPat(JsObjHandle* sketch);
TARVO_DB_API int CdProf3GetDmat(JsObjHandle* sketch);
