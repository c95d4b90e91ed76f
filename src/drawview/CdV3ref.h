#pragma once
// The view-reference object (class 139): one part or shell a drawing view
// refers to (file, part and third names, the component path kept as a
// topological label in an integer-array object, layer, blanking, section
// and hatch flags, line attribute); its making, reading, comparison, field
// accessors, upgrade, message handlers and rename.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdV3refClass = 139;
constexpr int kCdV3refRevision = 4;
constexpr int kCdV3refLabelTag = 30;  // the integer-array tag of a reference's label object
constexpr int kCdV3refPathMax = 200;  // the entries of a component path
constexpr int kCdV3refNameBytes = 256;

// Bits of the flag byte.
enum JeCdV3refBit : uint8_t {
  kCdV3refBitA = 1,      // reference flag A
  kCdV3refBitB = 2,      // reference flag B
  kCdV3refBitAttr1 = 4,  // the three attribute flags
  kCdV3refBitAttr2 = 8,
  kCdV3refBitAttr3 = 16,
  kCdV3refBitHidLn = 32,  // the hidden-line flag
};

// The stored record: class 139, revision 4, 136 bytes, stored raw.
struct JsV3ref {
  JsOmName file;      // 0: file name
  JsOmName part;      // 32: part name
  JsOmName third;     // 64: third name (may be empty)
  int32_t lblObj;     // 96: label object (integer array, tag 30): the label of the component path
  int32_t depth;      // 100: depth of the component path
  int32_t owner;      // 104: the owner drawing view
  int32_t layerId;    // 108: layer id
  int32_t tMod;       // 112: last modification time (0 unset)
  int8_t blank;       // 116: blank flag
  int8_t sect;        // 117: section flag
  int8_t hatch;       // 118: hatch flag
  uint8_t bits;       // 119: JeCdV3refBit flags; bits 6 and 7 unused
  uint8_t shell;      // 120: the reference names a shell, not a part
  uint8_t rsv121[3];  // 121: reserved, 0
  int32_t stateId;    // 124: part state id
  int32_t rsv128;     // 128: carried over from revisions 2 and 3, 0 in new records
  JsWireAt wire;      // 132: line attribute
};
static_assert(sizeof(JsV3ref) == 136 && offsetof(JsV3ref, lblObj) == 96 && offsetof(JsV3ref, blank) == 116 &&
                  offsetof(JsV3ref, stateId) == 124 && offsetof(JsV3ref, wire) == 132,
              "view-reference fields at their places");

// The exchange record of create, read and the bit flags (1888 bytes).
struct JsV3refData {
  char file[kCdV3refNameBytes];     // 0: file name
  char part[kCdV3refNameBytes];     // 256: part name
  char display[kCdV3refNameBytes];  // 512: the part name as shown (filled on request)
  char third[kCdV3refNameBytes];    // 768: third name
  int32_t pathCount;                // 1024: component path: count
  int32_t path[kCdV3refPathMax];    // 1028: and entries (object indices)
  uint8_t shell;                    // 1828: shell flag
  uint8_t pad1829[3];               // 1829: unused
  int32_t unused1832;               // 1832: not used by these operations
  int32_t depth;                    // 1836: depth
  int32_t stateId;                  // 1840: part state id
  int32_t blank;                    // 1844: blank flag
  int32_t layerId;                  // 1848: layer id
  int32_t sect;                     // 1852: section flag
  int32_t hatch;                    // 1856: hatch flag
  int32_t flagA;                    // 1860: reference flag A (bit 0)
  int32_t unused1864[3];            // 1864: not used by these operations
  int32_t lblObj;                   // 1876: label object (when the path is not converted)
  int32_t flagB;                    // 1880: reference flag B (bit 1)
  int32_t tMod;                     // 1884: last modification time
};
static_assert(sizeof(JsV3refData) == 1888 && offsetof(JsV3refData, shell) == 1828 &&
                  offsetof(JsV3refData, depth) == 1836 && offsetof(JsV3refData, lblObj) == 1876,
              "view-reference data fields at their places");

// The rename request of message 16 (arg1); the message's flag byte set
// passes it to the label object first.
struct JsCdV3refRename {
  int32_t countOnly;                // 0 renames, else only counts
  char oldFile[kCdV3refNameBytes];  // the old file name ("" none)
  char newFile[kCdV3refNameBytes];  // its new name
  int32_t fileMatches;              // counted up for each reference of the old file
  char oldPart[kCdV3refNameBytes];  // the old part name ("" none)
  char newPart[kCdV3refNameBytes];  // its new name
  int32_t partMatches;              // counted up for each reference of the old part
  int32_t keepTime;                 // non-zero: the owner view's time stamp is not reset
};

// Creates a reference from the data (the path turned into a label object)
// and the line attribute; the flag byte takes bit 0 when flag A is set,
// else bit 1 when flag B is. *index := the reference (-1 first). 1 when a
// name, the label (one of fewer than one word) or an object cannot be made
// (the names made stay; the label buffer is freed on every path).
TARVO_DB_API int CdV3refCreate(const JsV3refData* data, const JsWireAt* wire, int* index);
// Fills the data (zeroed first): names, the display name when asked (the
// configured "Jk.PartNameDisp": 1 or unread the part name, else the located
// part's display name), the path of the label (mode 0 or 1; an empty path
// when it cannot be converted, no error shown) and the fields.
TARVO_DB_API int CdV3refGetData(JsObjHandle* h, int pathMode, JsV3refData* data, int wantDisplayName);
// The three names (each the caller's buffer of 256 bytes, third may be
// null); a name that cannot be brought up to date is left as it was.
TARVO_DB_API int CdV3refInqNames(JsObjHandle* h, char* file, char* part, char* third);
// The path: depth and label object -1 and an empty path first; path mode 0
// or 1 converts the label (the owner view the active view for the call; a
// last entry 0 dropped from a path of at least one entry) and gives the
// depth; another mode gives the label object and the depth. path holds a
// count and 200 entries. 1 when the label object is gone, the conversion
// fails or the path has more than 200 entries.
TARVO_DB_API int CdV3refInqPpath(JsObjHandle* h, int pathMode, int* depth, int32_t* path, int* lblObj);
// The words of a reference's label object (an integer array) and their
// count; null (count 0) when it is gone.
TARVO_DB_API const int* CdV3refLblWords(int lblObj, int* count);
// 0 when both name the same object, 1 when they differ or a handle is bad.
TARVO_DB_API int CdV3refCompare(JsObjHandle* a, JsObjHandle* b);
// The shell flag; 0 for a handle of another class (nothing reported).
TARVO_DB_API int CdV3refIsShell(JsObjHandle* h);
// One field each.
TARVO_DB_API int CdV3refGetDepth(JsObjHandle* h, int* out);
TARVO_DB_API int CdV3refGetLyr(JsObjHandle* h, int* out);
TARVO_DB_API int CdV3refGetSectFlag(JsObjHandle* h, int* out);
TARVO_DB_API int CdV3refGetHatFlag(JsObjHandle* h, int* out);
TARVO_DB_API int CdV3refGetHidLnFlag(JsObjHandle* h, int* out);  // *out 0 first
TARVO_DB_API int CdV3refGetBitFlag(JsObjHandle* h, int* out);
TARVO_DB_API int CdV3refGetLastModTime(JsObjHandle* h, int* out);
TARVO_DB_API int CdV3refGetAttr(JsObjHandle* h, int* flag1, int* flag2, int* flag3, JsWireAt* wire);
TARVO_DB_API int CdV3refSetAttr(JsObjHandle* h, int flag1, int flag2, int flag3, const JsWireAt* wire);
TARVO_DB_API int CdV3refSetBlank(JsObjHandle* h, int value);
TARVO_DB_API int CdV3refSetLayerId(JsObjHandle* h, int value);
TARVO_DB_API int CdV3refSetHatFlag(JsObjHandle* h, int value);
TARVO_DB_API int CdV3refSetSectFlag(JsObjHandle* h, int value);
TARVO_DB_API int CdV3refSetLastModTime(JsObjHandle* h, int value);
TARVO_DB_API int CdV3refSetHidLnFlag(JsObjHandle* h, int value);
// Unchanged value: 0 without marking the object changed.
TARVO_DB_API int CdV3refSetPartStateId(JsObjHandle* h, int value);
// Bits 0 and 1 from the data's flags A and B.
TARVO_DB_API int CdV3refSetBitFlag(JsObjHandle* h, const JsV3refData* data);
// Each given name that differs from the stored one replaces it (the object
// marked changed first); unchanged names touch nothing.
TARVO_DB_API int CdV3refSetNames(JsObjHandle* h, const char* file, const char* part, const char* third);

// The shell a view reference's label names in its part (the strict
// evaluation, then the loose one): its index when it is a shell (class
// 42), else -1.
TARVO_DB_API int CdV3RefGetShellId(JsObjHandle* labelObj, const char* file, const char* part, int stateId);

// Upgrade on load of revisions 0 to 3.
TARVO_DB_API int CdV3refRevise(intptr_t ignored, JsOmObj* head);
// The registrar of class 139.
TARVO_DB_API void CdV3refClassSetup();
