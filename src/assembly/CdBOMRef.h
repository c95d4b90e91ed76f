#pragma once
// The bill-of-materials reference (class 195): one row source of a drawing
// table's bill of materials: three names, the component path as a path
// label, the parent reference and object, a uid, a thumbnail and an index list.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdBOMRefClass = kCdClsBOMRef;
constexpr int kCdBOMRefRev = 2;          // current revision
constexpr int kCdBOMRefBytes = 148;      // the record of revision 2
constexpr int kCdBOMRefRev0Bytes = 100;  // revision 0
constexpr int kCdBOMRefRev1Bytes = 116;  // revision 1
constexpr int kCdBOMRefNameBytes = 256;  // a name of the reference data
constexpr int kCdBOMRefPathMax = 200;    // indices of a component path (800 bytes)
constexpr int kCdBOMRefListType = 253;   // the object manager's index-list type

// Record flag bits (byte 128).
constexpr uint8_t kCdBOMRefFlag1 = 1;     // object variable 225
constexpr uint8_t kCdBOMRefFlag2 = 2;     // object variable 195
constexpr uint8_t kCdBOMRefFlagList = 4;  // has an index list
constexpr uint8_t kCdBOMRefFlag8 = 8;     // object variable 316
constexpr uint8_t kCdBOMRefFlag16 = 16;   // kept as given
constexpr uint8_t kCdBOMRefFlag32 = 32;   // kept as given

// The reference data exchanged with callers.
struct JsBOMRefData {
  char name1[kCdBOMRefNameBytes];  // first name
  char name2[kCdBOMRefNameBytes];  // second name
  char name3[kCdBOMRefNameBytes];  // third name
  int32_t pathCount;               // indices of the component path
  int32_t path[kCdBOMRefPathMax];  // the component path
  uint8_t isShell;                 // the is-shell byte; a collected shell row: 1 closed, 2 open
  uint8_t display;                 // a collected row: the component's layer (variable 109) or the shell's
  uint8_t shellItem;               // a collected shell row: its attribute item 16 as a byte
  uint8_t pad1575;                 // not used
  int32_t config;                  // a collected row: the configuration of its part
  int32_t value;                   // the value (record word 100); a collected row: its quantity
  int32_t index;                   // the reference's own index (filled by reads); a collected row: its
                                   // component, or its shell for a shell row
  int32_t parentRef;               // the parent reference (record word 108); a collected row: its level
                                   // (0 the walk's start, one more per component below)
  int32_t uid[3];                  // uid (record words 116, 120, 124)
  int32_t listCount;               // entries of the index list
  int32_t* list;                   // the index list (a read: a new JkMemAlloc array the caller frees)
  uint8_t flags[6];                // record flag bits 1, 2, 4, 8, 16, 32 as bytes 0/1
  uint8_t inherited;               // a collected row: its part holds an inherited sub-object (3, 103)
  uint8_t pad1623;                 // not used
};
static_assert(offsetof(JsBOMRefData, pathCount) == 768 && offsetof(JsBOMRefData, isShell) == 1572 &&
                  offsetof(JsBOMRefData, value) == 1580 && offsetof(JsBOMRefData, uid) == 1592 &&
                  offsetof(JsBOMRefData, listCount) == 1604 && offsetof(JsBOMRefData, list) == 1608 &&
                  offsetof(JsBOMRefData, flags) == 1616 && offsetof(JsBOMRefData, config) == 1576 &&
                  sizeof(JsBOMRefData) == 1624,
              "reference data fields at their places");

// Record of class 195, revision 2.
struct JsCdBOMRef {
  JsOmName name1;         // first name (an object-manager name field)
  JsOmName name2;         // second name
  JsOmName name3;         // third name
  int32_t pathLabel;      // integer object holding the path's label; -1 none
  int32_t value;          // object variable 314 (read only)
  int32_t parent;         // parent object (messages 33 and 36)
  int32_t parentRef;      // parent reference
  int32_t list;           // index list object (type 253); -1 none
  JsUid uid;              // uid; its third word is a time
  uint8_t flags;          // kCdBOMRefFlag...
  uint8_t isShell;        // the is-shell flag
  uint8_t unused130[2];   // not used
  int32_t thumbnail;      // thumbnail object; -1 none
  uint8_t unused136[12];  // not used
};
static_assert(sizeof(JsCdBOMRef) == kCdBOMRefBytes, "a reference record is 148 bytes");

// Creates a reference from data (names, path label, value, parent
// reference, uid, is-shell, flags, the index list with the list flag and a
// list of count > 0). 1 on a null argument or a failed step: nothing of it
// stays (names, label, list deleted). *out the new object.
TARVO_DB_API int CdBOMRefCreate(const JsBOMRefData* data, JsObjHandle* out);
// Zeroes *data, then reads the reference into it (the path by mode as
// CdBOMRefInqPath, a failure there a count of 0; the index list as a new
// array). 1 for a wrong class or a failed list read (the data zeroed).
TARVO_DB_API int CdBOMRefGet(int index, int pathMode, JsBOMRefData* data);
// Marks changed; replaces the names that differ, takes uid, value, parent
// reference and is-shell, rebuilds the flags and the index list. 1 for a
// wrong class or a refused touch (nothing written), or a failed step.
TARVO_DB_API int CdBOMRefSet(int index, const JsBOMRefData* data);
// data->pathCount := 0, then the component path: mode 0 or 1 through the
// label (a last entry 0 dropped), else the label's raw words. 1 for a wrong
// class or an unreadable label; 0 without one.
TARVO_DB_API int CdBOMRefInqPath(int index, int pathMode, JsBOMRefData* data);
// The is-shell flag; 0 for a wrong class.
TARVO_DB_API int CdBOMRefIsShell(int index);
// *parent := -1, then the parent reference; 1 for a wrong class.
TARVO_DB_API int CdBOMRefGetParRef(int index, int* parent);
// The thumbnail object (-1 preset) and its write; 1 for a wrong class or a
// refused touch.
TARVO_DB_API int CdBOMRefGetThmNl(int index, int* thumbnail);
TARVO_DB_API int CdBOMRefSetThmNl(int index, int thumbnail);

// The registrar: messages 0, 1, 2, 5, 9, 16, 27, 33, 36 and the reviser.
// Message 16 takes the rename request of the component class
// (JsCdCompRename in arg2): the first name follows the file rename (counted
// in matched), the second the root rename (counted in versions).
TARVO_DB_API void CdBOMRefClassSetup();
// The reviser: revisions 0 (100 bytes) and 1 (116) to 2; 1 for a short
// record or a failed allocation (the old record kept).
TARVO_DB_API int CdBOMRefRevise(intptr_t unused, JsOmObj* head);
