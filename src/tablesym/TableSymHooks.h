#pragma once
// The hooks the drawing tables call: the row and column sizes of an
// expanded table, computed from its cells' texts (src/README.md, Hooks).
#include "DbApi.h"

struct JsCdTbl;

// CdTblRCSize (the row heights and column widths of an expanded table, with
// its totals; not built yet). While null a caller that needs sizes fails:
// logged kDbErrNoService, 1 (a size reader answers 0.0 or its cache).
struct JsCdTblCalls {
  int (*rcSize)(JsCdTbl* tbl);
};
TARVO_DB_API extern JsCdTblCalls JgCdTblCalls;
