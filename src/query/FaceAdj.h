#pragma once
// The faces of a shell reachable from one face across the edges their loops
// share.
#include "DbApi.h"
#include "table/TopTable.h"

// Marks in visited (one int32 flag per face of the shell, kept by the caller)
// every face reached from face {shell, face} through shared edges; each face
// newly reached is written to faces (may be null) at *count, which is raised
// by one. The start face is marked but neither written nor counted (its
// neighbours do not reach it again). From
// feature version 2300 every edge and pre-image is followed and a DELETED
// face, a face without loops, a loop without a live pre-edge or a
// neighbour in another shell fails the walk; below 2300 the walk follows
// only standard and seam edges used at least twice, skips DELETED loops and
// faces, and counts only when faces is given. 0, or 1 on any failure (what
// was written stays).
TARVO_DB_API int JkFaceVstAdjFcs(JsApplTopTable* tt, int shell, int face, int* visited, int* count, int* faces);
