// The switch of drawing-sheet style updates.
#include "sheet/CdSheetStyle.h"

#include "common/DbMsg.h"

int JgCdSheetStyleUpd = 1;

int CdSheetStyleUpdate(int on) {
  if (on != 0 && on != 1) return DbErrLog(kDbErrBadArg, "CdSheetStyleUpdate");
  JgCdSheetStyleUpd = on;
  return 0;
}
