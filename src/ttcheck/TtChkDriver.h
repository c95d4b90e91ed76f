#pragma once
// The full check of a topology table and its printers. The check changes
// nothing in the table: it reports every finding as a check error record to
// the installed callback (the store PuErrors through JkTopTabCkLogErr when
// none is installed).
#include <iosfwd>

#include "DbApi.h"
#include "table/TopTable.h"

// Runs, reporting progress through JgChkWorkingCb and stopping at an escape
// (status 0): the fatal-error check in report mode (heal 0, level 1), the
// database index and geometry list checks, the checks of vertices, edges,
// loops and of shells with their faces, the shape check. A step's non-zero
// status ends the check with it. Installs JkTopTabCkLogErr for the call when
// no callback is installed. A null
// table, or one without shapes, answers 0 at once.
TARVO_DB_API int JkTopTabChk(JsApplTopTable* tt);
// A check printed (PuErrPrint) to the standard output, to a stream, or to a
// stream with JgCheckLevel set to level for the call; the store is cleared
// before and after. The check's status when it is not 0 (nothing printed).
TARVO_DB_API int JkTopTabCkPrint(JsApplTopTable* tt);
TARVO_DB_API int JkTopTabCkDebug(JsApplTopTable* tt, std::ostream* out);
TARVO_DB_API int JkTopTabCkLevels(JsApplTopTable* tt, std::ostream* out, int level);
