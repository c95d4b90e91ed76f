#pragma once
// Moving the boxes of a shell tree by a vector, for a shell tree that was
// only translated: the geometry is not read, every box moves as it is.
#include "DbApi.h"
#include "table/TopTable.h"

// Moves the box of shell, of each face of it that is not DELETED (the face
// marked MODIFIED when it was UN_MODIFIED), and likewise every shell nested
// in it and every shell after it along its chain, with theirs; a moved
// UN_MODIFIED shell becomes MODIFIED. The walk holds its own stack (deep or
// long trees cannot exhaust the call stack) and refuses a tree that reaches
// more shells than the table holds. 0, or 1 when a record cannot be fetched
// or the tree is cyclic; boxes moved before a failure stay moved.
TARVO_DB_API int JkShlTreeXlate(JsApplTopTable* tt, int shell, const double vec[3]);
