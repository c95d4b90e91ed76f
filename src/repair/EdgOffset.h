#pragma once
// An open edge moved across its face: its one pre-edge's uv curve offset on
// the face's surface and the edge's curve rebuilt from it.
#include "DbApi.h"
#include "table/TopTable.h"

// Offsets the edge by dist across the face of its one pre-image, to the
// left of the pre-edge's run in its loop seen against the surface's natural
// normal for a positive dist (the side does not depend on which way the
// edge runs): the pre-edge gets the offset uv curve (JgTolPoint / 10) and
// the edge the 3D curve built from it (JgTolPoint); the pre-edge then runs
// with the edge (edge_dir 1) and keeps its direction in the loop. A seam or
// degenerate edge is left alone (0). 1 (logged) for a null table, an edge
// without exactly one pre-image, or when a record or geometry cannot be read
// or the offset fails: nothing is changed, as both curves are made before
// either is stored; a failing store answers its status with what was
// stored before it.
TARVO_DB_API int JkEdgOffset(JsApplTopTable* tt, int edge, double dist);
