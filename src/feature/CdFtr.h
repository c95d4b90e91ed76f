#pragma once
// The feature object (class 48): one step of a part's history. It records
// its kind, flags, template, inputs, outputs and its sub-features and
// auxiliary features; its queries, walks and the class handlers.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdFtrClass = kCdClsFeature;
constexpr int kCdFtrRevision = 0;
constexpr int kCdFtrNameMax = 32;  // the bytes of the name, the template and the second text

// The kind byte.
constexpr uint8_t kCdFtrKindPlain = 0;      // an ordinary feature
constexpr uint8_t kCdFtrKindDummy = 1;      // a dummy feature (stands for a feature of another history)
constexpr uint8_t kCdFtrKindFtrset = 2;     // a feature set
constexpr uint8_t kCdFtrKindMarker = 3;     // a history marker
constexpr uint8_t kCdFtrKindFrozenBar = 4;  // the frozen bar (a history marker too)
constexpr uint8_t kCdFtrKindStartData = 5;  // the start data of a history
constexpr uint8_t kCdFtrKindLast = kCdFtrKindStartData;

// The role byte.
constexpr uint8_t kCdFtrRoleNone = 0;
constexpr uint8_t kCdFtrRoleAlign = 1;     // the feature of an alignment dimension
constexpr uint8_t kCdFtrRoleInstComp = 2;  // an instance-component feature
constexpr uint8_t kCdFtrRoleLast = kCdFtrRoleInstComp;

// The type a shape feature has (CdFtrIsShapeFtr).
constexpr int kCdFtrTypeShape = 14;

// The object variables a feature answers through method 27 (a negative
// number reads, a positive one writes).
constexpr int kCdFtrVarTypeNo = 38;        // the type (i32)
constexpr int kCdFtrVarText = 40;          // the second text (32 characters)
constexpr int kCdFtrVarVersion = 84;       // the feature version it was made in (i32)
constexpr int kCdFtrVarLblVersion = 88;    // its label version (a byte)
constexpr int kCdFtrVarIconChar = 160;     // its icon character (a byte)
constexpr int kCdFtrVarBlock = 180;        // its block byte
constexpr int kCdFtrVarFtrKind = 209;      // its feature kind (a byte; 4 a hole callout)
constexpr int kCdFtrVarNotGeomByte = 238;  // 1 when it makes no geometry (a byte)

// The stored record of class 48, revision 0 (160 bytes).
struct JsCdFtr {
  char name[kCdFtrNameMax];  // the name (method 32), 0-terminated
  char tpl[kCdFtrNameMax];   // the template name (the command that made it), 0-terminated
  char text[kCdFtrNameMax];  // the second text (variable 40), 0-terminated
  JsUid uid;                 // the unique id (method 15)
  int32_t type;              // the type (variable 38)
  int32_t subGrp;            // the sub-feature group (its first member), -1 none
  int32_t auxFtr;            // the auxiliary feature, -1 none
  int32_t auxGrp;            // the auxiliary-feature group, -1 none
  int32_t reserved1;         // 0, kept for the stored form
  int32_t data;              // its data object (method 38; owned), -1 none
  int32_t parent;            // its parent (methods 33 and 36), -1 none
  int32_t ftrVersion;        // the feature version it was made in (variable 84)
  int32_t netLink;           // its network index, -1 none (dropped when stale)
  uint8_t kind;              // kCdFtrKind...
  uint8_t asmFtr;            // 1 for an assembly feature
  uint8_t explicitFtr;       // 1 for an explicit feature
  uint8_t shape;             // the shape flag of a shape feature (type 14)
  uint8_t ftrKind;           // variable 209
  uint8_t lblVersion;        // variable 88
  uint8_t icon;              // variable 160
  uint8_t block;             // variable 180
  uint8_t notGeom;           // variable 238
  uint8_t role;              // kCdFtrRole...
  uint8_t frozen;            // its frozen state (method 121)
  uint8_t lock;              // its edit lock (method 88)
  int32_t reserved2;         // 0, kept for the stored form
};
static_assert(offsetof(JsCdFtr, tpl) == 32 && offsetof(JsCdFtr, text) == 64 && offsetof(JsCdFtr, uid) == 96 &&
                  offsetof(JsCdFtr, type) == 108 && offsetof(JsCdFtr, subGrp) == 112 &&
                  offsetof(JsCdFtr, auxFtr) == 116 && offsetof(JsCdFtr, auxGrp) == 120 &&
                  offsetof(JsCdFtr, reserved1) == 124 && offsetof(JsCdFtr, data) == 128 &&
                  offsetof(JsCdFtr, parent) == 132 && offsetof(JsCdFtr, ftrVersion) == 136 &&
                  offsetof(JsCdFtr, netLink) == 140 && offsetof(JsCdFtr, kind) == 144 &&
                  offsetof(JsCdFtr, role) == 153 && sizeof(JsCdFtr) == 160,
              "the stored feature");

// What a new feature is made of: the record's own fields. Its groups, data
// object, parent and network index start empty (-1), its uid zero.
struct JsCdFtrDef {
  const char* name;  // null: empty
  const char* tpl;   // the template name; null: empty
  int32_t type;
  uint8_t kind;
  uint8_t asmFtr;
  uint8_t explicitFtr;
  uint8_t shape;
  uint8_t role;
};

// The groups of a feature CdFtrGrpAdd adds to (both hold features).
enum CdFtrGrp : int {
  kCdFtrGrpSub = 0,  // its sub-features
  kCdFtrGrpAux = 1,  // its auxiliary features
};

// ---- making and changing (CdFtr.cpp) -----------------------------------------
// Adds a feature to the active bin: the definition's fields, the document's
// feature version, the current label version; *index (-1 on failure). 1
// (logged) for a null argument, a kind or role out of range or a name or
// template of 32 characters or more; 1 when the add fails. Nothing added on
// failure.
TARVO_DB_API int CdFtrCreate(const JsCdFtrDef* def, int* index);
// Appends the member, a feature, to one of the feature's groups (which
// takes it out of any group it was in). 1 (class error) for a feature handle
// of another class, 1 (logged) for a bad group, a member that is no feature
// or the feature itself; 1 when the mark or the append fails: the feature
// and the member are as they were.
TARVO_DB_API int CdFtrGrpAdd(JsObjHandle* ftr, int grp, int member);
// Sets the feature's auxiliary feature (a feature, or -1 for none). 1 as
// CdFtrGrpAdd; nothing changes on failure.
TARVO_DB_API int CdFtrAuxFtrSet(JsObjHandle* ftr, int aux);
// Sets the feature's template name (below 32 characters). 1 for another
// class or a long name (logged) or a failed mark; the record as it was.
TARVO_DB_API int CdFtrTplSet(JsObjHandle* ftr, const char* tpl);
// Gives the feature its data object (the input record that holds its
// inputs), which it then owns. 1 for another class (class error), a null
// handle, a feature that has a data object already or an index that names
// no live object (logged), or a failed mark: the feature as it was.
TARVO_DB_API int CdFtrDataSet(JsObjHandle* ftr, int data);

// ---- queries (CdFtrQuery.cpp) -------------------------------------------------
// Silent class checks unless said: another class answers the "no" value.
// *auxiliary := -1; 1 for a non-feature or a feature without an auxiliary
// feature; otherwise *auxiliary := its index, 0.
TARVO_DB_API int CdFtrAuxFtrIdx(int feature, int* auxiliary);
// Non-zero for a history marker (the marker and the frozen bar); the second
// word is kept for the callers and not read.
TARVO_DB_API int CdFtrIsMarker(JsObjHandle* ftr, int reserved);
// The assembly-feature byte; 0 for a non-feature.
TARVO_DB_API int CdFtrIsAsmFtr(JsObjHandle* ftr);
// 1 for a feature set (kind 2), else 0.
TARVO_DB_API int CdFtrIsFtrset(JsObjHandle* ftr);
// 0 for a non-feature or a type other than 14; else 2 when its shape flag
// is 1, 1 otherwise.
TARVO_DB_API int CdFtrIsShapeFtr(JsObjHandle* ftr);
// 1 for a dummy feature, else 0.
TARVO_DB_API int IsDummyFtr(JsObjHandle* ftr);
// 1 for an explicit feature, else 0.
TARVO_DB_API int CdFtrIsExplicitFtr(JsObjHandle* ftr);
// 1 when the feature (an index) is an alignment dimension's feature, else 0.
TARVO_DB_API int CdFtrIsAlign(int feature);
// 1 for an instance-component feature, else 0.
TARVO_DB_API int IsInstCompFtr(JsObjHandle* ftr);
// The template name into name (32 bytes, 0-terminated); 1 (name emptied)
// for a non-feature (class error logged), a null argument or an empty
// template.
TARVO_DB_API int CdFtrInqTpl(JsObjHandle* ftr, char* name);
// -1 when it cannot tell (a non-feature, class error logged, or an empty
// template), 0 for no hole, 1 for a hole feature (its template names a hole
// command).
TARVO_DB_API int CdFtrIsHole(JsObjHandle* ftr);
// 1 for a hole feature or a feature whose outputs hold a thread (class
// 156), else 0.
TARVO_DB_API int IsHoleOrThreadOp(JsObjHandle* ftr);
// Non-zero for the frozen bar of a history (an object index).
TARVO_DB_API int CdPentIsFrozenBar(int index);
// Non-zero when the history member (an object index) holds start data.
TARVO_DB_API int CdPentIsStartData(int index);
// The icon character of a feature type and name: the name's first letter
// upper-cased, 'F' for a name that begins with no letter (the type is kept
// for the callers and not read).
TARVO_DB_API char FtGetIcon(int type, const char* name);
// 1 when no feature is being executed or the current execution is its
// first (no regeneration runs here: always 1).
TARVO_DB_API int CdFtrIsFirstExec();
// The text of the feature's numeric parameter `number` (an index and a
// parameter number from 1): field `number` of its data object names a
// number, whose entered text (else its value) fills buffer (size bytes).
// 1 (logged) for a null buffer or a size below 1; buffer emptied first; 1
// (class error) for an index of another class, and quietly for an index
// below 1, a number below 1, a feature without data object, a field that
// names no number or a text that does not fit. Nothing changes.
TARVO_DB_API int CdFtrInqNumStr(int feature, int number, char* buffer, int size);
// Moves the handle to the feature that made the object (CdObjGetFtr_Map),
// only while the active target is a part and the object is no history
// object: a feature of index 1 or more makes it {feature, null, 0}; no
// feature leaves it. 1 when the mapping fails (the handle as it was), 1
// (logged) for a null handle, else 0.
TARVO_DB_API int CdMapToFtr(JsObjHandle* h);

// ---- walks and messages (CdFtrQuery.cpp) --------------------------------------
// The record goes to each member of the sub-feature (auxiliary-feature)
// group in order; 0 for a non-feature; else the group message's status.
TARVO_DB_API int CdFtrTravSub(JsObjHandle* ftr, JsObjMsg* record);
TARVO_DB_API int CdFtrTravAuxFtr(JsObjHandle* ftr, JsObjMsg* record);
// The objects of the active bin the feature (an index) made, of one kind:
// curves, points (classes 64, 65, 78) or faces, those whose feature
// (method 63) is it, in index order. *count := 0, *array := null first; the
// array (JkMemAlloc, the caller frees it) holds their indices, null when
// there are none. 1 for a non-feature (class error) or a null argument
// (logged), or when the array cannot be made (nothing left allocated).
TARVO_DB_API int CdFtrGetCrv(int feature, int* count, int** array);
TARVO_DB_API int CdFtrGetPnt(int feature, int* count, int** array);
TARVO_DB_API int CdFtrGetFace(int feature, int* count, int** array);
// Sends the message with its four argument words to the feature; 1 (class
// error) for a non-feature, else the message's status.
TARVO_DB_API int CdFtrMsg(JsObjHandle* ftr, int message, uintptr_t a1, uintptr_t a2, uintptr_t a3, uintptr_t a4);
// The part update of a feature: its network index is dropped (-1, the
// feature marked changed) when it names no live object. Nothing for a
// non-feature; a failed mark leaves it as it was.
TARVO_DB_API void CdFtrPartUpdate(JsObjHandle* ftr);
// The registrar of class 48.
TARVO_DB_API void CdFtrClassSetup();
