// Pick-all inputs, the entity test of an input's net and the reference-state
// marker of a record.
#include "input/InpDataQuery.h"
#include "input/CdPickProc.h"

#include <optional>

#include "access/ActiveSlotScope.h"
#include "access/UndoOffScope.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "input/InpNet.h"
#include "input/JkInp.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kFieldRefState = 21;
constexpr int kRefStateSize = 25;  // 24 characters and the terminator

// The tests run from cheap to dear: an empty entry and a wrong class are turned away before the
// inherited filter is looked up.
bool PickAll(int obj) {
  if (obj < 1 || InpClassOf(obj) != kCdClsPpath) return false;
  JsObjHandle h{obj, nullptr, 0}, inh{-1, nullptr, 0};
  return OmBinObjGetInh(InpActiveBin(), &h, kCdClsPpathFilter, &inh) == 0 && inh.idx >= 1;
}

// Runs step on every pick-all input of the record in slot 0 with undo off.
template <class Step>
int EachPickAll(const char* op, int record, Step step) {
  try {
    // Scopes unwind in reverse order: the slot goes back first, while undo is still off, and undo
    // recording returns last.
    UndoOffScope off;
    ActiveSlotScope input(kInpSlotInput);
    // If slot 0 could not be made active, the walk stops before it reads or changes an entry of
    // whatever bin is active instead.
    if (input.status() != 0) return 1;
    int n = 0;
    if (InpCount(record, &n) != 0) return DbErrLog(kDbErrBadArg, op);
    // The bound is inclusive because entry 0 comes on top of the count: a record with count 3 is
    // visited at 0, 1, 2 and 3.
    for (int e = 0; e <= n; ++e) {
      const int obj = InpEntry(record, e);
      if (!PickAll(obj)) continue;
      // Inputs handled before the failing one stay changed; there is no rollback.
      if (int st = step(obj)) return st;
    }
    return 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}

int HasEntCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* found = reinterpret_cast<int*>(msg->arg1);
  // One hit settles the question, so the stop status ends the traversal early. The answer travels
  // through the int whose address CdDataHasEnt put in arg1.
  if (InpClassOf(h->idx) == kCdClsPpath || OmLblPtr(h)) {
    *found = 1;
    return kOmTravStop;
  }
  return 0;
}

}  // namespace

int CdDataPickAllExists(int record, int field) {
  try {
    ActiveSlotScope input(kInpSlotInput);
    if (input.status() != 0) return 0;
    // Asked first, so a field with a pick process answers 1 whatever its entry holds at the
    // moment.
    if (CdPickProcExists(-1, record, field)) return 1;  // a pick process of the field
    return PickAll(InpEntry(record, field)) ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdDataPickAllExists");
    return 0;
  }
}

int CdDataRemPickAll(int record) {
  // EachPickAll has already checked that obj is a pick path with a filter, so the step deletes
  // without testing again.
  return EachPickAll("CdDataRemPickAll", record, [](int obj) {
    JsObjHandle h{obj, nullptr, 0};
    return OmDocObjDelInh(JgOm, InpActiveBin(), &h, kCdClsPpathFilter, 0);
  });
}

int CdPentListAdd(int record) {
  return EachPickAll("CdPentListAdd", record, [](int obj) {
    JsObjHandle h{obj, nullptr, 0};
    return OmNetDelSub(&h);
  });
}

int CdDataHasEnt(int obj, int slot) {
  try {
    std::optional<ActiveSlotScope> keep;
    // With a negative slot the optional stays empty and the net is read in the slot that is
    // already active.
    if (slot >= 0) keep.emplace(slot);
    int found = 0;
    JsObjMsg msg;
    JsObjMsgInit(&msg, kOmMethodTrav);
    msg.arg1 = reinterpret_cast<uintptr_t>(&found);
    msg.arg2 = reinterpret_cast<uintptr_t>(&HasEntCb);
    const int st = OmNetMsgIdx(obj, &msg);
    // The stop status counts as success, since HasEntCb returns it on a hit. Another nonzero
    // status gives 0, even if found was set before it.
    return st == 0 || st == kOmTravStop ? found : 0;
  } catch (...) {
    DbErrCaught("CdDataHasEnt");
    return 0;
  }
}

int CdDataHasTimestamp(int record, int slot) {
  try {
    ActiveSlotScope keep(slot);
    if (keep.status() != 0) return 0;
    char text[kRefStateSize] = {};
    // The buffer size, terminator included, goes with the call. The marker has 16 characters, so
    // it fits within the 24 that can be read.
    if (JkInpStrUtil(record, kFieldRefState, sizeof(text), text) != 0) return 0;
    return JkStrSame(text, kCdDataRefState) ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdDataHasTimestamp");
    return 0;
  }
}
