#pragma once
// The smart-point record the regeneration of smart points evaluates, and
// its evaluation by kind: pure geometry over the record, kept beside the
// smart points (the smart regions' cache lives with the drawing sheets).
#include <cstddef>
#include <cstdint>

#include "DbApi.h"

// A smart point to evaluate (136 bytes); the fields not named are the smart
// point objects' own and are not read here.
struct JsSmartPoint {
  double p[3];            // the resulting point x, y, z
  int32_t obj;            // the object index; below 1 no point
  uint8_t unused28[4];    // not read here
  int32_t kind;           // the kind, 1 to 14
  uint8_t unused36[28];   // not read here
  double base[3];         // the base point x, y, z
  double radius;          // the radius (kind 12)
  double d[2];            // the direction dx, dy
  uint8_t unused112[16];  // not read here
  double t;               // a length along the direction, or an angle in radians
};
static_assert(sizeof(JsSmartPoint) == 136, "a smart-point record is 136 bytes");
static_assert(offsetof(JsSmartPoint, obj) == 24 && offsetof(JsSmartPoint, kind) == 32, "smart-point words");
static_assert(offsetof(JsSmartPoint, base) == 64 && offsetof(JsSmartPoint, radius) == 88, "smart-point base");
static_assert(offsetof(JsSmartPoint, d) == 96 && offsetof(JsSmartPoint, t) == 128, "smart-point direction");

// Evaluates the point by kind: kinds 1 to 5 and 14 the base point; 6, 7, 8
// and 11 x, y = base + d * t; 12 x, y = base + radius * (cos t, sin t); 9,
// 10 and 13 unchanged (z is kept but for the base-point kinds). Nothing
// happens for an object index below 1, a kind outside 1 to 14 or a null
// record. Always 0.
TARVO_DB_API int CdSmrtRgnSmtPnt(JsSmartPoint* point);
