#pragma once
// The calls of the part and of the object access layer into the
// configurations (which lie above both), installed by AssemblyHooksFill at
// start-up.
#include "DbApi.h"

// Fills the configuration slots of JgDbCfgCalls, JgCdPartCfgCalls,
// JgCdPartSvcCalls and JgCdPartUpdCalls with the configurations'
// operations.
TARVO_DB_API void DbCfgCallsInit();
