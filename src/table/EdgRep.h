#pragma once
// The representation an edge may carry: the polyline of its curve (points,
// their parameters and the chordal tolerance, built by the edge objects and
// the display) and the per-face data made from it.
#include <cstdint>

#include "DbApi.h"
#include "table/TopTable.h"

struct EdgRepFace {
  int32_t count;   // words of block
  int32_t* block;  // owned; first word the database index of the face
};

// Doubles per point of the two forms: the table edge's polyline holds the
// coordinates only; the display's form adds the normal and the parameter.
constexpr int kEdgRepStridePline = 3;
constexpr int kEdgRepStrideDisp = 7;

struct EdgRep {
  int32_t npnt;        // number of points
  double* pnts;        // owned polyline points, stride doubles each
  EdgRepFace face[2];  // the data of the first and second face
  void* spare[2];      // owned
  double tol;          // chordal tolerance of the points
  int32_t stride;      // doubles a point in pnts: kEdgRepStridePline or kEdgRepStrideDisp (0 read as 7)
  double* params;      // owned, npnt curve parameters (null when the points carry their own)
};

// Releases the six arrays of a representation block, not the block; a null
// block does nothing.
TARVO_DB_API int EdgeRepPurge(EdgRep* rep);
// Releases the edge's representation block with its arrays and clears the
// field; nothing else for an edge without one.
TARVO_DB_API int FreeEdgRep(JsEdge* edge);
