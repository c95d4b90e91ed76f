// The curve, geometry and point objects' fills of the hooks lower folders
// call: wire end points, point lists, 3D points, NURBS curve objects.
#include "curve/CurveHooksFill.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "access/AccessHooks.h"
#include "access/ActiveSlotScope.h"
#include "access/CdObjMsg.h"
#include "access/CdTargName.h"
#include "access/JsObjGenAt.h"
#include "access/TargetBinScope.h"
#include "access/UndoOffScope.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "common/DbHookFill.h"
#include "common/DbLocks.h"
#include "curve/CdGeom.h"
#include "curve/CdNcurv.h"
#include "curve/CdPnt3.h"
#include "curve/CdPntList.h"
#include "curve/CdWire.h"
#include "curve/CurveHooks.h"
#include "entity/EntityHooks.h"
#include "geom/GeomTol.h"
#include "input/InputHooks.h"
#include "pick/PickHooks.h"
#include "query/QueryHooks.h"
#include "settings/SettingsHooks.h"
#include "table/TableHooks.h"

using namespace Halvern::Tarvo::Db;

namespace {

// The curve of an input record (a JsNurbCurv) as a NURBS curve object.
int NcurvCreateAny(const void* curve, int* index) {
  return CdNcurvCreate(static_cast<const JsNurbCurv*>(curve), nullptr, index);
}

}  // namespace

void CurveHooksFill() {
  DbHookFill(JkDbWireEndPnt, CdWireEndPnt);
  DbHookFill(JkDbNcurvCreate, NcurvCreateAny);
  DbHookFill(JkDbPnt3InqGen, CdPnt3InqGen);
  DbHookFill(JgDbPnt3Calls, JsDbPnt3Calls{CdPnt3InqXyz, CdPnt3InqDx, CdPnt3IsLinkLost, CdPnt3IsExternal});
  DbHookFill(JgDbObjCalls.pnt3InqProm, CdPnt3InqProm);
  DbHookFill(JkDbObjPntList, CdObjPntListByClass);
}
