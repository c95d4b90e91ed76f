#pragma once
// The hooks the drawing tables call: the row and column sizes of an
// expanded table, computed from its cells' texts (src/README.md, Hooks).
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdTbl;
struct JsDimInfo;

// CdTblRCSize (the row heights and column widths of an expanded table, with
// its totals; not built yet): while null a caller that needs sizes fails,
// logged kDbErrNoService, 1 (a size reader answers 0.0 or its cache).
// CdDimGet and CdDimUpdInfo (a dimension's information read, and written
// back with a new evaluation; the dimension objects, not built yet): while
// either is null the balloon update does nothing (logged kDbErrNoService).
struct JsCdTblCalls {
  int (*rcSize)(JsCdTbl* tbl);
  int (*dimGet)(int mode, JsObjHandle* dim, JsDimInfo* info);
  int (*dimUpdInfo)(JsObjHandle* dim, JsDimInfo* info);
};
TARVO_DB_API extern JsCdTblCalls JgCdTblCalls;
