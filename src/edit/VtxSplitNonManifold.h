#pragma once
// Splitting a non-manifold vertex: a vertex where several separate fans of
// faces meet gets one vertex per fan, all at the same point.
#include <utility>
#include <vector>

#include "DbApi.h"
#include "table/TopTable.h"

// An edge end at a vertex: {edge, end 0 or 1 of its vertices}.
using JsEdgEnd = std::pair<int, int>;

// Gives each fan of edge ends round the vertex after the first a new vertex
// at the same point in the same shape (JkVtxMkUnique); the fan's edges name
// it at their ends and it lists them; the vertex keeps the first fan's edges
// (touched, its cached tolerance cleared). A fan is what is met turning from
// face to face across edges of exactly two pre-images; one edge end of a
// wire edge (no pre-image) is a fan of its own. Nothing is done (0) when an
// edge at the vertex is degenerate or has more than two pre-images, or there
// are fewer than two fans. 1 (logged) for a null table or a vertex or record
// on the way that cannot be read; 1 with Topo alert 933 when a walk round the
// vertex does not end within twice the number of its edges. The fans are all
// found before anything changes; a failure while vertices are made leaves the
// fans done so far on their new vertices.
TARVO_DB_API int JkVtxSplitNonManifold(JsApplTopTable* tt, int vtx);
// The fans of the vertex, in the order of its edge list and ends 0 then 1,
// each edge end in one fan. Status as JkVtxSplitNonManifold's.
TARVO_DB_API int VtxEdgeEndGroups(JsApplTopTable* tt, int vtx, std::vector<std::vector<JsEdgEnd>>* fans);
