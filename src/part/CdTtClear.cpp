// Clearing the shared topology table of the current part.
#include "part/CdTtClear.h"

#include "common/DbMsg.h"
#include "common/DbTtShared.h"
#include "core/JkMem.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"

// Counts the open holds on the shared table; above 0 it keeps CdTtClear from freeing a table still
// in use.
int JgCdTtHeld = 0;

int CdTtClear() {
  try {
    if (JgTt && JgCdTtHeld > 0) return DbErrLog(kDbErrBadArg, "CdTtClear: the table is held");
    if (JgTt) {
      if (int st = JkTopTabDel(JgTt)) return st;
      JkMemFree(&JgTt);
    }
    // Reached without a table too, so no old key stays behind.
    JgTtIdx = -1;
    JgTtBin[0] = '\0';
    return 0;
  } catch (...) {
    return DbErrCaught("CdTtClear");
  }
}
