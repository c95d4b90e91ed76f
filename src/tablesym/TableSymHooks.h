#pragma once
// The hooks the drawing tables and symbols call: the dimension operations
// of the cells that show dimensions and of the balloon update; the
// evaluators of the symbol kinds not built yet (src/README.md, Hooks).
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdSym;
struct JsDimInfo;

// CdDimGetFirstDat (the first datum of a dimension, -1 none) and
// CdDatUpdDim (a datum's display data brought up to date, a message of
// code 11; the dimension objects, not built yet): while the first is null
// a cell showing a dimension is measured by its text; while the second is
// null a datum whose display data are not built yet likewise.
// CdDimGet and CdDimUpdInfo (a dimension's information read, and written
// back with a new evaluation; the dimension objects, not built yet): while
// either is null the balloon update does nothing (logged kDbErrNoService).
struct JsCdTblCalls {
  int (*dimFirstDat)(int dim);
  int (*datUpdDim)(JsObjHandle* dat, JsObjMsg* msg);
  int (*dimGet)(int mode, JsObjHandle* dim, JsDimInfo* info);
  int (*dimUpdInfo)(JsObjHandle* dim, JsDimInfo* info);
};
TARVO_DB_API extern JsCdTblCalls JgCdTblCalls;

// The evaluators of the quadrant mark (kind 4), the weld bead (kind 5) and
// the end treatment (kind 6), not built yet: while one is null CdSymEval
// of its kind fails, logged kDbErrNoService, 1, and no element list is
// made.
struct JsCdSymCalls {
  int (*quadEval)(JsCdSym* sym);
  int (*beadEval)(JsCdSym* sym);
  int (*endTtEval)(JsCdSym* sym);
};
TARVO_DB_API extern JsCdSymCalls JgCdSymCalls;
