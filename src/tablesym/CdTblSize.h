#pragma once
// Row heights and column widths of a drawing table: the computation over
// an expanded table (CdTblRCSize, reached through JgCdTblCalls until it is
// built here) and the update of a stored table's sizes.
#include "DbApi.h"
#include "om/OmTypes.h"
#include "tablesym/CdTable.h"

// The sizes of an expanded table computed and stored in it, with its
// totals. 1 (logged kDbErrNoService) while the computation is not
// installed.
TARVO_DB_API int CdTblRCSize(JsCdTbl* tbl);
// For a table (class 144) that stores a row-height or column-width list:
// the table expanded (CdTableGet mode 2), its sizes computed and both
// lists stored back (CdTableRCSizeSet 1 and 2); the expanded table freed on
// every path. 0 without doing anything for another class or a table with
// neither list; 1 when a step fails (a list stored before it stays).
TARVO_DB_API int CdTblRCSizeUpdate(JsObjHandle* h);
