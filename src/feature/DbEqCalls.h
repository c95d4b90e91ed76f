#pragma once
// The calls of the object access layer into the equations (which lie above
// it), installed by FeatureHooksFill at start-up.
#include "DbApi.h"

// Fills the equation-set traversal of JgDbTargCalls.
TARVO_DB_API void DbEqCallsInit();
