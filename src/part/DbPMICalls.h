#pragma once
// The part's fill of the manufacturing-information hooks whose services lie
// above the object classes (the target part's manager), called by
// PartHooksFill. Internal to the library.
#include "DbApi.h"

// Fills JgCdPMICalls.targMgr; called from DbInitCb.
TARVO_DB_API void DbPMICallsInit();
