// The dimension objects' fill of the object access layer's hook: a
// dimension's feature.
#include "annot/AnnotHooksFill.h"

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
#include "annot/CdDim.h"
#include "base/ApBase.h"
#include "common/DbHookFill.h"
#include "common/DbLocks.h"

using namespace Halvern::Tarvo::Db;

void AnnotHooksFill() { DbHookFill(JgDbObjCalls.dimInqFtr, CdDimInqFtr); }
