#pragma once
// The faces of a shell reachable from one face across the edges their loops
// share, the direct neighbours of one face, and the attempt record of the
// face extension.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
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

// The faces {shell, face} shares an edge with, in ascending index order, in
// a new plain list of int32 (*out, the caller deletes it), and in *open
// (may be null) the number of its edges used once (a degenerate one is not
// counted from feature version 1710). The shell of a neighbour is not
// compared. 1 on any failure, *out null.
TARVO_DB_API int JkFaceGetAdj(JsApplTopTable* tt, const JsXRef2* face, JsListObj** out, int* open);

// The attempts of the face extension, stepped by its iterator.
struct JsFcExtItr {
  int32_t step;          // the current attempt
  int32_t total;         // the number of attempts
  int32_t firstSteps;    // the leading attempts, run with and without the flag
  int32_t boundaryOnly;  // the flag handed to the face extension
  int32_t skipFirst;
  int32_t stopAtLast;
  int32_t loosenEarly;
};
static_assert(sizeof(JsFcExtItr) == 28, "the face extension attempt record is seven int32");

// Zeroes the record (null: nothing) and sets the number of attempts; from
// feature version 1400 also the flag 1 and half the attempts (truncated) as
// leading ones.
TARVO_DB_API void JkFcExtItrInit(JsFcExtItr* itr, int total);
