#pragma once
// Where an edge of a face lies in the face's trimming: its pre-edge and loop,
// the loop's place among the face's loops and the pre-edge's place in its
// loop, as the face's trim boundary numbers them, with its neighbours.
#include "DbApi.h"
#include "table/TopTable.h"

// Statuses of XsfMapEdgToLp.
constexpr int JK_XSF_NO_PEDGE = 10;            // the edge has no pre-edge in the face
constexpr int JK_XSF_LOOP_NOT_IN_FACE = 1000;  // the pre-edge's loop is not in the face's loop tree

// Maps the edge to the face's pre-edge of it and its loop. trimLoop is the
// loop's index among the face's loops in the order of the face's trim
// boundary (the first loop 0, then depth first, each loop's next sibling
// before its inner loop); trimCrv the pre-edge's position in the loop's walk
// (from the first live pre-edge in list order along next, DELETED pre-edges
// before it passed over), with the walk's previous and next pre-edges
// (cyclically: the first one's previous is the last). Every output is -1
// first, found 0; loop and pedge are set once the face's pre-edge is found
// (also when its loop then is not in the tree); found 1 once the pre-edge is
// met in the walk (a walk that does not reach it leaves found 0 and the
// position outputs -1). Status 0,
// JK_XSF_NO_PEDGE, JK_XSF_LOOP_NOT_IN_FACE, 1 for a null argument (logged)
// or a list's status. Reads only.
TARVO_DB_API int XsfMapEdgToLp(JsApplTopTable* tt, const JsXRef2* face, int edge, int* found, int* loop, int* pedge,
                               int* trimLoop, int* trimCrv, int* prevPEdg, int* nextPEdg);
