#pragma once
// The attribute record of a break line, exchanged between break lines and
// the break view style.
#include <cstddef>
#include <cstdint>

#include "common/JsAttr.h"

// 32 bytes.
struct JsBreakLineAt {
  JsWireAt wire;       // colour, line type, width and blank state of the lines
  uint8_t bytes4[4];   // zero; kept for the stored form
  double gapSize;      // gap between the two lines of a break
  int32_t layer;       // layer; -3 the owning view's layer
  int32_t styleId;     // the break view style the attributes came from, 0 the standard's
  int8_t cutStyle;     // cut style of the lines
  uint8_t bytes25[7];  // zero; kept for the stored form
};
static_assert(sizeof(JsBreakLineAt) == 32 && offsetof(JsBreakLineAt, gapSize) == 8 &&
                  offsetof(JsBreakLineAt, layer) == 16 && offsetof(JsBreakLineAt, styleId) == 20 &&
                  offsetof(JsBreakLineAt, cutStyle) == 24,
              "break line attribute fields at their places");
