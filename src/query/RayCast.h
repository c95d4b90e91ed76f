#pragma once
// Internal: a straight ray segment cast against the faces of a shell, the
// part the ray classifications of points and of face directions share.
#include <functional>

#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Each live face of the shell whose 3D box meets the box of the segment a-b
// (JgTolPoint), in list order, with the segment as a degree-1 curve entity
// (parameter 0 at a, 1 at b). Setting *stop ends the scan; a non-zero status
// of each ends it with that status. The segment curve is freed on every
// path, an exception out of each included.
int JkRaySegEachFace(JsApplTopTable* tt, int shell, const double* a, const double* b,
                     const std::function<int(int face, const JsFace& fc, const JsGeomEnt& ray, bool* stop)>& each);
// Each intersection of the ray with the face's surface (tolerance tol), with
// the surface; the records are purged and the surface freed on every path,
// an exception out of each included.
int JkRayFaceIsects(JsApplTopTable* tt, int shell, int face, const JsGeomEnt& ray, double tol,
                    const std::function<int(const JsGenIsect& rec, const JsNurbSurf* srf, bool* stop)>& each);
