#pragma once
// The hooks the drawing tables and symbols call: the evaluators of the
// symbol kinds not built yet (src/README.md, Hooks).
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdSym;
struct JsDimInfo;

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
