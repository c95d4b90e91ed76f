#pragma once
// Small loop and face queries of the shell operations that the checks and
// the healing share: the surface a loop lies on, a loop's depth in its
// face's loop tree, and a face's direction flag.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// A copy of the surface of the loop's face (*srf null first; the caller
// releases it with JkSrfFree). 1 when the loop cannot be read, else the
// status of the face's surface fetch.
TARVO_DB_API int LoopGetSrf(JsApplTopTable* tt, int loop, JsNurbSurf** srf);

// *level the loop's depth in its face's loop tree: 0 for the loops on the
// face's top level (from lp_indx along lp_nxt), 1 for the loops inside
// those, and so on; -1 first. 1 when the loop, its shell or its face cannot
// be read or is DELETED, when the search meets a loop that cannot be read or
// is DELETED, when the loop is not in the tree, and when the tree leads back
// to a loop it has already passed (a damaged, cyclic tree).
TARVO_DB_API int JkLoopGetLevel(JsApplTopTable* tt, int loop, int* level);

// *dir the face's face_dir; while it is 0 it is worked out from the sense of
// the face's surface (1 when its orientation word is set, else -1) and
// stored in the face. 3 when the table has no shell list; 1 when the shell,
// the face or its surface cannot be read.
TARVO_DB_API int JkFaceGetDirFlg(JsApplTopTable* tt, int face, int shell, int* dir);
