// The document's pick list as the highlight test asks it.
#include "settings/CdPickListDoc.h"

#include "common/DbMsg.h"
#include "settings/YeDbVars.h"

int CdPickListDocActive() {
  try {
    return YeDbPriVars::get(nullptr).pickList.empty() ? 0 : 1;
  } catch (...) {
    DbErrCaught("CdPickListDocActive");
    return 0;
  }
}

int CdPickListDocHas(int count, const int32_t* words) {
  if (count >= 1 && !words) {
    DbErrLog(kDbErrNullArg, "CdPickListDocHas");
    return 0;
  }
  if (count < 1) return 0;
  try {
    const JsPickListKey key(words, words + count);
    return YeDbPriVars::get(nullptr).pickList.count(key) ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdPickListDocHas");
    return 0;
  }
}
