#pragma once
// Facts about a wire record (the class id and defining form of method 64)
// without making an object: its 2D fitting box, its end points and the
// directions there, and its conversion into a geometry-library curve.
#include "DbApi.h"
#include "access/JsObjGenAt.h"
#include "geom/GeomRecords.h"

// What CdObjEndPntDirEval answers for a class it has no table entry for.
constexpr int kCdWireNoEnds = -1;

// The 2D fitting box {xmin, xmax, ymin, ymax} of a wire and its four corner
// points (eight doubles, x and y of each, counter-clockwise from the corner
// at xmin, ymin). extra (two doubles, 16 bytes) is cleared first; a 2D line
// leaves its unit direction there. By class: 54 and 119 the curve
// (JkNrb2FitBox), 58 the line (JkLine2FitBox), 61 the circle, 63 the arc,
// 65 the point (a box of zero size, all four corners the point). 0; 1 for a
// null argument or a class not listed (logged), 1 when the fitting fails.
// Outputs other than extra are written only on success.
TARVO_DB_API int CdWireBndBox2D(const JsObjWire* wire, double box[4], double extra[2], double corners[8]);

// The two end points of a wire (dimension 2 or 3 coordinates each, 2D forms
// with z 0 in 3D) into points[0 .. 2 * dimension), and, when withDirs is
// non-zero, the unit directions at the start and at the end into dirs (same
// layout; may be null otherwise). Directions by class: curves (54, 119) the
// normalised first derivatives at the interval ends; lines (56, 58) end -
// start normalised at both ends (zero vectors for a line of zero length);
// 3D circle (60) normal x the unit centre-to-point vector; 2D circle (61)
// (0, 1) at both; 3D arc (62) normal x the unit centre-to-end vector; 2D
// arc (63) (-dy, dx) of the unit centre-to-end vector; points (64, 65) zero
// vectors. Ends: a circle's both at angle 0, an arc's start and end.
// 0; kCdWireNoEnds (logged) for a class outside this list; 1 (logged) for a
// null argument or a dimension other than 2 or 3; 1 when a curve
// evaluation fails. The outputs are written only on success.
TARVO_DB_API int CdObjEndPntDirEval(const JsObjWire* wire, int dimension, int withDirs, double* points, double* dirs);
// CdObjEndPntDirEval without directions. The signature of JkDbWireEndPnt.
TARVO_DB_API int CdWireEndPnt(void* wire, int dimension, double* points);
// Whether the direction of the wire at end number wireEnd (0 start, 1 end)
// is parallel to dir (dimension coordinates): with different end numbers the
// direction must point against dir, with equal ones either sense counts
// (ParallelVectors3, JgTolPoint). *answer is cleared first and set to 1 when
// parallel; an end number other than 0 or 1 leaves it 0. The status of the
// evaluation (as CdObjEndPntDirEval); 1 for a null argument.
TARVO_DB_API int CdWireEndDirParallel(const JsObjWire* wire, int wireEnd, const double* dir, int otherEnd,
                                      int dimension, int* answer);

// A geometry-library curve from a 2D wire: entity's curve and second
// geometry cleared and its kind set to JK_ENT_CURVE first, then 54 a copy
// of the curve, 58 a line, 61 a circle (kind 22), 63 an arc (kind 23), made
// at JgTolPoint; the caller owns the curve (JkCrvFree). 1 for a null
// argument or a point class (the entity untouched); 1 (logged) for any other
// class, a failed copy or construction (kind 1, no curve).
TARVO_DB_API int Cd2DWireToGeom(const JsObjWire* wire, JsGeomEnt* entity);
// The same for 3D wires: 54 a copy, 56 a line, 60 a circle (kind 20), 62 an
// arc (kind 21); any other class 1.
TARVO_DB_API int Cd3DWireToGeom(const JsObjWire* wire, JsGeomEnt* entity);
