// The part's fill of the manufacturing-information hook whose service lies
// above the object classes: the target's manager for the manager's
// operations.
#include "part/DbPMICalls.h"

#include "access/CdTarg.h"
#include "common/DbHookFill.h"
#include "curvelist/CdPMIMgr.h"
#include "curvelist/CdPMISlots.h"
#include "part/CdPartAcc.h"

namespace {

// The manager of the target part; none (-1, status 0) for no target or a
// target that is no part.
int TargMgr(int* index) {
  if (!index) return 1;
  *index = -1;
  if (!CdTargIsPart()) return 0;
  JsObjHandle part{CdTargIdx(), nullptr, 0};
  const int mgr = CdPartGetPMIMgr(&part);
  *index = mgr >= 1 ? mgr : -1;
  return 0;
}

}  // namespace

void DbPMICallsInit() { DbHookFill(JgCdPMICalls.targMgr, TargMgr); }
