#pragma once
// Application data of a table's records (the app slot of every record head:
// a tag, 0 for none, and a block): emptying the slots of one record kind and
// releasing the blocks of one tag. Table deletion does not release them.
#include "DbApi.h"
#include "table/TopTable.h"

// Status of JkTTAppDataDel for a tag whose blocks hold geometry the release
// of which is not built yet (3, 5, 7, 9, 10, 33, 39): nothing is released.
constexpr int JK_TT_APPDATA_NOT_BUILT = 2;

// Sets tag and block to 0 in every live record of the kind (0 shapes, 1
// shells, 3 faces of live shells, 4 loops, 5 pre-edges of live loops, 6
// edges, 7 vertices); nothing is freed. Other kinds do nothing.
TARVO_DB_API int JkTTAppDataInit(JsApplTopTable* tt, int kind);
// Releases the blocks of the tag from the records that carry it (tag 40:
// the application tolerances of vertices). Tags no record kind carries do
// nothing; the status of the last failing record fetch, else 0.
TARVO_DB_API int JkTTAppDataDel(JsApplTopTable* tt, int tag);
