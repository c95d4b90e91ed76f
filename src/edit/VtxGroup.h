#pragma once
// The group of edges at a vertex that hang together with a start edge: the
// edges met by walking round the vertex through the loops, one fan of faces
// (a vertex where several fans touch has several groups).
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// *group: a new plain list (kind 2) of the int32 indices of the edges of
// startEdge's group at vtx, in increasing order, startEdge among them. From
// each edge of the group every live pre-image is followed to its neighbour
// in the loop that meets the vertex (the previous pre-edge where the
// pre-image, in loop order, starts at the vertex, the next where it ends
// there, both for a closed edge); a pre-edge whose edge direction is not
// known yet has it worked out first. *group null on failure: 1 (logged) for
// a null argument, 1 when the vertex or an edge cannot be read or is DELETED,
// a pre-edge or a neighbour cannot be read, or a list cannot be made.
TARVO_DB_API int JkVtxGetGroup(JsApplTopTable* tt, int vtx, int startEdge, JsListObj** group);
