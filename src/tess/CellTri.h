#pragma once
// The triangulation of one cell polygon and its output: a grid quadrilateral
// split along its diagonal, any other cell triangulated in its parameter
// plane (Delaunay, boundary segments forced, outside carved), the triangles
// written as space facets or as node-index triangles; and the parameter
// block through which the driver of the cores hands them their output.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "tess/CellPoly.h"

// A node-index triangle: three node indices and a zero word.
using JsTriIdx = int32_t[4];

// The block of the node-index output (mode 0).
struct JsTriOutIdx {
  double minLen;      // the point tolerance of the triangulation (the face triangulator passes 1e-12)
  double tol;         // the driver's tolerance (not read by the cores)
  int32_t* capacity;  // triangle array capacity (updated as it grows)
  int32_t* count;     // triangles written
  JsTriIdx** tris;    // the array (a core block, owned by the caller)
};
// The block of the facet output (mode 1).
struct JsTriOutFacets {
  double pointTol;    // the point tolerance of the triangulation
  double tol;         // the driver's tolerance (not read by the cores)
  JsListObj* facets;  // list of 96-byte facets (JsStlFacet) appended to
};
// Output modes of the driver's parameter block.
enum : int32_t {
  kTriOutIndices = 0,  // node-index triangles
  kTriOutFacets = 1,   // space facets
};
// The driver's parameter block: the mode, a word not read, then the block of
// that mode.
struct JsTriCellsParams {
  int32_t mode;    // kTriOut*
  int32_t unused;  // not read
  union {
    JsTriOutIdx idx;     // mode 0
    JsTriOutFacets fac;  // mode 1
  };
};

// Triangulates poly and appends its triangles to blk->facets as three space
// points and the triangle's own unit normal (an STL facet's normal is its
// triangle's; one normal for the whole cell would lean off every other
// triangle of a curved face); a triangle of no area is left out. A
// quadrilateral of mode 1 or 2 takes its diagonal; of another non-zero mode
// it gives 1; a non-zero mode with fewer than 4 points gives nothing (0).
// Triangles with a vertex whose node lies outside 0 .. maxNode are skipped.
// 0; 1 when the segments cannot be forced; the status of a failed
// allocation, build or list append.
// On failure the list holds the triangles of earlier cells.
TARVO_DB_API int CellTriangulatePoints(JsCellPoly* poly, const JsTriOutFacets* blk, int maxNode);
// The same into the node-index array of blk (divide and conquer when
// JgApplTriMethod is 0, else incremental). When *count is 0 a fresh array of
// *capacity entries replaces the one held (which is freed); it grows by the
// largest of 100, the mesh's triangle records and half the capacity when the
// room left is less than the mesh's records (by half, at least 100, when a
// quadrilateral finds fewer than 2 places). A cell whose segments cannot be
// forced, or a quadrilateral of another mode, writes nothing (0). 0, or the
// status of a failed allocation or build (the array and its count stay
// consistent: what was written stays).
TARVO_DB_API int CellTriangulateIndices(JsCellPoly* poly, const JsTriOutIdx* blk, int maxNode);
