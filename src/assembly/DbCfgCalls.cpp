// The adapters the configurations install between the part (and the object access
// layer) and the configurations: by index where the part asks by index, the
// configuration's own part state where it asks for the state field.
#include "assembly/DbCfgCalls.h"

#include "assembly/CdCfg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbHookFill.h"
#include "part/CdPartCfgSlots.h"
#include "part/CdPartSvcSlots.h"
#include "part/CdPartUpdSlots.h"

namespace {

// The state field of the configuration (-1 none); 1 for an index that is
// no configuration.
int StateInq(int cfg, int* state) {
  JsObjHandle h{cfg, nullptr, 0};
  JsCfgData d{};
  if (!state || CdCfgDataGet(&h, &d) != 0) return 1;
  const int s = CdCfgPartStateInq(&h);
  *state = s >= 1 && s != d.part ? s : -1;
  return 0;
}

int StateSet(int cfg, int state) {
  JsObjHandle h{cfg, nullptr, 0};
  return CdCfgPartStateSet(&h, state);
}

}  // namespace

void DbCfgCallsInit() {
  DbHookFill(JgDbCfgCalls.cfgPartStateIdInq, CdCfgPartStateIdInq);
  DbHookFill(JgCdPartCfgCalls.cfgCreate, CdCfgCreate);
  DbHookFill(JgCdPartSvcCalls.cfgPartStateInq, StateInq);
  DbHookFill(JgCdPartSvcCalls.cfgPartStateSet, StateSet);
  DbHookFill(JgCdPartUpdCalls.cfgCheck, CdCfgUpgradeCheck);
  DbHookFill(JgCdPartUpdCalls.cfgUpdate, CdCfgUpgradeStates);
}
