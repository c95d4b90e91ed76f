#pragma once
// Opening a face along one of its seam edges: the seam becomes two edges and
// at each end that is no pole the edges on one side move to a new vertex at
// the same point. Failures throw JK::JkException ("src\edge\JkEdgeSplitSeam").
#include <vector>

#include "DbApi.h"
#include "handles/JkTopoHndl.h"
#include "table/TopTable.h"

// The source named by the throws.
#define JK_SEAMSPLIT_FILE "src\\edge\\JkEdgeSplitSeam"

// Lines of the throws of JkEdgeSplitSeam and SeamSideEdgesAtVtx.
enum : int {
  JK_SEAMSPLIT_LINE_SHELL = 40,   // the shell split at the seam failed
  JK_SEAMSPLIT_LINE_VERTEX = 62,  // no new vertex could be made
  JK_SEAMSPLIT_LINE_LOOKUP = 69,  // an edge, pre-edge or vertex could not be read
  JK_SEAMSPLIT_LINE_ADD = 73,     // the edge could not be registered at the new vertex
  JK_SEAMSPLIT_LINE_REMOVE = 75,  // the edge could not be taken off the old vertex
};

// Splits the shell of the seam's face at the seam (its copy becomes the
// table's last edge); then per end k (0 with side -1, 1 with side +1) the
// edges on that side round the copy's vertex k, unless a degenerate edge of
// the face meets the seam there (a pole), get a new vertex at the point.
// The table keeps the changes made before a throw.
TARVO_DB_API void JkEdgeSplitSeam(JsApplTopTable* tt, const JcTtEdgHndl& edge);
// Collects the edges round the seam end on one side (side -1: the edge's
// first vertex, +1: its second), starting from edge, each once: *edges the
// edge indices, *ends per edge -1 when it touches the vertex with its first
// end, else 1. Throws (line 69) when a record cannot be read.
TARVO_DB_API void SeamSideEdgesAtVtx(JsApplTopTable* tt, const JcTtEdgHndl& edge, int side, std::vector<int>* edges,
                                     std::vector<int>* ends);
