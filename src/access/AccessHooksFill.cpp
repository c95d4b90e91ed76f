// The object access layer's fills of the object manager's hooks: the automatic
// backup of an object and whether an object belongs to a body.
#include "access/AccessHooksFill.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdObjBackup.h"
#include "access/CdObjClass.h"
#include "access/CdObjMsg.h"
#include "access/CdTargName.h"
#include "access/TargetBinScope.h"
#include "access/UndoOffScope.h"
#include "base/ApBase.h"
#include "common/DbHookFill.h"
#include "common/DbLocks.h"
#include "om/OmGlobals.h"

using namespace Halvern::Tarvo::Db;

void AccessHooksFill() {
  DbHookFill(OmObjAutoBackup, CdObjAutoBackup);
  DbHookFill(OmObjBelongsToBrep, CdObjBelongsToBrep);
}
