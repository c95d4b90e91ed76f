#pragma once
// The colour-pick buffer: the polygon, point and line-attribute entries a
// colour pick draws with, and the display device in force. What a colour
// pick draws is kept with its identifier, so the read-back answers the
// frontmost identifier of each pixel (disp/DispPick.h).
#include <cstdint>

#include "disp/DispApi.h"

// Polygon kind of a triangle list: every three indices a triangle.
constexpr int kDiPolygonTriangles = 9;

// Polygon record: its kind, the corners (x, y, z floats) and the indices
// into them. In a colour pick each triangle takes the identifier in force.
struct DiPolygonRec {
  int32_t kind;          // kDiPolygonTriangles
  int32_t nCorners;      // corners in corners
  const float* corners;  // nCorners * 3 floats, not owned
  int32_t nIdx;          // indices in idx (a multiple of 3)
  const int32_t* idx;    // corner indices, not owned
};

// Point record: a flag, the colour (in a colour pick the identifier, red
// its lowest byte), two marker bytes and the position.
struct DiPointRec {
  uint8_t flag;       // 0
  uint8_t rgb[3];     // colour; in a colour pick identifier bits 0-7, 8-15, 16-23
  uint8_t marker[2];  // marker shape and size
  uint8_t pad[2];     // unused
  float p[3];         // position
};
static_assert(sizeof(DiPointRec) == 20, "the point record is 20 bytes");

// Line-attribute record: six words (kind, three unused, pattern, width).
struct DiLineAttrRec {
  int32_t w[6];  // as given; recorded only
};
