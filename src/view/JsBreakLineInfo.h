#pragma once
// The geometry record of a break line (112 bytes): where the break lies in
// its view, its gap and style, exchanged between break-line objects and the
// break operations of the drawing views.
#include <cstddef>
#include <cstdint>

#include "common/JsAttr.h"

// Orientation kinds (byte 104).
constexpr uint8_t kBrkOrientVertical = 0;    // the lines are vertical: the two positions differ in x
constexpr uint8_t kBrkOrientHorizontal = 1;  // the lines are horizontal: the positions differ in y
// Styles (byte 105).
constexpr uint8_t kBrkStyleStraight = 0;
constexpr uint8_t kBrkStyleZigZag1 = 1;
constexpr uint8_t kBrkStyleZigZag2 = 2;
constexpr uint8_t kBrkStyleCurved = 3;
// The layer that follows the owning view's layer.
constexpr int32_t kBrkLayerFollowView = -3;

struct JsBreakLineInfo {
  JsWireAt wire;      // 0: colour, line type, width, blank state; passed through unchanged
  uint8_t pad4[4];    // 4: zero
  double p1[2];       // 8: first break-line position (view coordinates)
  double dir[2];      // 24: break direction, used when the orientation runs along it
  double p2[2];       // 40: second break-line position (view coordinates)
  double box[4];      // 56: limits in force before this break: xmin, xmax, ymin, ymax (sheet)
  double gap;         // 88: distance left between the two lines (sheet units), also the zig-zag size
  int32_t layer;      // 96: layer; -3 the view's layer
  int32_t styleId;    // 100: the break-view style it was made with, negative none
  uint8_t orient;     // 104: orientation kind (the object's creation byte)
  uint8_t style;      // 105: 0 straight, 1 one zig-zag, 2 two zig-zags, 3 curved (the cut style)
  uint8_t pad106[6];  // 106: zero
};
static_assert(sizeof(JsBreakLineInfo) == 112 && offsetof(JsBreakLineInfo, p1) == 8 &&
                  offsetof(JsBreakLineInfo, dir) == 24 && offsetof(JsBreakLineInfo, p2) == 40 &&
                  offsetof(JsBreakLineInfo, box) == 56 && offsetof(JsBreakLineInfo, gap) == 88 &&
                  offsetof(JsBreakLineInfo, layer) == 96 && offsetof(JsBreakLineInfo, styleId) == 100 &&
                  offsetof(JsBreakLineInfo, orient) == 104 && offsetof(JsBreakLineInfo, style) == 105,
              "break-line info fields at their places");
