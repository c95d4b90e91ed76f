#pragma once
// Moving one face from its shell into another shell of the same table.
#include "DbApi.h"
#include "table/TopTable.h"

// Appends the face {shell, face} to the destination shell's face list
// (*newFace its position there; -1 first), its shell_indx the destination,
// marked modified; every loop of its loop tree then names the new place
// (and is marked modified; the walk ends at a DELETED loop). The old slot
// stays as a DELETED record without database index, surface, loops, blend
// method, label, attributes or application data: those travel with the
// moved face. The face cross-reference table follows the move. A DELETED
// face gives 0 with *newFace -1 and nothing moved. 1 (logged) for a null
// table, reference or output; 1 when a shell, the face or a loop of its
// tree cannot be read (nothing moved), or when the face cannot be appended;
// the status of the cross-reference move.
TARVO_DB_API int JkFaceMoveShell(JsApplTopTable* tt, const JsXRef2* face, int dest, int* newFace);
// Every loop of the tree from loop (following lp_nxt and lp_in) names the
// face {shell, face} and is marked modified; a DELETED loop ends its branch
// and is left as it was; a loop met twice (a cyclic tree) is set once. 0,
// or 1 for a null table or a loop that cannot be read (the loops reached
// before it keep their new face).
TARVO_DB_API int LpTreeSetFace(JsApplTopTable* tt, int shell, int face, int loop);
