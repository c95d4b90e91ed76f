#pragma once
// Start-up and shut-down of the library and its message bases.
#include "DbApi.h"
#include "common/DbMsg.h"  // the message bases, which callers of start-up read

// Starts the library: its message files, then the modules in their fixed
// order. reinit 0 is a first start (the configuration is read); any other
// value is a repeated start. reserved is passed on and ignored. 0 on
// success; 1 at the first failing step, with no later step started (a step
// that throws is logged as the library's internal error).
TARVO_DB_API int JkDbInit(int reinit, int reserved);
// Stops the label manager, empties the unit table, drops the global
// document's blocks, undoes what start-up installed (every hook it filled
// goes back to what it held before, the evaluator's variable callbacks and
// the handlers of every class are removed: a host registers its own classes
// again after the next start) and stops the modules; 1 when a module's
// shut-down fails (the later ones are not run), else 0.
TARVO_DB_API int JkDbExit();
