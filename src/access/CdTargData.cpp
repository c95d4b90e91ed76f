// Marking the target data changed.
#include "access/CdTargData.h"

#include "access/ActiveSlotScope.h"
#include "common/DbDisplaySwitch.h"
#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kTargDataIdx = 2;
constexpr int kXnTargData = -12;  // the undo step of a target-data change
}  // namespace

int CdTargDataTouch() {
  try {
    // A change made while a display message is delivered must not enter
    // the undo log.
    if (JgDisplayIsActive) return 0;
    if (!JgOm) return 1;
    JsObjDoc* doc = JgOm;
    int rc = 0;
    {
      ActiveSlotScope slot(0);
      if (slot.status() != 0) return 1;
      if (doc->undoOn) OmDocXnAddOp(doc, doc->bins[0], kTargDataIdx, kXnTargData);
      JsObjHandle h{kTargDataIdx, nullptr, 0};
      rc = OmObjTouchForce(&h);
    }
    if (doc->undoOn) OmDocXnAddOp(doc, doc->bins[0], kTargDataIdx, kXnTargData);
    return rc;
  } catch (...) {
    return DbErrCaught("CdTargDataTouch");
  }
}
