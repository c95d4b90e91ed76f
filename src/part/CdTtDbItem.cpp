// Messages to the document objects a topology table's database index
// records name, in the bin of their JgTtDb entry.
#include "part/CdTtDbItem.h"

#include <cstdint>
#include <cstring>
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
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "part/CdTtToBrep.h"
#include "table/TopTable.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kErrNoEntry = 63;  // an entry of JgTtDb that cannot be read

// Reads the object in whichever bin is the target at the time, so the caller has to switch the
// target first.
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
    // The target lock is taken first and kept until the geometry is copied, so no other thread
    // that takes it can switch the target in between. The database lock is nested inside for the
    // entry read alone; keep this order.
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
    // Has to exist before the target is switched, because it puts the old target back on every
    // return.
    TargetBinScope keep;
    if (OmBinSetTarget(e.binName, 1, 1) != 0) return 1;
    return Geometry(object, g);
  } catch (...) {
    return DbErrCaught("CdTtDbItemRun");
  }
}

int CdTtDbInqNrb(int entry, int object, JsGeomEnt* out) { return CdTtDbItemRun(entry, object, kCdTtDbItemNrb, out); }

namespace {

// The matrices are compared byte by byte with no tolerance, so placements that differ in the last
// bit get separate entries.
bool SamePlacement(const JsMat3& a, const JsMat3& b) {
  return a.ident == b.ident && std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

int32_t* Words(JsMat3* m) { return reinterpret_cast<int32_t*>(m); }

}  // namespace

int CdTtDbNewId(const char* binName, const JsMat3* placement, int* entry) {
  if (entry) *entry = -1;
  if (!binName || !placement || !entry) return DbErrLog(kDbErrNullArg, "CdTtDbNewId");
  try {
    std::lock_guard<std::mutex> data(DbDataLock());
    // The size must match because JkListGet below fills a JsTtDbEnt on the stack.
    if (!JgTtDb || JgTtDb->elemSize != static_cast<int>(sizeof(JsTtDbEnt))) return 1;
    bool madeOwn = false;
    if (JgTtDb->count == 0) {
      const char* own = JgOm && JgOm->activeBin ? JgOm->activeBin->name : "";
      JsMat3 ident = JgIdentMat3;
      if (CdTtDbItemSet(0, own, Words(&ident)) != 0) return 1;
      madeOwn = true;
    }
    // Entry 0 is never a match, even for the same name and placement. On an empty list the
    // document's own bin takes 0 and the new one gets 1.
    for (int i = 1; i < JgTtDb->count; ++i) {
      JsTtDbEnt e{};
      if (JkListGet(JgTtDb, i, &e) != 0) continue;
      if (std::strcmp(e.binName, binName) == 0 && SamePlacement(e.mat, *placement)) {
        *entry = i;
        return 0;
      }
    }
    JsMat3 mat = *placement;
    const int at = JgTtDb->count;
    if (CdTtDbItemSet(at, binName, Words(&mat)) != 0) {
      if (madeOwn) JkListDelElem(JgTtDb, 0, 0);
      return 1;
    }
    *entry = at;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTtDbNewId");
  }
}
