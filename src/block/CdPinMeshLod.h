#pragma once
// One level of detail of a plain triangle mesh: the mesh made a point-index
// mesh, decimated by the levels' edge collapses to a triangle count and
// handed back as STL facets (the visible-geometry queries of a part ask it).
#include <cstdint>

#include "DbApi.h"
#include "tess/StlFile.h"

// The mesh of nPts points (three doubles each) and nTris triangles (three
// point indices each) decimated until at most keep triangles are left, or
// no collapse is accepted any more, written into out as new STL facets (a
// JkMemAlloc block of the caller's; triangles with a repeated corner are
// left out). 0; 1 (logged) for a null argument, a count below 1, a corner
// index outside the points, or memory that runs out: out untouched.
TARVO_DB_API int CdPinMeshLod(const double* pts, int nPts, const int32_t* tris, int nTris, int keep,
                              JsStlFacetSet* out);
