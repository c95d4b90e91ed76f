// Messages to the document objects a topology table's database index
// records name, in the bin of their JgTtDb entry.
#include "part/CdTtDbItem.h"

#include <mutex>

#include "access/CdErr.h"
#include "access/CdNrb.h"
#include "access/TargetBinScope.h"
#include "common/DbLocks.h"
#include "common/DbMsg.h"
#include "common/DbTtShared.h"
#include "core/JkList.h"
#include "curve/CdObjTtAddGeom.h"
#include "om/OmBin.h"
#include "om/OmHandle.h"
#include "table/TopTable.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kErrNoEntry = 63;  // an entry of JgTtDb that cannot be read

int Geometry(int object, JsGeomEnt* g) {
  JsObjHandle h{object, nullptr, 0};
  if (CdNrbGet(&h, 0, 0, 0, g) != 0) return 1;
  if (g->kind == 0 || (!g->blk && !g->srf)) return DbErrLog(kDbErrBadArg, "CdTtDbItemRun: an object without geometry");
  CdTtGeomTableForm(g);
  return 0;
}
}  // namespace

int CdTtDbItemRun(int entry, int object, int what, void* out) {
  if (!out || what != kCdTtDbItemNrb) return DbErrLog(kDbErrBadArg, "CdTtDbItemRun");
  auto* g = static_cast<JsGeomEnt*>(out);
  *g = JsGeomEnt{};
  try {
    std::lock_guard<std::recursive_mutex> targ(DbTargLock());
    if (entry < 0) return Geometry(object, g);
    JsTtDbEnt e{};
    {
      std::lock_guard<std::mutex> data(DbDataLock());
      if (!JgTtDb || JkListGet(JgTtDb, entry, &e) != 0) {
        CdErrInt(kErrNoEntry, entry);
        return 1;
      }
    }
    TargetBinScope keep;
    if (OmBinSetTarget(e.binName, 1, 1) != 0) return 1;
    return Geometry(object, g);
  } catch (...) {
    return DbErrCaught("CdTtDbItemRun");
  }
}

int CdTtDbInqNrb(int entry, int object, JsGeomEnt* out) { return CdTtDbItemRun(entry, object, kCdTtDbItemNrb, out); }
