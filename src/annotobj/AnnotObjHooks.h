#pragma once
// The hooks the annotation objects of this folder call: the dimension
// operations a table cell linked to a hole callout pushes its format
// through (src/README.md, Hooks).
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsDimAttr;

// Reading and writing a dimension's attribute record (CdDimGetAt,
// CdDimSetAt of the dimension objects, not built yet). While either is null
// the push fails with 1 and kDbErrNoService.
struct JsCdCellCalls {
  int (*dimGetAt)(JsObjHandle* dim, JsDimAttr* at);
  int (*dimSetAt)(JsObjHandle* dim, const JsDimAttr* at);
};
TARVO_DB_API extern JsCdCellCalls JgCdCellCalls;
