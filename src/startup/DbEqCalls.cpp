// The calls start-up installs between the object access layer and the
// equations.
#include "startup/DbEqCalls.h"

#include "common/DbCallbacks.h"
#include "feature/CdEq.h"
#include "feature/CdEqCfg.h"

void DbEqCallsInit() {
  JgDbCfgCalls.itemCreate = CdEqCfgItemCreate;
  JgDbCfgCalls.itemGet = CdEqCfgItemGet;
  JgDbCfgCalls.itemSet = CdEqCfgItemSet;
  JgDbTargCalls.eqnsTravEq = CdEqnsTravEq;
}
