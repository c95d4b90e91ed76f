#pragma once
// The attribute records every subsystem passes: the four-byte wire attribute
// of curves and lines and the surface attribute of parts and faces.
#include <cstdint>

// Colour index, line type, width and a last byte (a display mode in curve
// records, 0 in the start-up defaults). Colour 253, line type 254 and width
// 255 mark the look that drawing sheets and drawings take from elsewhere.
struct JsWireAt {
  uint8_t color;
  uint8_t lineType;
  uint8_t width;
  uint8_t last;
};
static_assert(sizeof(JsWireAt) == 4, "a wire attribute is four bytes");

// A 32-character name, eight property bytes (shading values; the fourth is
// the transparency) and the front, back and third colours as red, green,
// blue.
struct JsSurfAt {
  char name[32];
  uint8_t prop[8];
  uint8_t front[3];
  uint8_t back[3];
  uint8_t third[3];
};
static_assert(sizeof(JsSurfAt) == 49, "a surface attribute is 49 bytes");
