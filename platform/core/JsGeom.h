#pragma once
// Geometric records shared by the core, the geometry layer and the library.
#include <cstddef>
#include <cstdint>

#include "core/CoreApi.h"

struct JsPoint {
  double x;
  double y;
  double z;
};

struct JsPoint2 {
  double u;
  double v;
};

// Placement: an identity flag byte (1 = identity; any write of an entry must
// clear it), then three rows of four doubles. Row i is (X_i, Y_i, Z_i, t_i):
// columns 0..2 are the placed frame's axes, column 3 its origin, p' = R p + t.
struct JsMat3 {
  uint8_t ident;
  double m[3][4];
};

// An interval {minimum, maximum}; three of them in a row are a 3D box
// (x, y, z). Empty: minimum 1e20, maximum -1e20.
struct JsLim1 {
  double min;  // the low end
  double max;  // the high end
};

static_assert(sizeof(JsPoint) == 24, "JsPoint is three doubles");
static_assert(sizeof(JsPoint2) == 16, "JsPoint2 is two doubles");
static_assert(sizeof(JsLim1) == 16, "JsLim1 is two doubles");
static_assert(sizeof(JsMat3) == 104, "JsMat3 is a flag word and twelve doubles");
static_assert(offsetof(JsMat3, m) == 8, "JsMat3 entries follow the flag word");

// The identity placement.
extern TARVO_CORE_API const JsMat3 JgIdentMat3;
