#pragma once
// Filling the holes bounded by closed rings of edges with blend faces: the
// ring search over a set of edges, the hand-over of each ring to the
// loop blend with the sewing of what it makes, and the direct
// closing of a three-edge hole one of whose edges lies on a neighbour.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Error out of JkEdgsBlendFcs when no edge was collected or the ring search
// of the last edge examined found no ring.
constexpr int JK_BLEND_NO_RING = 68;

// Fills every closed ring found among the edges (a plain list of int32):
// deleted and degenerate edges are left out, and with openOnly every edge of
// more than one use; ring ends are paired within JgTolPoint. Each ring goes to
// the loop blend JkLpBlendFcs with the options unchanged; with openOnly a
// filled ring's shell is sewn and, from feature version 2200, deleted. From
// version 1910 up to 2109 a three-edge ring is first offered to
// JkEdg3HoleCoincFix. A failing ring does not stop the others. Returns the
// last status; *err gets the last failing status, or JK_BLEND_NO_RING (rings
// filled before stay filled).
TARVO_DB_API int JkEdgsBlendFcs(void* host, int openOnly, JsApplTopTable* tt, JsListObj* edges, int opt1, int opt2,
                                int opt3, double tol, int opt4, int opt5, int* err);

// For a ring of exactly three edges of which exactly one lies on an adjacent
// edge (CkCoincAdjEdg with tol): that edge's single use is unlinked from its
// loop and deleted, the edge deleted, and the two others are handed to the
// open-edge face builder EdgOpnAddShlFc, whose status, count and face are
// the result. Any other ring, or an edge on its neighbour that more than one
// pre-edge uses (other faces would be left on a deleted edge): 1, nothing
// changed.
TARVO_DB_API int JkEdg3HoleCoincFix(JsApplTopTable* tt, JsListObj* ring, int option, double tol, int* count,
                                    JsXRef2* face);
