#pragma once
// The arrow (class 105): one arrow glyph from a base point along a vector,
// drawn from the display's standard arrow buffer; a screen arrow keeps its
// place on the screen (its base a device pixel, its vector a view direction).
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdClsArrow = 105;  // an arrow
constexpr int kCdArrowRevision = 1;

// The stored record (revision 1, 56 bytes, stored as it lies; revision 0
// has the same layout without the screen flag).
struct JsCdArrow {
  double base[3];  // 0: base point; of a screen arrow x and y are device pixels
  double vec[3];   // 24: vector from base to tip; of a screen arrow a view direction
  JsWireAt wire;   // 48: colour, line type, width, display mode (byte 51)
  uint8_t size;    // 52: arrow size
  uint8_t layer;   // 53: layer
  uint8_t layer2;  // 54: layer companion byte
  uint8_t screen;  // 55: 0 a model arrow, 1 a screen arrow
};
static_assert(sizeof(JsCdArrow) == 56, "an arrow record is 56 bytes");
static_assert(offsetof(JsCdArrow, vec) == 24 && offsetof(JsCdArrow, wire) == 48 && offsetof(JsCdArrow, size) == 52 &&
                  offsetof(JsCdArrow, screen) == 55,
              "arrow fields at their places");

// Add a model arrow (CdArrowCreate) or a screen arrow (CdScrnArrowCreate)
// to the active bin: the base, the vector and the size copied, the wire
// attributes when wireAt is given (else all zero), the active layer. The
// object manager's status and *index the new arrow; 1 (logged) for a null
// base, vector or index, and then nothing is added.
TARVO_DB_API int CdArrowCreate(const double base[3], const double vector[3], const JsWireAt* wireAt, int size,
                               int* index);
TARVO_DB_API int CdScrnArrowCreate(const double base[3], const double vector[3], const JsWireAt* wireAt, int size,
                                   int* index);

// The registrar: revision 1 of 56 bytes with the upgrade of revision 0, the
// handlers of methods 0, 1, 6, 9, 25, 35, 91, 115 and 116.
TARVO_DB_API void CdArrowClassSetup();
