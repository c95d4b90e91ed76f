// The settings' fills: the label lines of the dump printers and the
// document's pick list.
#include "settings/SettingsHooksFill.h"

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
#include "pick/PickHooks.h"
#include "settings/CdPickListDoc.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;

void SettingsHooksFill() {
  DbHookFill(JkDbPrtLbl, CdPrtLbl);
  DbHookFill(JgDbPickListCalls, JsDbPickListCalls{CdPickListDocActive, CdPickListDocHas});
}
