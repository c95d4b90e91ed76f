#pragma once
// The 2D sketch object (class 70): the record that owns a profile's groups
// of geometry, constraints, dimensions and the rest, and keeps the settings
// the sketch editor restores; its creation, stored form, upgrade, search
// keys and small accessors.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "access/CdIo.h"
#include "om/OmTypes.h"

constexpr int kCdProfClass = kCdClsSketch;
constexpr int kCdProfRevision = 8;
constexpr int kCdProfDataLevel = 6;  // the data level of a new sketch

// Bits of the settings flags (byte 353).
enum CdProfSetting : uint8_t {
  kCdProfSolveOff = 0x01,      // 2D solving off
  kCdProfNotSolved = 0x02,     // not solved
  kCdProfAutoConOff = 0x04,    // automatic constraints off
  kCdProfAutoDimOff = 0x08,    // automatic dimensions off
  kCdProfWeakDimOff = 0x10,    // weak dimensions off
  kCdProfSolvedState2 = 0x20,  // solved with the second state
};

// The record (revision 8, 752 bytes). A group is an object-manager group, an
// index an object of the sketch's bin; -1 unset unless said otherwise.
struct JsCdProf {
  JsOmName name;          // 0: the sketch's name (search key "name")
  char reserved32[32];    // 32: a reserved text, empty
  double lim[4];          // 64: limits x min, x max, y min, y max
  double refPnt[3];       // 96: reference point (variable 11)
  double tol;             // 120: point tolerance, stored in thousandths (variable 10)
  double gridSpc;         // 128: grid spacing (variable 1)
  double var39;           // 136: variable 39
  double reserved144[4];  // 144: reserved doubles
  int32_t blkGrp;         // 176: group of block references (class 198), variable 363
  int32_t blkGrp2;        // 180: second block group (variable 364, read only)
  int32_t keyItem;        // 184: configuration key-item chain (class 10)
  int32_t linkStr;        // 188: link string object, 0 none (variable 14)
  int32_t symGrp;         // 192: group of symbols (class 123)
  int32_t tacGrp;         // 196: group of text-along-curve objects (class 185), variable 335
  int32_t tStart;         // 200: start-of-modification time
  int32_t tMod;           // 204: last-modification time
  int32_t tRegen;         // 208: last-regeneration time (variable 35)
  int32_t parent;         // 212: parent index; a root sketch while below 1
  int32_t ftr;            // 216: owning feature index
  int32_t mat;            // 220: placement matrix object (variable 239)
  int32_t refGrp;         // 224: group of references (variable 42)
  int32_t dtmGrp;         // 228: group of datums (variable 279)
  int32_t geomGrp;        // 232: group of geometry (variable 100)
  int32_t tmpNet;         // 236: temporary net, only while the sketch is edited
  int32_t dimGrp;         // 240: group of dimensions (variable 94)
  int32_t cnsGrp;         // 244: group of constraints (class 98), variable 277
  int32_t txtGrp;         // 248: group of texts (class 76), variable 278
  int32_t hatGrp;         // 252: group of hatches (class 111)
  int32_t dmat;           // 256: dimension-attribute object (class 109)
  int32_t notes;          // 260: notes object (search key "idx_notes")
  int32_t echo;           // 264: echo object
  int32_t eqn;            // 268: equation set (class 121), variable 118
  int32_t replayGrp;      // 272: replay group
  int32_t dimNameCnt;     // 276: dimension-name counter, 0 at creation
  int32_t refNameCnt;     // 280: reference-name counter, 1 at creation
  int32_t trcGrp;         // 284: group of traces (class 133)
  int32_t reserved288;    // 288: reserved word, 1 at creation
  JsUid uid;              // 292: unique id (message 15)
  int32_t pat;            // 304: point-attribute object (class 149)
  int32_t version;        // 308: version in hundredths (variables 84, 103)
  int32_t pntGrp;         // 312: group of points (class 65), variable 219
  JsWireAt at;            // 316: wire attribute (message 35)
  int8_t dispState;       // 320: display state; drawn and picked below 2, fully at 0
  uint8_t active;         // 321: 1 while the sketch is the active target (variable 37)
  uint8_t constrMode;     // 322: construction mode (variable 9)
  uint8_t gridStyle;      // 323: grid style, 0 the grid off
  uint8_t layer;          // 324: layer (message 35)
  uint8_t attrByte;       // 325: attribute byte (message 35)
  uint8_t lnUseLim;       // 326: line-use-limits flag
  uint8_t var17;          // 327: variable 17
  uint8_t editLock;       // 328: edit lock (message 88)
  uint8_t var50;          // 329: variable 50
  uint8_t lblMethod;      // 330: label method
  uint8_t reowned;        // 331: re-owned flag (variable 130)
  uint8_t suppressed;     // 332: 0 shown, 1 suppressed, 2 collected (variable 81)
  uint8_t unit;           // 333: length unit (variable 6)
  uint8_t var104;         // 334: variable 104
  uint8_t dataLevel;      // 335: data level of the upgrade steps
  int32_t var48;          // 336: variable 48
  int32_t bgObj;          // 340: background object (variable 29)
  int32_t var134;         // 344: variable 134
  int32_t modCnt;         // 348: modification count (variable 231)
  uint8_t var132;         // 352: variable 132
  uint8_t settings;       // 353: settings flags (CdProfSetting)
  uint8_t var61;          // 354: variable 61
  uint8_t var319;         // 355: variable 319
  uint8_t newFlag;        // 356: new-sketch flag; 0 or bit 1 set: an old sketch
  uint8_t state;          // 357: state flags: bit 0 frozen, bit 1 suppression held per configuration
  uint8_t blockFlag;      // 358: block-sketch flag (variable 180)
  uint8_t var352;         // 359: variable 352
  JsIoRec288 bg;          // 360: display background record (variable 172)
  char text[96];          // 648: text, zero-terminated (variable 55)
  int32_t dimGrp2;        // 744: second dimension group (variable 345)
  int32_t reserved748;    // 748: reserved, not stored
};
static_assert(sizeof(JsCdProf) == 752, "a 2D sketch record is 752 bytes");
static_assert(offsetof(JsCdProf, blkGrp) == 176 && offsetof(JsCdProf, uid) == 292, "the words in place");
static_assert(offsetof(JsCdProf, at) == 316 && offsetof(JsCdProf, var48) == 336, "the bytes in place");
static_assert(offsetof(JsCdProf, bg) == 360 && offsetof(JsCdProf, dimGrp2) == 744, "the tail in place");

// The record size stored at a revision: 336 for revisions 0 to 3, 360 for 4,
// 648 for 5, 744 for 6, 752 from 7 on.
TARVO_DB_API int CdProfStoredSize(int revision);

// Creates a sketch in the active bin: the name, the reference point of the
// display, the point tolerance, the given placement matrix object and block
// flag, the dimension-attribute and point-attribute objects named after the
// sketch, two empty objects (echo and notes), the settings from the
// configuration keys "Jk.Constrain2D", "Jk.AutoCon", "Jk.AutoDim" (default
// yes; no sets bits 0, 2, 3) and "Jk.AutoWeakDim" (default no; no sets bit
// 4), the defaults of the editor's switches, and a unique id. 0 and *index
// the new sketch; 1 on any failure, with *index -1 and nothing left behind:
// the name and every object made before the failing step are deleted.
TARVO_DB_API int CdProfCreate(const char* name, int mat, int blockFlag, int* index);

// The registrar: revision 8 of 752 bytes with CdProfRevise, the reader and
// writer CdProfIo, the search handler CdProfSearch, and the handlers of
// methods 0 (the stored size by revision) and 15 (the unique id).
TARVO_DB_API void CdProfClassSetup();

// The stored form. The stream's own format version (2) is written with the
// record: a stored version 1 brings one double after the doubles 128 to
// 168, read and dropped; version 2 and above the block groups 176 and 180;
// version 0 neither (the block groups are then -1). The fields go in record
// order up to the stored size of the record's revision, the tolerance in
// thousandths, then the label; reading applies the defaults of the stored
// revision (CdProfReviseDefaults) and enters the name in the loaded bin.
// Writing a record shorter than its revision's is refused (1, logged).
TARVO_DB_API int CdProfIo(void* ctx, intptr_t unused, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
#ifdef TARVO_TEST_HOOKS
// Test hook: the format version the writer writes (2 unless a test sets
// another, to make records of the older formats).
TARVO_DB_API void CdProfIoTestVersion(uint8_t version);
#endif  // TARVO_TEST_HOOKS
// Upgrades a record of revision 0 to 7: the stored bytes of its revision
// kept at their offsets in a new 752-byte record, the defaults of the stored
// revision applied, revision 8, the name entered again. 1 (logged) for a
// record shorter than its revision's, 1 when memory runs out (the header
// keeps the old record).
TARVO_DB_API int CdProfRevise(intptr_t unused, JsOmObj* head);
// The defaults of the fields newer than the stored revision: below 1 a new
// unique id; below 2 dimension attribute -1; below 3 point attribute -1;
// below 5 the display background; below 6 text-along-curve group -1; below
// 7 weak dimensions off, second dimension group and key-item chain -1;
// below 8 both block groups -1.
TARVO_DB_API void CdProfReviseDefaults(int revision, JsCdProf* rec);
// The search keys of a stored record (head and record, not loaded): "name"
// copies the name (revisions 0 to 5 the 32 stored bytes as they stand, so
// out holds 32; from 6 on its text, at most OmNameCap characters with the
// terminator, so out holds that many); "idx_notes" one word, the notes
// index; "is_root" 1 when the parent index is below 1, out untouched
// otherwise. Non-zero for a known key, 0 for any other key, a missing
// record or output.
TARVO_DB_API int CdProfSearch(JsOmObj* head, const char* key, void* out);

// Touches the sketch with its temporary net (236) held at -1, so that the
// touch does not reach the net; the net is put back. A wrong class gives 1,
// reported only when check is not 0; a failed touch gives 1, the record
// unchanged.
TARVO_DB_API int CdDocProfTouch(JsObjDoc* doc, JsObjBin* bin, int check, JsObjHandle* sketch);

// Accessors of the sketch in the active bin. Each checks the class first
// (a wrong class is reported and gives 1, or the answer named).
TARVO_DB_API int CdProfDtmIdx(JsObjHandle* sketch, int* out);     // datum group
TARVO_DB_API int CdProfGeomIdx(JsObjHandle* sketch, int* out);    // geometry group
TARVO_DB_API int CdProfInqEqn(JsObjHandle* sketch, int* out);     // equation set
TARVO_DB_API int CdProfTrcIdx(JsObjHandle* sketch, int* out);     // trace group
TARVO_DB_API int CdProfReplayIdx(JsObjHandle* sketch, int* out);  // replay group
// Stores the replay group after a touch (CdDocProfTouch).
TARVO_DB_API int CdProfReplaySetIdx(JsObjHandle* sketch, int value);
// The dimension-attribute and point-attribute indices; -1 for a wrong class.
TARVO_DB_API int CdProfGetDmat(JsObjHandle* sketch);
TARVO_DB_API int CdProfGetPat(JsObjHandle* sketch);
// The solving state: kCdProfSolveNone for a wrong class or 2D solving off,
// 0 not solved, 1 solved, kCdProfSolved2 solved with the second state.
constexpr int kCdProfSolveNone = -1;
constexpr int kCdProfSolved2 = 2;
TARVO_DB_API int CdProfIsSolved2(JsObjHandle* sketch);
// Settings bit 0 of a record, unchecked; 0 for a null record.
TARVO_DB_API int CdProfSolveIsDisable(const JsCdProf* rec);
// *out 1 when the new-sketch flag is 0 or has bit 1 set, else 0.
TARVO_DB_API int CdProfGetOldFlag(JsObjHandle* sketch, int* out);
// Sets the new-sketch flag to 1 without a touch.
TARVO_DB_API int CdProfSetToNewFlag(JsObjHandle* sketch);
// The suppressed byte; 0 when the index is not a sketch (not reported).
TARVO_DB_API int CdProfIsSuppressedIdx(int index);
// 0 (kCdProfTypeNone) when the index is not a sketch or its parent or
// feature is below 0; 1 when the parent is the feature; kCdProfTypeOther
// otherwise. Not reported.
constexpr int kCdProfTypeNone = 0;
constexpr int kCdProfTypeOther = 2;
TARVO_DB_API int CdProfType(int index);
// Touches (CdDocProfTouch), gives the reference-name counter and raises it.
TARVO_DB_API int CdProfRefCnt(JsObjHandle* sketch, int* out);
// The grid style as a signed value.
TARVO_DB_API int CdProfShowGrid(JsObjHandle* sketch, int* out);
// Keeps the present style as the saved grid style and stores the new one,
// without a touch.
TARVO_DB_API int CdProfSetGrid(JsObjHandle* sketch, int style);
// The grid style the last CdProfSetGrid replaced (0 before any).
TARVO_DB_API int CdProfSavedGridStyle();
