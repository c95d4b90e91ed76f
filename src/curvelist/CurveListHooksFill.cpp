// The pick lists' fills: the target's hook (a pick list's redisplay as a
// traversal callback) and the display's manufacturing-information mapping.
#include "curvelist/CurveListHooksFill.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "access/AccessHooks.h"
#include "access/ActiveSlotScope.h"
#include "access/CdObjBackup.h"
#include "access/CdObjClass.h"
#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/CdTargMsg.h"
#include "access/CdTargName.h"
#include "access/CdTargPred.h"
#include "access/CdTargSet.h"
#include "access/CdVersion.h"
#include "access/TargetBinScope.h"
#include "access/UndoOffScope.h"
#include "annot/CdDim.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "common/DbHookFill.h"
#include "common/DbLocks.h"
#include "curvelist/CdPMIEnt.h"
#include "display/DisplayHooks.h"
#include "curve/CdGeom.h"
#include "curve/CdLine3.h"
#include "curve/CdNcurv.h"
#include "curve/CdPnt3.h"
#include "curve/CdPntList.h"
#include "curve/CdPoint2.h"
#include "curve/CurveHooks.h"
#include "curvelist/CdPlist.h"
#include "display/CdDraw.h"
#include "display/CdVuDispObj.h"
#include "entity/CdAttribute.h"
#include "entity/CdPoint3.h"
#include "entity/EntityHooks.h"
#include "feature/CdLblEval.h"
#include "feature/CdLblPrint.h"
#include "input/JkInpEnt.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "pick/PickHooks.h"
#include "sketch/CdCns2Icon.h"
#include "sketch/CdCnsDraw.h"
#include "sketch/CdProf.h"
#include "sketch/CdProf3Name.h"
#include "sketch/CdProf3Trav.h"
#include "sketch/CdProfName.h"
#include "sketch/CdProfTrav.h"

using namespace Halvern::Tarvo::Db;

namespace {

// The pick list's redisplay as a traversal callback: its status is left to
// the list (0, so the traversal goes on to the next list).
int PlistRedispCb(JsObjHandle* h, JsObjMsg*) {
  CdPlistRedisp(h);
  return 0;
}

}  // namespace

void CurveListHooksFill() {
  DbHookFill(JgDbTargCalls.plistRedisp, PlistRedispCb);
  DbHookFill(JgCdPickListCalls.mapPMIEnt, CdObjMapPMIEnt);
}
