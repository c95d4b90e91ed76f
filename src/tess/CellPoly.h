#pragma once
// The cell polygon: the boundary of one isoline cell of a face (or of a part
// of it) as the cell walk hands it to the cell triangulation, and its point
// record, which the Delaunay mesh of the cell uses as its vertex.
#include <cstddef>
#include <cstdint>

// One point of a cell polygon.
struct JsCellPnt {
  double u, v;        // parameter point (the only coordinates the mesh tests read)
  double x, y, z;     // space point
  double nx, ny, nz;  // unit normal
  int32_t node;       // index of its node (JsPreEdgEvent) in the FaceRep's node array
  int32_t spare;      // not used by the triangulation
  int32_t mark;       // the mesh's vertex mark (kCellPnt* below)
  int32_t bndPnt;     // the boundary point (JsBndPnt) through which the walk reached the node, or -1
  int32_t node2;      // the node index again
};
static_assert(offsetof(JsCellPnt, node) == 64 && offsetof(JsCellPnt, mark) == 72 && sizeof(JsCellPnt) == 88,
              "JsCellPnt layout");

// Marks the mesh leaves on cell points.
enum : int32_t {
  kCellPntDropped = static_cast<int32_t>(0xC0000000),  // a duplicate, or no triangle of it survives
  kCellPntRetraced = -11119999,                       // an end of a segment that retraces an earlier one
};

// Quadrilateral modes of a cell polygon.
enum : int32_t {
  kCellFollowsBoundary = 0,  // the polygon follows the face boundary somewhere
  kCellQuadU = 1,            // a grid quadrilateral whose walk started along a u-isoline
  kCellQuadV = 2,            // a grid quadrilateral whose walk started along a v-isoline
};

// One cell polygon.
struct JsCellPoly {
  int32_t orient;    // the face's direction: 1, or -1 when triangles are emitted clockwise
  int32_t quadMode;  // kCellFollowsBoundary, kCellQuadU or kCellQuadV
  int32_t count;     // points in use
  int32_t capacity;  // points allocated
  JsCellPnt* pnts;   // the points in polygon order (owned by the caller)
};
