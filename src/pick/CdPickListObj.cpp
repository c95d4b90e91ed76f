// Whether the object being drawn is on the document's pick list.
#include "pick/CdPickListObj.h"

#include <set>

#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickListKey.h"
#include "pick/CdPickState.h"

namespace {
// From this highlight level on a drawn object is recorded, never answered.
constexpr int kHiLevelRecordOnly = 2;
// The keys drawn highlighted during one pick-list draw (module state).
std::set<JsPickListKey> gDrawn;
}  // namespace

int CdPickListRecordObj(int index) {
  try {
    const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (!pv || pv->hiObject == 0 || pv->hiObject == index) return 0;
    const int listActive = JgDbPickListCalls.active ? JgDbPickListCalls.active() : 0;
    if (JgCdActHighLightLvl <= 0 && !listActive) return 0;
    JsPickListKey key;
    if (CdPickListKeyCur(index, &key) != 0) return 0;
    if (JgCdActHighLightLvl >= kHiLevelRecordOnly) {
      gDrawn.insert(key);
      return 0;
    }
    if (!JgDbPickListCalls.has || !JgDbPickListCalls.has(static_cast<int>(key.size()), key.data())) return 0;
    gDrawn.insert(key);
    return 1;
  } catch (...) {
    DbErrCaught("CdPickListRecordObj");
    return 0;
  }
}

int CdPickListHasObj(int index) {
  try {
    JsPickListKey key;
    if (CdPickListKeyCur(index, &key) != 0) return 0;
    return gDrawn.count(key) ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdPickListHasObj");
    return 0;
  }
}

int CdPickListDrawnClear() {
  gDrawn.clear();
  return 0;
}

int CdPickListDrawnCount() { return static_cast<int>(gDrawn.size()); }
