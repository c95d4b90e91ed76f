#pragma once
// The boundary segments of a cell forced into its Delaunay mesh by edge
// flips (a constrained triangulation without new points), and the removal
// of every triangle reachable from the hull without crossing a segment.
#include "DbApi.h"
#include "tess/TriMesh.h"

// Results of SegmentScout.
enum : int {
  kScoutFlips = 0,      // flips are needed (the oriented triangle names where to start)
  kScoutDone = 1,       // the segment is an edge of the mesh now
  kScoutCrossing = -1,  // the segment crosses a subsegment
  kScoutGaveUp = 10,    // more than 5000 steps, no direction found, or no room for a subsegment
};
// Results of SegmentFindDirection.
enum : int {
  kDirWithin = 0,      // strictly between the triangle's two edges at the start vertex
  kDirOnApexLine = 1,  // on the line through the apex
  kDirOnDestLine = 2,  // on the line through the destination
  kDirNone = 3,        // no direction found
};

// Forces the segments of the cell polygon (the mesh's vertex list in order,
// dropped duplicates skipped, closed back to the first) into the mesh with
// mark 0. The ends of a segment that retraces an earlier one (polygons below
// 100 points) get kCellPntRetraced. 1 when a segment end is not a mesh vertex
// or a segment cannot be made; -1 when a segment met a crossing subsegment
// (it is left out, the mesh stays usable); 0 otherwise.
TARVO_DB_API int CellSegmentsInsert(double tol, JsTriMesh* m);
// Forces the segment a-b: 1, -1 or 0 as above (a scout that gives up leaves
// the segment out and answers -1).
TARVO_DB_API int SegmentInsert(JsCellPnt* a, JsCellPnt* b, int mark, double tol, JsTriMesh* m);
// From the origin of *t towards e, as far as existing edges go; *steps
// counts the steps over the whole segment (more than 5000 give up).
TARVO_DB_API int SegmentScout(JsOTri* t, const JsCellPnt* e, int mark, int* steps, JsTriMesh* m);
// Turns *t around its origin until target lies in its wedge (kDir*).
TARVO_DB_API int SegmentFindDirection(JsOTri* t, const JsCellPnt* target, JsTriMesh* m);
// Digs the segment from the origin of *t to e by flips and makes it a
// subsegment. 0, or 1 (a vertex lost: alert 10; a subsegment in the way).
TARVO_DB_API int SegmentConstrain(JsOTri* t, const JsCellPnt* e, int mark, JsTriMesh* m);
// Restores the Delaunay property beside a forced edge (side: the left one).
TARVO_DB_API void DelaunayFixup(JsOTri* t, int leftSide, JsTriMesh* m);
// Makes the edge *t names a subsegment with mark (or gives an existing one
// the mark where it is 0); ends whose mark is 0 take it. 0, or 1 when no
// subsegment record can be had.
TARVO_DB_API int SubsegInsert(const JsOTri* t, int mark, JsTriMesh* m);
// Takes a subsegment record (the array grows by 100 when full; the links
// into it follow). 0, or 1.
TARVO_DB_API int SubsegAlloc(JsSubseg** s, JsTriMesh* m);
TARVO_DB_API void SubsegKill(JsSubseg* s);
// Removes the triangles outside the subsegments; *hull is kept up to date.
// 0, or 1 when the work array cannot be made or is full.
TARVO_DB_API int TriMeshCarve(int* hull, JsTriMesh* m);
// The infection from the hull and its spread over the work array of
// triangle pointers: 0, or 1 when the work array is full.
TARVO_DB_API int HullInfect(JsListObj* work, JsTriMesh* m);
TARVO_DB_API int InfectionSpread(JsListObj* work, int* hull, JsTriMesh* m);
