#pragma once
// Splitting a convex polygon into triangles for display.
#include "DbApi.h"
#include "core/JsGeom.h"

// The triangles of the convex polygon pts[0..n-1] as a fan from its first
// point, in the polygon's winding: *count := 3 (n - 2) indices into pts and
// *tris a new JkMemAlloc array of them, which the caller frees with
// JkMemFree. 1 (logged) and *tris, *count untouched for null arguments or
// fewer than three points; 1 with *tris null and *count the number of
// indices when the array cannot be allocated.
TARVO_DB_API int CdPolyConvexToTri(const JsPoint* pts, int n, int** tris, int* count);
