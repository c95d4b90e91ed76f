#pragma once
// The cell polygon: the border of the part of one isoline cell that lies
// inside the face, walked from the face's nodes, checked and repaired, then
// triangulated. Its point and polygon records.
#include <cstddef>
#include <cstdint>

#include "tess/PreEdgRepFrEdg.h"

// One point of a cell polygon, made from a node of the face.
struct JsCellPnt {
  JsPreEdgPolyPnt pnt;  // u, v, x, y, z, nx, ny, nz of the node
  int32_t node;         // the node's index in the FaceRep node array
  int32_t spare;        // not used
  int32_t mark;         // the triangulation's mark of the vertex
  int32_t bnd;          // the JsBndPnt through which the walk reached the node (or the one before)
  int32_t node2;        // the node index again
};
static_assert(offsetof(JsCellPnt, node) == 64 && offsetof(JsCellPnt, node2) == 80 && sizeof(JsCellPnt) == 88,
              "JsCellPnt layout");

// Quadrilateral modes of a cell polygon.
enum : int32_t {
  kCellModeBoundary = 0,  // the polygon follows the face boundary somewhere
  kCellModeU = 1,         // the walk's first step ran along a u-isoline
  kCellModeV = 2,         // the walk's first step ran along a v-isoline
};

// A cell polygon.
struct JsCellPoly {
  int32_t orient;     // the face's direction: 1, or -1 when triangles are emitted clockwise
  int32_t mode;       // kCellMode*
  int32_t count;      // points in use
  int32_t capacity;   // points allocated
  JsCellPnt* points;  // the points (a core block, owned by the driver)
};
