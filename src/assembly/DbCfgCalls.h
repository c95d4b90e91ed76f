#pragma once
// The call of the object access layer into the configurations (which lie
// above it), installed by AssemblyHooksFill at start-up.
#include "DbApi.h"

// Fills JgDbCfgCalls.cfgPartStateIdInq with the configurations' operation.
TARVO_DB_API void DbCfgCallsInit();
