#pragma once
// Where a 3D point lies on the entity it was taken from: the arc-length
// fraction along a curve, the conversion of curve-parameter points into
// fraction points, a point's curve parameter and the geometry it lies on.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"

// The fraction (0 to 1, rounded to single precision) of the arc length from
// the curve's start to the foot of (x, y, z) on the curve of the object at
// index curve; *distance (when not null) the distance to that foot. Both are
// 0 first. 1 when the object has no curve form; the geometry library's
// status when the projection or a length fails. 0 for a curve whose length
// is not above 1e-12 (the fraction 0).
TARVO_DB_API int CdPnt2Frac(double x, double y, double z, int curve, double* fraction, double* distance);

// Prepares the conversion of a curve-parameter point (types 2, 3 and 8)
// into a fraction point: the fraction of its position along its curve is
// measured first; only then is the point touched, the fraction stored and
// the conversion marked pending. Nothing is done (0) while features
// regenerate, in a document older than 21.00, or for another type. 1 for a
// bad handle or class; a failed measure or touch gives its status and
// leaves the record unchanged.
TARVO_DB_API int CdPnt3CvtType(JsObjHandle* h);

// The curve parameter *t of the point at index (in the main bin) on the
// object its label names: for a curve, by the end code (lowered by one on
// an arc): 0 the start, 2 the middle of the range, any other the end; else
// the stored parameter, the projection of the position or the middle.
// kCdPnt3NoRef when the point references no object; 1 for a bad index or
// class, or when the input or geometry cannot be had.
constexpr int kCdPnt3NoRef = 2;
TARVO_DB_API int CdPnt3InqCrvParam(int index, double* t);

// The pick record of CdPnt3GetGeom's callers (24 bytes), cleared by it: a
// point picked on a dimension's item hands the item's curve as its geometry.
struct JsCdPnt3Pick {
  double xyz[3];  // cleared
};
// Modes of CdPnt3GetGeom: how a point without a usable label finds its
// entity (0: it does not; the others ask the application for the nearest
// entity of a kind).
constexpr int kCdPnt3GeomLabel = 0;
constexpr int kCdPnt3GeomEdge = 2;
constexpr int kCdPnt3GeomVertex = 3;
constexpr int kCdPnt3GeomFace = 4;
// The application function that finds the entity nearest to a position:
// (entity kind, position, out index, out distance) -> status.
constexpr int kCdPnt3ApFnNearest = 207;
// The geometry the point lies on (*geom, id -1 first) with its parameters
// *u and *v (u also the point's first parameter, v its second, when given);
// kind, optionA and optionB are passed on to CdGetGeomByPath, which makes
// the path current, and to CdNrbGet for the entity's geometry. The path is
// the point's label; without one (or with the link lost) mode 0 logs error
// 29 and gives 1, the other modes ask the application (function 207) for
// the nearest entity, and one farther than JgTolPoint x 10000 or a failed
// search logs error 6 (5 in mode 3) and gives 1. A point with a pick kind
// 1 to 39 (picked on a dimension's item) takes as *geom the curve the item
// measures (the dimension objects' CdPnt3GeomEval; u and v stay the stored
// parameters), and *pick stays cleared. Every output may be null. On
// failure the target bin and the active bin are put back.
TARVO_DB_API int CdPnt3GetGeom(int mode, JsObjHandle* h, int kind, int optionA, int optionB, JsGeomEnt* geom,
                               JsCdPnt3Pick* pick, double* u, double* v);
