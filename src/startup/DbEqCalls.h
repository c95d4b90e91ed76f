#pragma once
// The calls of the object access layer and of the substitution of variable
// references into the equations and variables (which lie above both),
// installed by start-up.
#include "DbApi.h"

// Fills the configuration-item slots of JgDbCfgCalls, the equation-set
// traversal of JgDbTargCalls and the variable slots of JgCdVarSubstCalls.
TARVO_DB_API void DbEqCallsInit();
