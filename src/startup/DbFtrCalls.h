#pragma once
// The calls of the object access layer, the object filters and the
// topology kernel into the features and holes (which lie above them),
// installed by start-up.
#include "DbApi.h"

// Fills the feature slots of JgDbObjCalls, the template hook JkDbFtrInqTpl
// the hole test of JgDbHoleCalls and the persist's unlink of JgDbInpCalls.
TARVO_DB_API void DbFtrCallsInit();
