#pragma once
// The label manager's start and stop.
#include "DbApi.h"

// Empties the label manager's lists and sets its current index to -1.
TARVO_DB_API void LblMgrInit();
// The same reset at shut-down.
TARVO_DB_API void LblMgrExit();

#ifdef TARVO_TEST_HOOKS
// Test read-back: the current index and the number of labels held.
TARVO_DB_API int LblMgrTestCurrent();
TARVO_DB_API int LblMgrTestCount();
#endif  // TARVO_TEST_HOOKS
