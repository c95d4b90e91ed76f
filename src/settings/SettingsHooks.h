#pragma once
// The hooks the settings call upward: the display traversal the public
// blocks register and the label print of the dump lines (src/README.md,
// Hooks).
#include "common/DbHookTypes.h"

// What the dump lines print of the label code: a label's readable print
// (label, out JkMemAlloc text the caller frees -> status). Null until the
// labels are built; a dump line then leaves the label print out, and the
// missing service is logged.
struct JsDbPrtCalls {
  int (*lblPrintNice)(const int* label, char** text);
};
TARVO_DB_API extern JsDbPrtCalls JgDbPrtCalls;

// The display traversal that the public block of the application and of
// every document registers with the display library (its slot 0). The
// traversal lives above the blocks in the folder order, so start-up sets
// this before it makes the global document's blocks; null before, and a
// block then registers only the pick callbacks.
extern int (*DbDispTravHook)();
