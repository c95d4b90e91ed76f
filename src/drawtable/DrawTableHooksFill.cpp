// The drawing tables' fill of the curves' and sketches' hook: trace geometry
// and the display tolerances.
#include "drawtable/DrawTableHooksFill.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdObjMsg.h"
#include "access/CdTargName.h"
#include "access/TargetBinScope.h"
#include "access/UndoOffScope.h"
#include "base/ApBase.h"
#include "common/DbHookFill.h"
#include "common/DbLocks.h"
#include "curve/CurveHooks.h"
#include "drawtable/CdDispTol.h"
#include "drawtable/CdTrcGeom.h"

using namespace Halvern::Tarvo::Db;

void DrawTableHooksFill() {
  DbHookFill(JgDbDrawTableCalls, JsDbDrawTableCalls{CdGrpHasGeom, CdTrcGetVldEdgs, CdTrcEdgCrvMk, CdTrcVtxIsectPnt,
                                                    CdTolCrvDsp, CdDispSizeExceeds});
}
