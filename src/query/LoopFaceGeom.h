#pragma once
// The surface and the direction flag of the face a loop or face reference
// names: what the checks and the healing read before they compare a loop's
// curves with its face.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// A copy of the surface of the loop's face (*srf null first; the caller
// releases it with JkSrfFree). 1 when the loop cannot be read, else the
// status of the face's surface fetch.
TARVO_DB_API int LoopGetSrf(JsApplTopTable* tt, int loop, JsNurbSurf** srf);

// Status of JkFaceGetDirFlg when the table has no shell list.
constexpr int JK_FACE_NO_SHELL_LIST = 3;
// *dir the face's face_dir; while it is 0 it is worked out from the sense of
// the face's surface (1 when its orientation word is set, else -1) and
// stored in the face, whose state stays as it is. 1 when the shell, the face
// or its surface cannot be read; JK_FACE_NO_SHELL_LIST without a shell list.
TARVO_DB_API int JkFaceGetDirFlg(JsApplTopTable* tt, int face, int shell, int* dir);
