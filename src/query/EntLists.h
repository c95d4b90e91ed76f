#pragma once
// The entities of a loop or a shell as lists.
#include "DbApi.h"
#include "table/TopTable.h"

// The loop's vertices into a keyed list of int32 (each under its own index;
// made when *list is null, entries already there stay). 1 when the list is
// not keyed or a pre-edge has no edge.
TARVO_DB_API int JkLoopGetVtx(JsApplTopTable* tt, int loop, JsListObj** list);

// Modes of JkShlGetEdges.
enum : int {
  JK_SHL_EDGES_ALL = 0,   // every edge once
  JK_SHL_EDGES_OPEN = 1,  // edges with fewer than two pre-images (none for a closed shell)
  JK_SHL_EDGES_BY_FACE = 2,  // every edge once, listed with its lowest-indexed face
};
// Appends the shell's edges to *list (a plain list of int32, made when null).
// 1 when the shell cannot be fetched or is DELETED, or a step fails.
TARVO_DB_API int JkShlGetEdges(JsApplTopTable* tt, int shell, int mode, JsListObj** list);
