#pragma once
// The surface and the direction flag of the face a loop or face reference
// names: what the checks and the healing read before they compare a loop's
// curves with its face.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// A copy of the surface of the loop's face (*srf null first; the caller
// releases it with JkSrfFree). 1 when the loop cannot be read; otherwise the
// status of the surface fetch.
TARVO_DB_API int LoopGetSrf(JsApplTopTable* tt, int loop, JsNurbSurf** srf);

// Status of JkFaceGetDirFlg when the table has no shell list.
constexpr int JK_FACE_NO_SHELL_LIST = 3;
// The face's face_dir. A face whose flag is still 0 gets it from its
// surface's orientation word (1 when set, else -1); the flag is stored so
// that a second call reads no geometry, without touching the face (the
// value is derived again the same way, and the checks that ask change no
// record's state). 1 when the shell
// or face cannot be read, JK_FACE_NO_SHELL_LIST without a shell list; a
// failing surface fetch answers its status and leaves the flag and *dir.
TARVO_DB_API int JkFaceGetDirFlg(JsApplTopTable* tt, int face, int shell, int* dir);
