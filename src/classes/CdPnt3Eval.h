#pragma once
// Where a position lies along a curve object: the arc-length fraction the
// 3D points keep for a position on a curve.
#include "DbApi.h"

// The fraction (0 to 1, rounded to single precision) of the arc length from
// the curve's start to the foot of (x, y, z) on the curve of the object at
// index curve; *distance (when not null) the distance to that foot. Both are
// 0 first. 1 when the object has no curve form; the geometry library's
// status when the projection or a length fails. 0 for a curve whose length
// is not above 1e-12 (the fraction 0).
TARVO_DB_API int CdPnt2Frac(double x, double y, double z, int curve, double* fraction, double* distance);
