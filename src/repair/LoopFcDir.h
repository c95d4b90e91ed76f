#pragma once
// The direction flag of the face a loop lies on.
#include "DbApi.h"
#include "table/TopTable.h"

// *dir the direction flag of the loop's face (JkFaceGetDirFlg: its face_dir,
// worked out from the surface and stored while still 0). 1 when the loop
// cannot be read, else that query's status.
TARVO_DB_API int LoopGetFcDir(JsApplTopTable* tt, int loop, int* dir);
