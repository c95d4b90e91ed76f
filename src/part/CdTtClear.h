#pragma once
// The topology table held for the current part: the library's shared table
// and the key of the body it holds, cleared when the part's history or
// texture maps change under it.
#include "DbApi.h"

// The holds on the shared table that CdTtCurrent gave and
// CdTtCurrentRelease has not ended yet (0 at load).
extern TARVO_DB_API int JgCdTtHeld;

// Frees the shared table JgTt (JgTt null, JgTtIdx -1, JgTtBin empty), so the
// next user builds it again. 0, also when there is none; the status of
// JkTopTabDel when the table cannot be freed whole: the table and its key
// are then kept. While the table is held (JgCdTtHeld above 0) it is not
// freed: logged, 1, table and key kept.
TARVO_DB_API int CdTtClear();
