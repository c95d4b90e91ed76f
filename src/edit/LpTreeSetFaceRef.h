#pragma once
// The face reference of a loop subtree: the loop and every loop reached
// from it through lp_in and lp_nxt name one face.
#include "DbApi.h"
#include "table/TopTable.h"

// Sets face_indx to face on loop and every loop its lp_in and lp_nxt lead
// to, walked on an explicit stack; each loop changed is touched. The whole
// subtree is read first: a loop that cannot be read answers its status, one
// met twice 1 (TOPO_ERR_LOOP_TREE logged), both with nothing changed.
// 1 (logged) for a null table.
TARVO_DB_API int LpTreeSetFaceRef(JsApplTopTable* tt, int loop, JsXRef2 face);
