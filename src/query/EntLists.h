#pragma once
// The entities of a loop, a face or a shell as lists.
#include "DbApi.h"
#include "table/TopTable.h"

// The loop's vertices into a keyed list of int32 (each under its own index;
// made when *list is null, entries already there stay). 1 when the list is
// not keyed or a pre-edge has no edge.
TARVO_DB_API int JkLoopGetVtx(JsApplTopTable* tt, int loop, JsListObj** list);

// Modes of JkShlGetEdges.
enum : int {
  JK_SHL_EDGES_ALL = 0,      // every edge once
  JK_SHL_EDGES_OPEN = 1,     // edges with fewer than two pre-images (none for a closed shell)
  JK_SHL_EDGES_BY_FACE = 2,  // every edge once, listed with its lowest-indexed face
};
// Appends the shell's edges to *list (a plain list of int32, made when null).
// 1 when the shell cannot be fetched or is DELETED, or a step fails.
TARVO_DB_API int JkShlGetEdges(JsApplTopTable* tt, int shell, int mode, JsListObj** list);

// Selection modes of JkFaceGetLps.
enum : int {
  JK_FACE_LPS_INNER = 0,  // every loop below the top level (holes and what they hold)
  JK_FACE_LPS_OUTER = 1,  // the top-level loops, in lp_nxt order
  JK_FACE_LPS_ALL = 2,    // every loop, a level before the levels nested in it
};
// The live loops of the face {shell, face} chosen by mode, in a new array the
// caller frees with JkMemFree (null with count 0 when there are none). A
// DELETED loop is left out with the loops after it on its level and what it
// holds. A DELETED shell or face: 0 with nothing. 1 when the shell or face
// cannot be fetched, a loop cannot be read or the tree reaches a loop twice.
TARVO_DB_API int JkFaceGetLps(JsApplTopTable* tt, int shell, int face, int mode, int** loops, int* count);
// Appends every loop of the face (JK_FACE_LPS_ALL order) to *list (a plain
// list of int32, made when null); the statuses of JkFaceGetLps.
TARVO_DB_API int FaceGetLoops(JsApplTopTable* tt, int shell, int face, JsListObj** list);
// The vertices of the face {shell, face}, each once in ascending index, into
// *list as a plain list of int32: a given list is emptied first, a null one
// made. 1 (logged for null arguments) on any failure, *list as it stands.
TARVO_DB_API int JkFaceGetVtxs(JsApplTopTable* tt, int face, int shell, JsListObj** list);
