#pragma once
// Two neighbouring untrimmed faces of one shell merged into one untrimmed
// face on the surface the geometry layer joins theirs into.
#include "DbApi.h"
#include "table/TopTable.h"

// Merges the untrimmed faces a and b ({shell, face}) that share edge (and,
// for the two halves of a closed surface, edge2; -1 none) into one face on
// the surface the geometry layer joins theirs into: both faces take the
// joined surface, their pre-edges straight parameter lines between their
// corners projected onto it, and the shared edge (the second one when the
// first turned out a seam of the closed surface) is deleted as internal.
// Faces of different shells, a face that is not untrimmed and surfaces
// that cannot be joined answer 0 with *merged 0 and the table untouched.
// 0 with *merged 1 on a merge; 1 on a failure (what was changed stays).
TARVO_DB_API int FcMrg2UtrSf(double tol, JsApplTopTable* tt, const JsXRef2* a, const JsXRef2* b, int edge, int edge2,
                             int* merged);
