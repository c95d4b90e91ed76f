// The standard pick record, the pick count and the view pick traversal.
#include "pick/CdPickRec.h"

#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "disp/DispGlobals.h"
#include "om/OmGlobals.h"

JsPickRec JgPickStd;
int JgPickIsActive = 0;
int JgParentOfPick = -1;
int JgChildOfTarg = 0;

namespace {
constexpr int kViewMax = 8;  // JgCdVuMax of the document blocks
}  // namespace

int CdPickInqCnt(int* count) {
  if (!count) return DbErrLog(kDbErrNullArg, "CdPickInqCnt");
  *count = JgPickStd.hitCount;
  return 0;
}

int CdPickTravVu(int view, int, void*) {
  // The pass itself (activating the target's path and sending the pick
  // message to the target object) comes with the target and path
  // activation; until then every call ends at these entry checks.
  if (view < 0 || view >= kViewMax) return 0;
  if (JgInLowLevelEscape || !JgCdDisplay) return 0;
  if (!JgOm || !JgOm->activeBin || !JgTargObj) return 0;
  return 0;
}
