#pragma once
// The hooks the drawing tables and symbols call: operations not built yet
// or not yet reached directly, and the evaluators of the symbol kinds not
// built yet (src/README.md, Hooks).
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdSym;
struct JsCdTblFmt;
struct JsDimInfo;

// CdObj137DataGet (an old table attribute object, class 137, read into a
// format, its format-text and column-format-group indices handed back (0
// as -1) and cleared in it; 1 for another class; the sheets lie above):
// while null the sheet upgrade's fold of that object fails, logged
// kDbErrNoService, 1, the table unchanged.
struct JsCdTblCalls {
  int (*obj137DataGet)(int index, JsCdTblFmt* out, int* text1, int* colFmtGroup);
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
