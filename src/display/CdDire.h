#pragma once
// The direction sub-object (class 104): an origin and a direction vector
// that belong to another object, its owner, attached to it through the
// object manager's inheritance chain and drawn as the standard arrow.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

inline constexpr int kCdDireClass = kCdClsDire;
inline constexpr int kCdDireRevision = 1;

// The stored record, revision 1.
struct JsCdDire {
  double origin[3];     // the arrow's tail; zero until the object is regenerated
  double direction[3];  // the vector; the arrow's tip is origin + direction
  uint8_t value[16];    // the creator's value, kept as it was given
  int32_t owner;        // index of the owning object, remapped after a copy
  uint8_t byte1;        // the creator's first byte, kept as it was given
  uint8_t byte2;        // the creator's second byte, kept as it was given
  uint8_t reserved[2];  // zero; kept for the stored form
};
static_assert(sizeof(JsCdDire) == 72 && offsetof(JsCdDire, direction) == 24 && offsetof(JsCdDire, value) == 48 &&
                  offsetof(JsCdDire, owner) == 64 && offsetof(JsCdDire, byte1) == 68 && offsetof(JsCdDire, byte2) == 69,
              "the direction record");

// What CdDireGet answers for an owner without a direction.
constexpr int kCdDireNone = -1;

// Adds a direction of owner (an index in the active bin) with the two
// bytes and the 16 bytes of value (null: zeros), origin and direction zero,
// regenerates it (CdObjRegen, while the class has a regeneration handler)
// and attaches it to the owner. 0 and *index
// the new object. 1 for a null index (logged), when the manager refuses the
// object (nothing added) or when its regeneration or its attachment fails:
// then the new object is deleted again, the bin keeps what it had and
// *index is -1.
TARVO_DB_API int CdDireCreate(int owner, uint8_t byte1, const void* value, uint8_t byte2, int* index);
// The origin and direction of the owner's direction sub-object. 0 and both
// copied; kCdDireNone when the owner has none; 1 when the owner is dead,
// the sub-object cannot be brought up to date or its record is shorter than
// 72 bytes, and for a null argument (logged). Outputs are written only on 0.
TARVO_DB_API int CdDireGet(JsObjHandle* owner, double origin[3], double direction[3]);

// The registrar of class 104: the record size, dump (the class line with
// the object's index, then the manager's own dump), remap of the owner
// after a copy, class name and the draw of messages 6 and 115 (the next
// object of its chain first, then the arrow in the active wire colour).
TARVO_DB_API void CdDireClassSetup();
