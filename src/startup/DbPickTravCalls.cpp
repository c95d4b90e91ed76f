// Start-up's fill of the view pick traversal's hooks: the view's pick depth
// from the document's private block, and the state a pass switches off and
// back (the curve auto-refinement, the pick counter, the wire attribute).
#include "startup/DbPickTravCalls.h"

#include "common/DbHookFill.h"
#include "display/CdDispAttr.h"
#include "drawtable/CdDispTol.h"
#include "om/OmGlobals.h"
#include "pick/CdPickTravCalls.h"
#include "pickget/CdPickGet.h"
#include "settings/YeDbVars.h"

namespace {

int gSavedRefine = 0;  // the refinement switch while a pass runs

int ViewPickDepth(int view) {
  if (view < 0 || view >= kJgCdVuMax || !JgOm || !JgOm->owner) return -1;
  return YeDbPriVars::get(JgOm).pickDepth[view];
}

void PassState(int begin) {
  if (begin) {
    gSavedRefine = JgCdAutoCrvRefine;
    JgCdAutoCrvRefine = 0;
    JgPickCounter = 0;
    JgActiveWireAt = DiWireAttr{};
  } else {
    JgCdAutoCrvRefine = gSavedRefine;
  }
}

}  // namespace

void DbPickTravCallsInit() {
  DbHookFill(JgCdPickTravCalls.viewPickDepth, ViewPickDepth);
  DbHookFill(JgCdPickTravCalls.passState, PassState);
}
