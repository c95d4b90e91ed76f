// The open-profile check state of the active document: its reset at a
// sketch's activation, its removal, and the running switch.
#include "feature/CdPrfOpenVer.h"

#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "settings/YeDbVars.h"

int JgCdPrfOpenVerRunning = 0;

namespace {

// The active document's private block; the global document's for a
// document the document system does not hold.
YeDbPriVars& Block() { return YeDbPriVars::get(JgOm && JgOm->owner ? JgOm : nullptr); }

}  // namespace

int CdPrfOpenVerRebuild() {
  try {
    Block().prfOpenReset();
    return 0;
  } catch (...) {
    return DbErrLog(kDbErrNoMemory, "CdPrfOpenVerRebuild: the list of open ends");
  }
}

int CdPrfOpenVerRun() { return JgCdPrfOpenVerRunning != 0 ? 1 : 0; }

int CdPrfOpenVerDestroy() {
  try {
    Block().prfOpenDestroy();
  } catch (...) {
    DbErrCaught("CdPrfOpenVerDestroy");
  }
  return 0;
}
