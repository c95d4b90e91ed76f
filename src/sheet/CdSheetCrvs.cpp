// The curves of a sheet's or a drawing's geometry group.
#include "sheet/CdSheetCrvs.h"

#include <cstring>

#include "access/CdErr.h"
#include "access/CdNrb.h"
#include "access/CdObjAttr.h"
#include "access/JsObjGenAt.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "sheet/CdDrawingTrav.h"

namespace Halvern::Tarvo::Db::SheetCrvs {

namespace {

constexpr uint8_t kBlanked = 255;  // the display byte of a member not shown

bool IsCurve(int kind) { return kind == 1 || kind == 10; }

// The curve of member idx into the next entry: 0 also when the member is
// left out or gives no curve (its class has no geometry); 1 when its
// geometry cannot be read.
int Take(int idx, int all, JsCdCrvRec* entries, int room, int* used) {
  JsObjHandle h{idx, nullptr, 0};
  if (!OmObjValidMethodIdx(idx, kOmMethodGeom)) return 0;
  if (!all) {
    JsObjGenAt at{};
    CdObjGenAt(&h, 1, &at);
    if (at.wire.last == kBlanked) return 0;
  }
  JsGeomEnt ent{};
  if (CdNrbGet(&h, 0, 0, 0, &ent) != 0) return 1;
  if (!IsCurve(ent.kind) || !ent.crv || *used >= room) {
    CdNrbFree(&h, &ent);
    return 0;
  }
  entries[*used].curve = ent.crv;
  entries[*used].object = idx;
  ++*used;
  return 0;
}

}  // namespace

int GroupCurves(int group, int all, JsObjHandle* owner, int* count, JsCdCrvRec** curves) {
  *count = 0;
  *curves = nullptr;
  JsObjHandle g{group, nullptr, 0};
  int members = 0;
  if (OmBinGrpCnt(JgOm ? JgOm->activeBin : nullptr, &g, &members) != 0) return 1;
  JsCdCrvRec* entries = nullptr;
  int used = 0;
  if (members > 0) {
    if (JkMemAlloc(sizeof(JsCdCrvRec) * static_cast<size_t>(members), &entries) != 0) return 1;
    std::memset(entries, 0, sizeof(JsCdCrvRec) * static_cast<size_t>(members));
    int at = group;
    for (int k = 0; k < members && at >= 1; ++k) {
      if (Take(at, all, entries, members, &used) != 0) {
        CdDrawingCurvesFree(&used, &entries);
        return 1;
      }
      int next = -1;
      if (OmGrpNext(at, &next) != 0) {
        CdDrawingCurvesFree(&used, &entries);
        return 1;
      }
      at = next == group ? -1 : next;
    }
  }
  if (used == 0) {
    JkMemFree(&entries);
    CdErrObjName(kCdErrNoCurves, owner);
    return 1;
  }
  *count = used;
  *curves = entries;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::SheetCrvs
