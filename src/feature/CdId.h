#pragma once
// The ids an object carries in its inherited id sub-objects (class 73), one
// per id kind: a drawing entity's region (kind 2) and model entity (kind 3).
#include <cstdint>

#include "DbApi.h"

constexpr int kCdIdKindRegion = 2;  // the region index of a drawing entity
constexpr int kCdIdKindModel = 3;   // the model entity a drawing entity shows
constexpr int kCdIdNone = -1;       // CdIdGet: the object has no id of that kind

// The first word of the object's id sub-object of the kind, in the active
// bin: 0; kCdIdNone without one (the value untouched); 1 when it cannot be
// opened or the arguments are bad.
TARVO_DB_API int CdIdGet(int index, int kind, int* value);

constexpr int kCdIdKindLblRole = 5;  // the role of a label made by a clip
constexpr int kCdIdKindPlaced = 6;   // value 10: a placed label
constexpr int kCdIdKindEntAt = 7;    // a shell's entity attribute, as a table face brought it back

// The id sub-object record (class 73; its kind is the header's sub-kind).
struct JsCdId {
  int32_t value;  // the id: an object index for kinds 2 and 3, else a plain value
};
static_assert(sizeof(JsCdId) == 4, "an id record is one word");

// Attaches to the object (active bin) an id sub-object of the kind holding
// value, replacing one of that kind it had; *out (when given) the
// sub-object's index. 0; 1 (logged) for a dead object or a kind outside
// 0..255 (nothing changed); the manager's status when the sub-object
// cannot be added or attached (a sub-object added is removed again).
TARVO_DB_API int CdIdCreate(int index, int kind, int value, int* out);
// The registrar of class 73: record size, dump (the kind and the value)
// and the remap of the object indices of kinds 2 and 3.
TARVO_DB_API void CdObjClass73Setup();
