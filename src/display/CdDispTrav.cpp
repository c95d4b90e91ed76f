// The view display traversal.
#include "display/CdDispTrav.h"

#include "base/ApBase.h"
#include "core/JkEsc.h"
#include "core/JkTime.h"
#include "display/CdVport.h"

int JgRedrawAttempted = 0;
int JgCdRedraw = 0;
int JgCdLogDispOp = 0;
int JgDispUpdOff = 0;
int Jg3DRotationCenterDisp = 0;
int JgEscapeErrorTime = 0;

namespace {
// A repaint asked for while the core is inside a low-level escape means the
// host's event handling went wrong: tell the host, at most once per 5 time
// units, unless its variable 9 says not to.
void ReportEventFault() {
  const int* quiet = static_cast<const int*>(ApBaseGetVariable(ApBase(), 9));
  if (!quiet || *quiet != 0) return;
  const int now = JkTime();
  if (now - JgEscapeErrorTime <= 5) return;
  if (ApBaseFunc f35 = ApBaseGetFunction(ApBase(35))) ApBaseCast<int()>(f35)();
  if (ApBaseFunc f113 = ApBaseGetFunction(ApBase(113))) {
    ApBaseCast<int(const char*, int)>(f113)("URGENT: Report event management problem in CdDispTravVu!", 1);
  }
  JgEscapeErrorTime = now;
}
}  // namespace

int CdDispTravVu() {
  if (JgInLowLevelEscape) {
    ReportEventFault();
    return 0;
  }
  return CdVportRedraw(1);
}
