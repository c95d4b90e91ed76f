// The calls the equations install between the object access layer and the
// equations.
#include "feature/DbEqCalls.h"

#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbHookFill.h"
#include "feature/CdEq.h"
#include "feature/CdEqCfg.h"

void DbEqCallsInit() {
  DbHookFill(JgDbCfgCalls.itemCreate, CdEqCfgItemCreate);
  DbHookFill(JgDbCfgCalls.itemGet, CdEqCfgItemGet);
  DbHookFill(JgDbCfgCalls.itemSet, CdEqCfgItemSet);
  DbHookFill(JgDbTargCalls.eqnsTravEq, CdEqnsTravEq);
}
