#pragma once
// The loops of a face that border given edges.
#include "DbApi.h"
#include "table/TopTable.h"

// Answer of JkEdgGetFaceLp when no use of the edge lies in a loop of the face.
constexpr int JK_EDG_NO_FACE_LOOP = -1;
// *loop the first loop, along the edge's uses, whose face index (its
// position in its shell; the shell is not compared) is face; -1 before.
// JK_EDG_NO_FACE_LOOP when there is none, 1 when a record cannot be read.
TARVO_DB_API int JkEdgGetFaceLp(JsApplTopTable* tt, int edge, int face, int* loop);
// The distinct loops of the face {shell, face} that use the count edges, in
// a new array (JkMemFree; null with count 0 when there are none). An edge of
// another shell (by its first live use; when that cannot be told it is taken
// for one of this shell) is first replaced by the face's edge with the same
// curve, when there is one. A failing loop lookup answers its status.
TARVO_DB_API int JkEdgsGtFacLps(JsApplTopTable* tt, int shell, int face, int count, const int* edges, int* nLoops,
                                int** loops);
