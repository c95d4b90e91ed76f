#pragma once
// The vector object (class 71): a displayed arrow from an origin along a
// vector, with a wire attribute, an arrow size and an optional network of
// objects that receive its messages; a temporary vector is drawn in the
// target's placement.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdVecClass = kCdClsVector;
constexpr int kCdVecRevision = 0;

// The stored record (revision 0, 64 bytes, stored as it stands).
struct JsCdVec {
  double origin[3];
  double vec[3];      // the arrow ends at origin + vec
  int32_t net;        // the object whose network receives the messages; 0 or below none
  JsWireAt at;        // the display state (signed) hides the arrow when negative
  uint8_t temporary;  // non-zero: drawn in the target's placement
  uint8_t arrowSize;
  uint8_t pad[6];
};
static_assert(sizeof(JsCdVec) == 64, "a vector record is 64 bytes");
static_assert(offsetof(JsCdVec, net) == 48 && offsetof(JsCdVec, at) == 52, "vector fields");
static_assert(offsetof(JsCdVec, temporary) == 56 && offsetof(JsCdVec, arrowSize) == 57, "vector bytes");

// Adds a vector to the active bin (the wire attribute JgCdWireAt when at is
// null); the object manager's status, *index the new object.
TARVO_DB_API int CdVecCreate(uint8_t temporary, const double origin[3], const double vec[3], int32_t net,
                             const JsWireAt* at, uint8_t arrowSize, int* index);

// The registrar: revision 0 of 64 bytes and the handlers of methods 0, 2,
// 5, 6/115, 9, 25, 35, 38 and 91.
TARVO_DB_API void CdVecClassSetup();
