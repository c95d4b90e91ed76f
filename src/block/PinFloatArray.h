#pragma once
// The float array of a point-index mesh, the form a facet object keeps: three
// counts p, q and r, then p points of three floats, then q node indices
// (three a triangle), and behind them the r points that the vertex data of
// the mesh adds when the array is filled back into a mesh.
#include "DbApi.h"
#include "block/YePin.h"
#include "om/OmTypes.h"

// The float array of pin object pin (class 184): p 0, q three indices for
// each of its triangles in walk order, r the node count its half-edges
// name (the largest node + 1; the points stay with the block's vertex
// data). *floats a new JkMemAlloc array of *count floats the caller frees.
// 1 (logged) for a null argument, a handle that is no pin object, half-edges
// that cannot be read or name a negative node, or more than a float array
// can hold; the allocation's failure as 1. Outputs untouched on failure.
TARVO_DB_API int PINGetFloatArray(JsObjHandle* pin, float** floats, int* count);
// Fills mesh from such an array of count floats joined with its r points:
// nodes the p points, then the r points; triangles from the q indices (a
// triangle the mesh refuses, such as one with a repeated corner, is left
// out). 1 (logged) for a null argument or an array that is not well formed:
// counts that are negative, not whole or past count, q not a multiple of
// 3, or an index that is not whole or names no node. The mesh is replaced
// only on success.
TARVO_DB_API int PINFillFromFloatArray(JK::PIN* mesh, const float* floats, int count);
