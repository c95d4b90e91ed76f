#pragma once
// Recognition of a cylinder (constant radius) or a tapered cylinder (a
// surface of revolution whose radius changes along a straight axis): its
// axis, radii and taper angle, for the centre-line finders.
#include "DbApi.h"
#include "geom/GeomRecords.h"

// Kinds JkTaperCylCk writes.
constexpr int kJkTaperCylNone = 0;     // not recognised
constexpr int kJkTaperCylPlain = 1;    // a cylinder
constexpr int kJkTaperCylTapered = 2;  // a tapered cylinder

// Decides what srf is within the tolerance tol. Every output but kind may be
// null; all are cleared first. Cones (type codes 2, 31) and cylinders (4, 29,
// 30) are read through ConeGeom/CylinderGeom and compared within tol; planes,
// spheres and the other closed forms (0, 1, 12, 17, 18, 22, 25) are not
// recognised; any other surface is sampled: two circular sections a quarter
// and three quarters along the straight direction, each confirmed at a
// second point within 4 tol (radius and centre), compared within 4 tol. A
// section without curvature, or with a curvature that cannot be evaluated,
// is not recognised.
// Out: *kind (kJkTaperCyl*), *curvedDir (1 the surface curves along its
// second parameter, 2 along its first), axisPnt the first section's centre,
// axisVec from it to the second's, *radius the mean of the two radii,
// *angle atan2(|r2 - r1|, axis length) for kind 2 only, *radius1 the first
// section's radius. 0, also when nothing is recognised; the status of a
// failing ConeGeom or CylinderGeom (kind 0); 1 for a null surface or kind
// or a tolerance that is negative or not finite (logged).
TARVO_DB_API int JkTaperCylCk(double tol, const JsNurbSurf* srf, int* kind, int* curvedDir, double axisPnt[3],
                              double axisVec[3], double* radius, double* angle, double* radius1);
