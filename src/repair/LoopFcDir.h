#pragma once
// The direction flag of the face a loop lies on, as the edge check reads it
// when it compares the orientation of the two faces at an edge.
#include "DbApi.h"
#include "table/TopTable.h"

// *dir: the face_dir of the loop's face (+1 or -1; worked out from the
// surface and stored when still 0, JkFaceGetDirFlg). 1 when the loop cannot
// be read; otherwise the status of JkFaceGetDirFlg.
TARVO_DB_API int LoopGetFcDir(JsApplTopTable* tt, int loop, int* dir);
