#pragma once
// The named two-block group (class 126): a name, two object-manager groups
// of members and one further object it owns, with wire attributes and a
// layer of its own; it passes display, transforms and network messages on
// to everything it holds.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdClsGroup2 = 126;
constexpr int kCdGroup2Revision = 1;
constexpr int kCdGroup2Rev0Size = 28;  // the record of revision 0
constexpr int kCdGroup2NameMax = 32;   // the name field, its terminating zero included

// The stored record (60 bytes, kept as it stands). Indices are -1 when unset.
struct JsCdGroup2 {
  char name[kCdGroup2NameMax];  // 0: the name (variable 65)
  int32_t blockA;               // 32: the group of the first block's members (variable 62)
  int32_t blockB;               // 36: the group of the second block's members (variable 63)
  int32_t owned;                // 40: one further object the group owns (variable 64)
  uint8_t reserved44[8];        // 44: kept for the stored form
  JsWireAt at;                  // 52: colour, line type, line width, blank state
  uint8_t layer;                // 56: layer
  uint8_t layer2;               // 57: the layer companion byte (message 35)
  uint8_t pad58[2];             // 58: not used
};
static_assert(sizeof(JsCdGroup2) == 60 && offsetof(JsCdGroup2, blockA) == 32 && offsetof(JsCdGroup2, at) == 52,
              "the two-block group record is 60 bytes");

// A group named name (null: empty; cut to 31 characters), both blocks and
// the owned object unset, the current wire attributes JgCdWireAt and the
// active layer, added to the active bin into *handle (zeroed first). 1 when
// the add fails (nothing made).
TARVO_DB_API int CdGroup2Create(const char* name, JsObjHandle* handle);
// which 0: block A, 1: block B, 2: both: each set block's group is deleted
// with its net and the block becomes -1 (the group touched first); other
// values do nothing. 1 on a wrong object, a refused touch or a failed
// deletion (the blocks before it deleted).
TARVO_DB_API int CdGroup2Clean(JsObjHandle* handle, int which);
// *count and *indices: block A's members, then block B's, in one
// JkMemAlloc array the caller frees (none and 0 when both are empty). 1
// with count 0 and no array on a wrong object, a failed listing or a failed
// allocation.
TARVO_DB_API int CdGroup2GetList(JsObjHandle* handle, int* count, int** indices);
// The message to the members of block A, then of block B; 1 when either
// send answers non-zero or the object is not a group.
TARVO_DB_API int CdGroup2TravObj(JsObjHandle* handle, JsObjMsg* msg);
// Upgrades a revision-0 record (28 bytes: the one member at 0, the wire
// attributes at 20, layer 24, companion 25): the member goes into a new
// group that becomes block A, the name is the member's. 1 on failure (the
// record as it was).
TARVO_DB_API int CdGroup2Revise(intptr_t ignored, JsOmObj* head);
// Registers class 126: methods 0, 1, 2, 5, 6 and 114 to 117, 9, 25, 27, 31,
// 32, 35, 40, 77, 91, 118.
TARVO_DB_API void CdGroup2ClassSetup();
