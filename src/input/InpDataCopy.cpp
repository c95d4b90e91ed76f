// Copies of input records between slots and the persist of a record or an
// input.
#include "input/InpDataCopy.h"

#include <optional>

#include "access/ActiveSlotScope.h"
#include "access/CdObjHelp.h"
#include "access/UndoOffScope.h"
#include "common/DbCallbacks.h"
#include "input/InputHooks.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "input/InpNet.h"
#include "input/JkInp.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

using namespace Halvern::Tarvo::Db;

namespace {

// The shared body of the three plain copies. Here op serves only the error log, and noGrp is what
// separates the variants. The catch turns an exception into a status, so none leaves the exported
// functions that return this result.
int Copy(const char* op, bool noGrp, int srcSlot, int obj, int dstSlot, int* newObj) {
  if (!newObj) return DbErrLog(kDbErrNullArg, op);
  try {
    return InpCopy(noGrp, srcSlot, obj, dstSlot, newObj);
  } catch (...) {
    return DbErrCaught(op);
  }
}

// Per object of a persisted record: the conversion, then the unlink hook.
int PersistCb(JsObjHandle* h, JsObjMsg* msg) {
  const auto* mode = reinterpret_cast<const int32_t*>(msg->arg1);
  // A failed conversion returns at once, so the hook is not called for that object. A null arg1
  // counts as mode 0.
  if (int st = InpCvtLblOne(h, mode ? *mode : 0, nullptr)) return st;
  // The hook gets the index negated, so object 57 is offered as -57, together with the message
  // address. CdDataPersist ends the series with a call of 0, 0, which no object index can produce.
  if (JgDbInpCalls.ftUnlinkEnable) JgDbInpCalls.ftUnlinkEnable(-h->idx, reinterpret_cast<intptr_t>(msg));
  return 0;
}

}  // namespace

int CdCopyData(int srcSlot, int obj, int dstSlot, int* newObj) {
  return Copy("CdCopyData", false, srcSlot, obj, dstSlot, newObj);
}

int CdCopyDataNoGrp(int srcSlot, int obj, int dstSlot, int* newObj) {
  return Copy("CdCopyDataNoGrp", true, srcSlot, obj, dstSlot, newObj);
}

int CdCopyData2(int srcSlot, int obj, int dstSlot, int* newObj) {
  UndoOffScope off;
  // The result is computed while off still lives, so the whole copy, error logging included, runs
  // before undo recording comes back.
  return Copy("CdCopyData2", false, srcSlot, obj, dstSlot, newObj);
}

int CdCopyListData(int count, int srcSlot, const int* src, int dstSlot, int* copies) {
  // A count of 0 is accepted with null arrays; from 1 up both arrays must be given.
  if (count < 0 || (count > 0 && (!src || !copies))) return DbErrLog(kDbErrBadArg, "CdCopyListData");
  return CdCpyLstObj(kCdCpyNoLblMap | kCdCpyNoUid, count, srcSlot, src, dstSlot, copies);
}

int CdDataCopy(int obj, int* newObj) {
  if (!newObj) return DbErrLog(kDbErrNullArg, "CdDataCopy");
  *newObj = -1;
  if (!JgOm) return DbErrLog(kDbErrBadArg, "CdDataCopy: no document");
  try {
    UndoOffScope off;
    ActiveSlotScope keep(JgOm->activeSlot);
    return InpCopy(false, JgOm->activeSlot, obj, kInpSlotInput, newObj);
  } catch (...) {
    return DbErrCaught("CdDataCopy");
  }
}

int CdDataPersist(int obj) {
  try {
    // Only an index list has entries to walk. Anything else is converted directly and returns
    // here, without the closing hook call below.
    if (InpClassOf(obj) != kOmClassIdxList) return InpCvtLbl(obj, 0, nullptr);
    {
      // The optional lets the undo scope exist only when slot 0 is active. The braces end it
      // before the message run, so the conversion works under the caller's own undo setting.
      std::optional<UndoOffScope> off;
      if (JgOm && JgOm->activeSlot == kInpSlotInput) off.emplace();
      if (JkInpDel_ActBin(obj, 0) != 0) return 1;
    }
    int32_t mode = 0;
    JsObjMsg msg;
    JsObjMsgInit(&msg, kOmMethodCvtLbl);
    msg.arg1 = reinterpret_cast<uintptr_t>(&mode);
    int st = OmIdxListNetMsg(obj, &msg, PersistCb);
    // Sent even when the walk failed. The walk's status is kept in st and returned afterwards.
    if (JgDbInpCalls.ftUnlinkEnable) JgDbInpCalls.ftUnlinkEnable(0, 0);
    return st;
  } catch (...) {
    return DbErrCaught("CdDataPersist");
  }
}
