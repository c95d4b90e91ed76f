#pragma once
// Planes sized to a box and curves projected into them as profiles: what the
// loop blend and the face-plane section build their planar surfaces from.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// The plane through origin with unit normal (xaxis: its u direction, made
// perpendicular to the normal) as a bilinear surface whose rectangle covers
// the projection of the 3D box (grown by a tenth of its diagonal, at least
// 1e-3) onto the plane. 1 for null arguments, an empty box, a zero normal or
// an x axis along the normal (logged).
TARVO_GEOM_API int JkPrjBoxInfPln(const double* box, const JsPoint* origin, const JsPoint* normal, const JsPoint* xaxis,
                                  JsNurbSurf** plane);
// Projects the n curves onto the plane's parameter space (its u along xaxis,
// v along normal x xaxis) and chains them by end points within tol into
// closed loops: *count loops, *loops a JkMemAlloc array of trim nodes (each
// holding its uv curves; node 0 the first loop; next/inner -1) the caller
// frees with JkCvsPrjPlnPrfFree. 1 for bad arguments, a plane that is not a
// bilinear plane or curves that do not close into loops.
TARVO_GEOM_API int JkCvsPrjPlnPrf(int n, const JsNurbCurv* const* crvs, const JsNurbSurf* plane, double tol, int* count,
                                  JsTrmBndNode** loops);
TARVO_GEOM_API int JkCvsPrjPlnPrfFree(int count, JsTrmBndNode** loops);
// The curve projected along the plane's normal onto the plane of the 4x4
// placement m4 (row-major): its translation is a point of the plane, its
// third column the normal. *out a new 3D curve (JkCrvFree) in the same
// coordinates, rational curves kept exact. 1 for null arguments or a normal
// shorter than tol (logged), *out null.
TARVO_GEOM_API int PrjCvToPlnMat(const JsNurbCurv* crv, const double* m4, double tol, JsNurbCurv** out);
