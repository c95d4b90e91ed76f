#pragma once
// Finishing steps of a table after its faces were assembled or sewn: the
// coincident open edges merged, the shells they join merged and re-nested so
// that a shell inside another becomes its inner shell; and the closed flags
// of a shape's shells recorded.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Merges the coincident open edges among edges (int32 edge indices; null
// for every edge of the table) within the point tolerance, merges the shells
// the merged edges join and nests each resulting top-level shell with the
// other top-level shells of its shape. 0 when nothing coincides; otherwise
// the first failing status (merges and moves already made stay).
TARVO_DB_API int TTabCoinEdgMrge(JsListObj* edges, JsApplTopTable* tt);
// Sets open_flag (0 closed, 1 open) on every shell of the shape's tree.
TARVO_DB_API int JkShpMarkClsd(JsApplTopTable* tt, int shape);
// Sets open_flag on shell, on the shells after it along shl_nxt and on every
// shell nested below any of them. The walk keeps its own stack and refuses a
// tree that reaches a shell twice (1, logged); a shell that cannot be read or
// tested ends it with that status.
TARVO_DB_API int JkShlTreeMarkClsd(JsApplTopTable* tt, int shell);
