#pragma once
// Loop queries of the healing: the direction flag of a loop's face and
// whether a loop's next sibling and first inner loop lie on its own side.
#include "DbApi.h"
#include "table/TopTable.h"

// *dir the direction flag of the loop's face (JkFaceGetDirFlg). 1 when the
// loop cannot be read, else that query's status.
TARVO_DB_API int LoopGetFcDir(JsApplTopTable* tt, int loop, int* dir);

// *result 1 when the loop's lp_nxt does not lie inside the region the loop
// bounds taken with its own orientation (JkLpInLpChk, mode 0), else 2 when
// its lp_in does not, else 0. The status of the loop read or of a failing
// classification.
TARVO_DB_API int LoopChkInNxt(JsApplTopTable* tt, int loop, double tol, int* result);
