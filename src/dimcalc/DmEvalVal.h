#pragma once
// The numeric value of a dimension: the linear value of one member from its
// points and direction, and the value of a whole dimension by its type
// (lengths, radii, angles in degrees, arc lengths).
#include "DbApi.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"

// Degrees per radian of the values shown.
constexpr double kDmDegPerRad = 57.29577951308232;

// The number of points (x, y pairs) dmEvalLinDimVal reads for a type: 2 for
// the axis, distance and direction types, 4 for types 17 to 19 (the
// reference line p3 p4) and 21 (two lines), 3 for types 25 and 90, 0 for
// types that read none (26, 75 and every type without a linear value).
TARVO_DB_API int dmEvalLinDimPntCnt(int type);

// The linear value of one member of a dimension of type, from its points p
// (x1, y1, x2, y2, ... as many pairs as dmEvalLinDimPntCnt gives) and its
// direction angle in degrees (types 12 to 16 and 20; type 75 takes it as
// its value). *value := the value, *value2 (may be null) := the second
// value of type 88 (y2 - y1), 0 for the others; both start at 0, and a
// type without a linear value leaves 0 with status 0.
// Types 1-3 |dx|, 4 dx, 5-7 |dy|, 8 dy, 9-11 the distance, 12, 16, 20 the
// distance along the direction signed by dx (by dy when dx is 0), 13-15 and
// 17-19 the distance along the direction (17-19: that of p3 p4), 21 the
// distance of the line p3 p4 from the line p1 p2, 25 that of the parallel
// through p3, 26 0, 27 |dx|, 28 |dy|, 29 the distance, 30, 80, 83 |dx| when
// it equals |dy| within 1e-6 else the distance, 75 the angle, 88 dx and dy,
// 90 twice the distance of p1 from the line p2 p3.
// 1 for a null value, null points or angle where the type reads them, lines
// of types 21, 25 that are not parallel (their unit directions' cross
// product above 1e-6) or without length, and type 90's p2 on p3; the
// values are then 0.
TARVO_DB_API int dmEvalLinDimVal(int type, const double* p, const double* angle, double* value, double* value2);

// The numeric value of a dimension: with the value-override mode set (the
// information record's flag kDmInfoFixed) and a type other than 48, the
// first member's given value; else by type: the linear types from the
// first member (the set types 2-4, 6-8, 10-12, 14-16, 18-20 and 88 from the
// last), its points and direction (the member's radius word); 31, 35, 39,
// 43, 76 the radius word's magnitude, 44 twice it; 48, 52, 56, 74 the
// angle in degrees its flags (radius, start and end angle words) measure
// in the attributes' angular type; 60 the normalised sweep between its
// start and end angles in degrees; 87 the radius times the sweep (a whole
// turn when the sweep is a whole number of turns); other types 0.
// *value2 (may be null) := type 88's second value, else 0.
// 1 for a null argument, a dimension without members or with fewer points
// than its type reads, an angle that cannot be formed or a failed linear
// value; *value and *value2 are then 0.
TARVO_DB_API int dmEvalDimVal(const JsDimInfo* info, const JsDimAttr* attr, double* value, double* value2);
