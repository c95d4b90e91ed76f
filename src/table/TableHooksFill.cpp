// The topology table's fill of its own geometry release for the other
// libraries.
#include "table/TableHooksFill.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "base/ApBase.h"
#include "common/DbHookFill.h"
#include "common/DbLocks.h"
#include "table/TableHooks.h"
#include "table/TtGeomFree.h"

using namespace Halvern::Tarvo::Db;

void TableHooksFill() {
  // The library's freer, for other libraries that release a geometry record
  // through the hook; a freer the host installed first is kept, and the
  // host may replace this one later.
  if (!JkDbFreeGeom) DbHookFill(JkDbFreeGeom, JkTtGeomFreeByType);
}
