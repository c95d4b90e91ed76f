// The display data's fills: the display object of the current view, the
// geometry layer's deletion of temporary objects, the pick display of the
// pick-path objects and the erasure of a group's vertex buffers.
#include "display/DisplayHooksFill.h"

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
#include "access/TargetBinScope.h"
#include "access/UndoOffScope.h"
#include "base/ApBase.h"
#include "common/DbHookFill.h"
#include "common/DbLocks.h"
#include "display/CdGroupVbo.h"
#include "display/CdPickDisp.h"
#include "display/CdTargDisp.h"
#include "display/CdVuDispObj.h"
#include "geom/GeomTol.h"
#include "pick/PickHooks.h"

using namespace Halvern::Tarvo::Db;

void DisplayHooksFill() {
  DbHookFill(JkDbDelTemp, CdTargDelTemp);
  DbHookFill(JgDbObjCalls.vuGetDispObj, CdVuGetDispObjCur);
  DbHookFill(JgDbPpathCalls.pickDisp, CdPickDisp);
  DbHookFill(JgDbTargCalls.groupVboDelete, CdGroupVboDelete);
}
