// Picking a candidate object for the display's pick pass.
#include "pick/CdPickObjOrFtr.h"

#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

// Runs the record's test between lock and unlock. A refused lock leaves *result as it was, while a
// failed unlock still leaves the test's answer in it.
int CdPickObjOrFtr(JsObjHandle* h, JsObjMsg* msg, JsPickRec* rec, int* result, int*) {
  if (!h || !rec || !result || !rec->test) return DbErrLog(kDbErrNullArg, "CdPickObjOrFtr");
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  int saved = 0;
  if (OmBinObjLock(bin, h, &saved) != 0) return 1;
  *result = rec->test(h, msg);
  return OmBinObjUnLock(bin, h, &saved);
}
