#pragma once
// The 3D point object (class 78): a point of model space, an optional
// direction and the link to what it was taken from (a curve position, an
// object by unique id, or nothing), as commands keep their point inputs.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "input/JkInpEnt.h"
#include "om/OmTypes.h"
#include "pick/CdPickRec.h"

constexpr int kCdPnt3Class = kCdClsPnt3;
constexpr int kCdPnt3Revision = 8;
// The encoding version the writer gives its records (a record read brings
// the one it was written with).
constexpr uint8_t kCdPnt3StreamVersion = 2;

// Point types (the type byte).
enum CdPnt3Type : int8_t {
  kCdPnt3Free = 0,
  kCdPnt3CrvEnd = 1,  // end code, segment count, fraction + 0.0001 in the parameters
  kCdPnt3Dir = 2,     // a curve parameter; the type SetIsDir gives
  kCdPnt3CrvPar = 3,  // a curve parameter
  kCdPnt3ValX = 5,    // types 5, 6, 7 carry a value in x
  kCdPnt3ValZ = 7,
  kCdPnt3CrvPar8 = 8,  // a curve parameter, input type 3
  kCdPnt3Frac = 9,     // the arc-length fraction along the curve
  kCdPnt3App = 11,     // belongs to the application
  kCdPnt3Uid = 13,     // references an object by unique id
  kCdPnt3TypeMax = 13,
};

// Flag bits (byte 87).
constexpr uint8_t kCdPnt3FlagHiEnt = 1;      // highlight the referenced entity
constexpr uint8_t kCdPnt3FlagNotProm = 2;    // not prominent
constexpr uint8_t kCdPnt3FlagInst = 4;       // instance point
constexpr uint8_t kCdPnt3FlagInstHi2 = 8;    // second highlight mode of instance points
constexpr uint8_t kCdPnt3FlagHiView = 16;    // highlight the referenced view
constexpr uint8_t kCdPnt3FlagReversed = 64;  // reversed

// The stored record (revision 8, 160 bytes).
struct JsCdPnt3Rec {
  double p[3];       // position
  double dir[3];     // direction, meaningful while dirKind is not 0
  double frac;       // arc-length fraction computed ahead of a conversion, valid while pending is 1
  float par[3];      // first, second, third parameter (meaning by type)
  int32_t owner;     // object owning the point's data and net (string, input data, referenced object), -1 none
  int32_t id;        // point identifier (the name of external points)
  int32_t ppath;     // pick-path object, -1 none
  int32_t view;      // view object (class 87) of the project bin, -1 none
  int8_t type;       // CdPnt3Type, 0 to 13
  uint8_t marker;    // marker
  int8_t subKind;    // display sub-kind from the creation data
  uint8_t flags;     // kCdPnt3Flag* bits
  uint8_t dirKind;   // 0 none, 1 arrow, 2 arrow with a triad, 3 position only
  uint8_t external;  // external ("ExtPoint") point
  uint8_t inpOpt;    // input option, handed to the generic input record
  uint8_t blank;     // blanked
  JsUid uid;         // the point's own unique id
  JsUid refUid;      // unique id of the referenced object (type 13)
  int32_t version;   // version that made the point, hundredths
  JsWireAt at;       // colour code, line type, width, display mode
  int32_t rtWord;    // run-time word (variable 48); not stored
  uint8_t opt17;     // option byte (variable 17)
  uint8_t opt50;     // option byte (variable 50)
  uint8_t corner;    // the arrow is anchored at the view's corner point
  int8_t pickKind;   // pick kind on a dimension item, 1 to 39 valid, 0 none
  int16_t item;      // item number of that pick
  uint8_t pick1;     // first byte of that pick
  uint8_t opt229;    // option byte (variable 229)
  uint8_t appFlag;   // application flag of type-11 points (variable 226)
  uint8_t pick2;     // second byte of that pick
  uint8_t lost;      // bit 0: link lost (the whole byte is variable 318)
  uint8_t pad0;      // not stored
  int32_t unlinks;   // raised each time the point is made free
  int8_t opt121;     // option byte (method 121)
  uint8_t pending;   // 1: frac holds the fraction of a pending conversion
  uint8_t resv0[2];  // reserved, stored
  int32_t resv1[3];  // reserved, stored
};
static_assert(sizeof(JsCdPnt3Rec) == 160, "a 3D point record is 160 bytes");
static_assert(offsetof(JsCdPnt3Rec, frac) == 48 && offsetof(JsCdPnt3Rec, par) == 56, "point parameters");
static_assert(offsetof(JsCdPnt3Rec, owner) == 68 && offsetof(JsCdPnt3Rec, view) == 80, "point indices");
static_assert(offsetof(JsCdPnt3Rec, type) == 84 && offsetof(JsCdPnt3Rec, blank) == 91, "point bytes");
static_assert(offsetof(JsCdPnt3Rec, uid) == 92 && offsetof(JsCdPnt3Rec, refUid) == 104, "point ids");
static_assert(offsetof(JsCdPnt3Rec, version) == 116 && offsetof(JsCdPnt3Rec, at) == 120, "point version, look");
static_assert(offsetof(JsCdPnt3Rec, opt17) == 128 && offsetof(JsCdPnt3Rec, item) == 132, "point options, pick");
static_assert(offsetof(JsCdPnt3Rec, lost) == 138 && offsetof(JsCdPnt3Rec, unlinks) == 140, "point link state");
static_assert(offsetof(JsCdPnt3Rec, opt121) == 144 && offsetof(JsCdPnt3Rec, resv1) == 148, "point tail");

// The caller's record of a new point. It holds a pointer, so the owner
// word sits before it (offset 60) to keep the pointer aligned.
struct JsCdPnt3 {
  double p[3];           // position
  double dir[3];         // direction
  float par[3];          // first, second, third parameter
  int32_t owner;         // owner index (kept when above 0); for type 13 the referenced object
  const int32_t* label;  // the label to give the new point (a pick path and its 0), or null; not owned
  int32_t type;          // point type (its low byte is kept)
  uint8_t marker;        // marker
  uint8_t subKind;       // display sub-kind
  uint8_t flags;         // flag bits
  uint8_t dirKind;       // direction kind; not 0 also regenerates the new point at once
  uint8_t external;      // external point
  uint8_t inpOpt;        // input option
  uint8_t pad0[2];       // not read
  int32_t ppath;         // pick-path object (kept when above 0)
  uint8_t corner;        // corner anchoring
  uint8_t appFlag;       // application flag
  int8_t pickKind;       // pick kind
  uint8_t pad1;          // not read
  int16_t item;          // item number
  uint8_t pick1;         // first pick byte
  uint8_t pick2;         // second pick byte
};
static_assert(sizeof(JsCdPnt3) == 96, "the point creation record is 96 bytes");
static_assert(offsetof(JsCdPnt3, owner) == 60 && offsetof(JsCdPnt3, label) == 64, "creation owner, label");

// Application-base functions the class calls (the host may give none).
constexpr int kCdPnt3ApFnPick = 78;      // draws and picks type-11 points
constexpr int kCdPnt3ApFnUnlink = 138;   // told when an external point is made free
constexpr int kCdPnt3ApFnRefresh = 191;  // refreshes a point before it is read

// Creates a point in the active bin from *data (view -1, the current
// version, the reference-point look with line type 7); a non-empty name
// becomes a string object that owns it; a type-1 point on a curve end gets
// its fraction; a direction kind regenerates it at once. 1 (logged) for a
// null argument; 1 when a lookup, the string, the add, the label or the
// regeneration fails, and then nothing is left (what was made is deleted).
TARVO_DB_API int CdPnt3Create(JsCdPnt3* data, const char* name, int* index);

// Readers (a check of the class, reported; 1 on a bad handle or class).
// InqXyz, InqXy and InqGen run the application's refresh first.
TARVO_DB_API int CdPnt3InqXyz(JsObjHandle* h, double xyz[3]);
TARVO_DB_API int CdPnt3InqXy(JsObjHandle* h, double xy[2]);
TARVO_DB_API int CdPnt3GetDir(JsObjHandle* h, double dir[3]);  // dir may be null: status only
TARVO_DB_API int CdPnt3InqDx(JsObjHandle* h, double dir[3]);
TARVO_DB_API int CdPnt3InqHiVu(JsObjHandle* h, int* out);
TARVO_DB_API int CdPnt3InqProm(JsObjHandle* h, int* out);
TARVO_DB_API int CdPnt3InqInst(JsObjHandle* h, int* out);
TARVO_DB_API int CdPnt3GetPath(JsObjHandle* h, JsPickPath* out);
// The index is -1 and the end code the first parameter truncated; with a
// label the index is the label's last object and the pick parent is set.
TARVO_DB_API int CdPnt3InqIdx(JsObjHandle* h, int* index, int* end);
TARVO_DB_API int CdPnt3InqCop2Dat(int index, uint8_t* kind, uint16_t* item, uint8_t* b1, uint8_t* b2);
TARVO_DB_API int CdPnt3IsPickCop2(int index);
TARVO_DB_API int CdPnt3IsCrit(JsObjHandle* h, int* out);
// The type; with text the type's text (cut to size).
TARVO_DB_API int CdPnt3InqType(JsObjHandle* h, int* type, char* text, int size);
// The owner's input data: its name (16 bytes) and version. 1 without owner.
TARVO_DB_API int CdPnt3InqTpl(JsObjHandle* h, char* name, int* version);
// Fills the generic input record; 0 also on a bad handle.
TARVO_DB_API int CdPnt3InqGen(JsObjHandle* h, JsInpGen* gen);

// Yes-or-no queries: 0 on a bad handle.
TARVO_DB_API int CdPnt3IsDir(JsObjHandle* h);
TARVO_DB_API int CdPnt3IsLinkLost(JsObjHandle* h);
TARVO_DB_API int CdPnt3IsExternal(JsObjHandle* h);
TARVO_DB_API int CdPnt3HiEnt(JsObjHandle* h);
TARVO_DB_API int CdPnt3IsFree(JsObjHandle* h);

// Writers: check the class and touch first; 1 on a bad handle or class or
// a failed touch, and the record is then unchanged.
TARVO_DB_API int CdPnt3SetXyz(JsObjHandle* h, const double xyz[3]);
TARVO_DB_API int CdPnt3SetDir(JsObjHandle* h, const double dir[3]);
TARVO_DB_API int CdPnt3SetIsDir(JsObjHandle* h, uint8_t kind);  // also type 2
TARVO_DB_API int CdPnt3FlipReversedFlag(JsObjHandle* h);
TARVO_DB_API int CdPnt3SetId(JsObjHandle* h, int id);
// path: a count n and n object indices (the caller's array is not written).
// Touches the point, makes a pick path of the n indices and a 0, deletes
// the old one and keeps the new. 1 for a count below 1 or above 199, or
// when the touch or the pick path fails; the point then keeps its path.
TARVO_DB_API int CdPnt3SetPath(JsObjHandle* h, int* path);
// These two check the class only and store without a touch.
TARVO_DB_API int CdPnt3SetProm(JsObjHandle* h, int on);
TARVO_DB_API int CdPnt3Marker(JsObjHandle* h, int marker);  // non-zero: flag bits but 4 cleared
// The module switch of the marker drawing.
TARVO_DB_API int CdPnt3SetDispMarker(int on);
TARVO_DB_API int CdPnt3DispMarkerIs();

// The reader and writer, the revise handler of revisions 0 to 7 (80, 96,
// 96, 104, 112, 120, 136, 152 bytes), method 0 and the registrar.
TARVO_DB_API int CdPnt3Io(void* ctx, intptr_t ignored, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
TARVO_DB_API int CdPnt3Revise(intptr_t ignored, JsOmObj* head);
TARVO_DB_API int CdPnt3RecSize(JsObjHandle* h, int* size);
TARVO_DB_API void CdPnt3ClassSetup();

// Globals of the point class.
extern TARVO_DB_API int JgLowestQualityMatch;  // lowest match quality accepted (4)
