// Whether the object being drawn is on the document's pick list.
#include "pick/CdPickListObj.h"

#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

int CdPickListRecordObj(int index) {
  try {
    const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (!pv || pv->hiObject == 0 || pv->hiObject == index) return 0;
    const int listActive = JgDbPickListCalls.active ? JgDbPickListCalls.active() : 0;
    if (JgCdActHighLightLvl <= 0 && !listActive) return 0;
    return CdPickListHasObj(index);
  } catch (...) {
    DbErrCaught("CdPickListRecordObj");
    return 0;
  }
}

int CdPickListHasObj(int index) {
  try {
    if (!JgDbPickListCalls.has) return 0;
    const JsPickPath& path = JgPickStd.path;
    const int n = path.count >= 0 && path.count < kJsPickPathMax ? path.count : 0;
    int32_t words[kJsPickPathMax + 1];
    for (int k = 0; k < n; ++k) words[k] = path.ent[k];
    words[n] = index;
    return JgDbPickListCalls.has(n + 1, words) ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdPickListHasObj");
    return 0;
  }
}
