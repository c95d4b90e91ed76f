#pragma once
// The point text marker (class 100): a 3D point with a short text that the
// display draws at the point in the object's wire attributes; and class
// 146, whose records the host makes and the library only keeps.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"

constexpr int kCdClsPtText = 100;
constexpr int kCdPtTextRevision = 0;
constexpr int kCdPtTextMax = 40;  // the text field, its terminating zero included

// The stored record (60 bytes, kept as it stands).
struct JsCdPtText {
  float p[3];               // 0: the point
  JsWireAt at;              // 12: colour, line type, line width, blank state
  uint8_t layer;            // 16: layer
  uint8_t layer2;           // 17: the layer companion byte (message 35)
  char text[kCdPtTextMax];  // 18: the text, zero-terminated
  uint8_t pad58[2];         // 58: not used
};
static_assert(sizeof(JsCdPtText) == 60 && offsetof(JsCdPtText, at) == 12 && offsetof(JsCdPtText, text) == 18,
              "the point text marker record is 60 bytes");

// A marker at point with text (null: empty; cut to 39 characters), the
// wire attributes at (null: zero bytes) and the active layer, added to the
// active bin; *index its index. The add's status (nothing made on failure).
TARVO_DB_API int CdClass100Create(const double point[3], const char* text, const JsWireAt* at, int* index);
// Registers class 100: methods 0, 1, 6 and 117 (the text handed to the
// display's text entry at the point), 9, 35, 91.
TARVO_DB_API void CdClass100Setup();

constexpr int kCdCls146 = 146;
constexpr int kCdCls146Size = 976;  // the host's record, stored as it stands
// Registers class 146: revision 0, 976 bytes; method 0 and the class name.
TARVO_DB_API void CdClass146Setup();
