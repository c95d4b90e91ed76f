// The calls the equations install between the object access layer and the
// equations.
#include "feature/DbEqCalls.h"

#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbHookFill.h"
#include "feature/CdEq.h"

void DbEqCallsInit() { DbHookFill(JgDbTargCalls.eqnsTravEq, CdEqnsTravEq); }
