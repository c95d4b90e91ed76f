#pragma once
// The Delaunay triangulation of a cell's points in the parameter plane:
// incremental insertion with edge flips inside a bounding triangle, or
// divide and conquer over the points sorted by u then v, with the point
// location, insertion and record taking they share.
#include <cstdint>

#include "DbApi.h"
#include "tess/TriMesh.h"

// Results of TriLocate.
enum : int {
  kTriLocInside = 0,    // strictly inside the triangle
  kTriLocOnEdge = 1,    // on the edge the oriented triangle names
  kTriLocOnVertex = 2,  // on the oriented triangle's origin
  kTriLocOutside = 3,   // outside the mesh, or not decidable
};

// Incremental build of the n points (their marks set to 1 first; a point
// that cannot be inserted, a duplicate within tol in u and v, gets
// kCellPntDropped and stays out). The triangles that touch the bounding
// triangle are removed at the end; *hull is the number of hull edges. 0
// (also when points were dropped), or the array status.
TARVO_DB_API int DelaunayIncremental(int n, JsCellPnt* pnts, double tol, JsTriMesh* m, int* hull);
// Divide-and-conquer build of the same (each duplicate is also logged as a
// warning, Tess alert 11). 0, or the allocation or array status.
TARVO_DB_API int DelaunayDivConq(int n, JsCellPnt* pnts, double tol, JsTriMesh* m, int* hull);
// Locates p walking from *t (updated to the triangle and edge found): one of
// kTriLoc*. A walk that would leave a non-convex mesh, or that runs longer
// than the mesh has triangles, settles by visiting every live triangle.
TARVO_DB_API int TriLocate(const JsCellPnt* p, JsOTri* t, double tol, JsTriMesh* m);
// Inserts p located from *t, then restores the Delaunay property by flips;
// *hull grows when p splits a hull edge. 0 inserted (*t: a triangle whose
// origin is p), 1 not inserted (a vertex lies there, no triangle record is
// free, or the location failed).
TARVO_DB_API int TriInsertVertex(JsCellPnt* p, JsOTri* t, double tol, int* hull, JsTriMesh* m);
// Takes the next triangle record (zeroed: no vertices, links to the dummies).
// 0, or 1 when the triangle array is full.
TARVO_DB_API int TriRecAlloc(JsOTri* t, JsTriMesh* m);
// Clears a record's vertex pointers (the record is dead).
TARVO_DB_API void TriRecFree(JsTriRec* t);
// A number in 0 .. n - 1 from *seed (0 for n below 1).
TARVO_DB_API int TriRandom(int n, int32_t* seed);
// The standard flip of the edge t names and the one across it (both records
// kept; outer links and subsegment bonds move with their edges). After it t
// runs from the far apex to t's old apex, with the old origin as its apex.
TARVO_DB_API void TriFlip(const JsOTri* t, JsTriMesh* m);
