#pragma once
// The hooks the drawing tables and symbols call: the dimension operations
// of the cells that show dimensions and of the balloon update; the
// evaluators of the symbol kinds not built yet (src/README.md, Hooks).
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdSym;
struct JsCdTbl;
struct JsDimInfo;

// CdTblCopCrt (an evaluated table's display object made, its index in
// *cop; the table display stream, not built yet): while null the echo
// display of a table fails, logged kDbErrNoService, 1, before the table is
// read.
// CdDatUpdDim (a datum's display data brought up to date, a message of
// code 11; the dimension objects, not built yet): while null a cell
// showing a dimension whose display data are not built yet is measured by
// its text.
struct JsCdTblCalls {
  int (*copCrt)(JsCdTbl* tbl, int* cop);
  int (*datUpdDim)(JsObjHandle* dat, JsObjMsg* msg);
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
