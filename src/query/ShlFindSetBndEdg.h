#pragma once
// The search for an edge between a set of faces of a shell and the rest of
// it: from one face of the set across shared standard edges, expanding the
// set's faces met on the way, until a face outside the set is reached.
#include <cstdint>

#include "DbApi.h"
#include "table/TopTable.h"

// state holds one entry per face position of the shell: 0 outside the set,
// 1 in the set and not yet expanded, 2 expanded. From face, each live
// pre-edge of its loop tree (loop, its pre-edges, then its inner loops,
// then its next loop) on a standard edge used at least twice names, by the
// first of the edge's first two references lying in another loop, a
// neighbour face of the same shell: state 2 is skipped, state 1 becomes 2
// and is searched the same way first (an explicit stack, no recursion), any
// other state ends the search: *inFace the face whose loop was walked,
// *outFace the neighbour, refs[0] and refs[1] copies of the edge's
// references of this loop and of the neighbour. *inFace := face first; the
// caller sets *outFace to -1 (it stays so when nothing is found). 1 when a
// face searched has no loop; 1 (logged) for null arguments or a face or
// state entry outside the shell; the status of a record that cannot be read.
TARVO_DB_API int ShlFindSetBndEdg(JsApplTopTable* tt, int shell, int face, int32_t* state, int* inFace, int* outFace,
                                  JsXRef2 refs[2]);
// The same search under the name sewing calls it by, with the two pre-edge
// references in outs of their own: *otherFace := -1 first (it stays so when
// no such edge is found); peFirst and peOther may be null.
TARVO_DB_API int ShlFindMarkEdg(JsApplTopTable* tt, int shell, int face, int32_t* marks, int* firstFace, int* otherFace,
                                JsXRef2* peFirst, JsXRef2* peOther);
