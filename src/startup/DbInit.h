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
// document's blocks and stops the font, dimension, NURBS, topology and
// geometry modules and the constraint system; 1 when one of them fails (the
// later ones are not run), else 0. The class registrations, the hooks
// start-up filled, the variable-value callbacks, the tessellation module and
// the loaded message files stay, so a class's handlers are still found after
// it and a later JkDbInit (a repeated start) works.
TARVO_DB_API int JkDbExit();
