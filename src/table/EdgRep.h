#pragma once
// The display representation an edge may carry (built by the edge display
// and facet code): the curve polyline and the per-face data made from it.
#include <cstdint>

#include "DbApi.h"
#include "table/TopTable.h"

struct EdgRepFace {
  int32_t count;
  int32_t* block;   // owned; first word the database index of the face
};

struct EdgRep {
  int32_t npnt;
  double* pnts;       // owned polyline points, seven doubles each
  EdgRepFace face[2];
  void* spare[2];     // owned
  double tol;         // chordal tolerance of the points
};

// Releases the five arrays of a representation block, not the block; a null
// block does nothing.
TARVO_DB_API int EdgeRepPurge(EdgRep* rep);
// Releases the edge's representation block with its arrays and clears the
// field; nothing else for an edge without one.
TARVO_DB_API int FreeEdgRep(JsEdge* edge);
