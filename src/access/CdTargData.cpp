// Marking the target data changed.
#include "access/CdTargData.h"

#include "access/ActiveSlotScope.h"
#include "common/DbMsg.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kTargDataIdx = 2;
}

int CdTargDataTouch() {
  try {
    ActiveSlotScope slot(0);
    if (slot.status() != 0) return 1;
    JsObjHandle h{kTargDataIdx, nullptr, 0};
    return OmObjTouchForce(&h);
  } catch (...) {
    return DbErrCaught("CdTargDataTouch");
  }
}
