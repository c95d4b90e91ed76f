#pragma once
// The smart-region cache: one association table of a drawing view, kept so
// that smart constraints on the view find again, by topological label, the
// element a view reference shows after the view was regenerated. One per
// library, used on the caller's thread; the current region's view is
// JgSmrtRegenBase (-1 none).
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsV3AssTbl;

// Drops the current table, clears the region and builds a new association
// table for the view (sort mode 2, collect flags 3, labels kept), current
// and owned. 1 when allocation or building fails: the new table released,
// no region.
TARVO_DB_API int CdSmrtRgnInit(JsObjHandle* view);
// Drops the current table (an owned one freed with its lists; an adopted one
// is the caller's and only forgotten); region -1, owned flag 1.
TARVO_DB_API int CdSmrtRgnClean();
// Makes the caller's table current, not owned, the region its view. 1 for a
// null table or one whose view is below 1: the current table stays as it
// was. Another table than the current one drops the current one first.
TARVO_DB_API int CdSmrtRgnSet(JsV3AssTbl* tbl);
// *element := the element carrying the label (-1 first): in the entry of the
// view reference when reference is above 0 (a shell reference without an
// entry searches entry 2), else the first found in entry order. No region:
// 1, nothing built; no table yet: one is built for the region; a table
// without entries: 0 with -1. 1 when not found or a step fails.
TARVO_DB_API int CdSmrtRgnSrch(const int* label, int reference, int* element);
// The current table (null none) and whether the cache owns it; for tests
// and the regeneration code.
TARVO_DB_API JsV3AssTbl* CdSmrtRgnTable(int* owned);
