#pragma once
// The geometry records the 3D-sketch solver adapter turns into solver
// objects (lines, 3D arcs and circles) and the dimension types it accepts.
#include <cstdint>

#include "core/JsGeom.h"

// A line between two points.
struct JsLine {
  JsPoint p0;  // start
  JsPoint p1;  // end
};

// A 3D circle: its placement and its radius.
struct Js3DCircle {
  double m[16];  // row-major 4x4 placement: column 3 the centre, column 2 the normal
  double rad;    // radius
};

// A 3D arc: the circle's placement and radius, then its angles.
struct Js3DArc {
  double m[16];  // row-major 4x4 placement: column 3 the centre, column 2 the normal
  double rad;    // radius
  double a0;     // start angle, radians from the placement's X axis
  double a1;     // end angle, radians
};

static_assert(sizeof(JsLine) == 48, "JsLine is two points");
static_assert(sizeof(Js3DCircle) == 136, "Js3DCircle is a matrix and a radius");
static_assert(sizeof(Js3DArc) == 152, "Js3DArc is a matrix, a radius and two angles");

// Dimension types, the values a dimension object stores; those a 3D sketch
// can hold are named.
enum JeDimType : int32_t {
  kJeDimLinear = 9,     // distance
  kJeDimAligned = 21,   // distance along the two geometries
  kJeDimPntPnt = 25,    // point-to-point distance
  kJeDimRadius = 31,    // radius
  kJeDimDiameter = 44,  // diameter (solved as half its value on the radius)
  kJeDimAngle = 48,     // angle in a plane
};
