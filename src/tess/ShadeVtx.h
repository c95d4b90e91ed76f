#pragma once
// Shading vertex data: the exact surface points and normals of a face's
// facet vertices, and their curvature texture values, computed from the
// vertices' (u, v) parameters, in parallel when multithreading is on.
#include "DbApi.h"
#include "font/FontTextItem.h"  // JkArr28Grow, kept here for the includers of this header
#include "geom/GeomRecords.h"

// The curvature texture values of n vertices: the two principal curvatures
// of geom at each vertex's (u, v) (uv: 2n floats), smaller first. Every
// method gives them; points and normals are not read. When *out is null an
// array of 2n floats is allocated into it (JkMemAlloc, the caller's), else
// *out is overwritten. 0; 1 for a null uv or output address, a negative n
// (logged); the status of a failed allocation (*out stays null); the
// statuses of the evaluations or-ed (a vertex after the first failure in
// its thread's share is not evaluated; only vertices evaluated without
// failure are written).
TARVO_DB_API int ShadeTexByMeth(int method, const JsNurbSurf* geom, int n, const float* points, const float* normals,
                                const float* uv, float** out);
// The points and normals of n vertices on srf at their (u, v) (uv: 2n
// floats) into two new arrays of 3n floats (JkMemAlloc, the caller's); a
// normal is negated when the surface's orientation word is 0. 0; 1 for a
// null argument or a negative n (logged, outputs null); the status of a
// failed allocation (both outputs null); the evaluations' statuses or-ed,
// written as for ShadeTexByMeth.
TARVO_DB_API int ShadeVtxData(const JsNurbSurf* srf, int n, const float* uv, float** points, float** normals);
