// The configurations' fill of the object access layer's configuration
// inquiry.
#include "assembly/DbCfgCalls.h"

#include "assembly/CdCfg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbHookFill.h"

void DbCfgCallsInit() { DbHookFill(JgDbCfgCalls.cfgPartStateIdInq, CdCfgPartStateIdInq); }
