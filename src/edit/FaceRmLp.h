#pragma once
// Taking one loop out of a face: the loop goes with what it holds, the loops
// after it on its level stay, and a face left without an outer boundary
// goes.
#include "DbApi.h"
#include "table/TopTable.h"

// Outcomes of JkFaceRmLp.
enum : int {
  JK_RMLP_NONE = 0,  // nothing done
  JK_RMLP_LOOP = 1,  // the loop was removed
  JK_RMLP_FACE = 2,  // the face was removed (the loop was its only top-level loop)
};
// Removes the loop from the face {shell, face}. A DELETED shell or face: 0
// with outcome JK_RMLP_NONE. The face's only top-level loop: the face is
// deleted and its shell's emptiness check runs. Otherwise whatever names the
// loop (the face, or the loop JkLoopGetPrv finds) takes its lp_nxt and is
// marked, and the loop is deleted with what it holds. 1 when a record cannot
// be fetched or nothing in the face's tree names the loop.
TARVO_DB_API int JkFaceRmLp(JsApplTopTable* tt, int shell, int face, int loop, int* outcome);
