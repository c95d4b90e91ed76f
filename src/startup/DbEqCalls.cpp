// The adapters start-up installs between the object access layer, the
// substitution of variable references and the equations and variables.
#include "startup/DbEqCalls.h"

#include "common/DbCallbacks.h"
#include "curve/CdVarSubst.h"
#include "feature/CdEq.h"
#include "feature/CdEqCfg.h"
#include "feature/CdVar.h"

namespace {

// The substitution switches the simple mode without its count.
void SimpleEval(int on) { CdVarSimpleEval(on); }

}  // namespace

void DbEqCallsInit() {
  JgDbCfgCalls.itemCreate = CdEqCfgItemCreate;
  JgDbCfgCalls.itemGet = CdEqCfgItemGet;
  JgDbCfgCalls.itemSet = CdEqCfgItemSet;
  JgDbTargCalls.eqnsTravEq = CdEqnsTravEq;
  JgCdVarSubstCalls.varGetStr = CdVarGetStr;
  JgCdVarSubstCalls.varSimpleEval = SimpleEval;
}
