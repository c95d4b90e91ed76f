// Hiding or showing one object by its display mode.
#include "sketch/CdHiDeHi.h"

#include "access/ActiveSlotScope.h"
#include "access/CdObjAttr.h"
#include "access/JsObjGenAt.h"
#include "common/DbMsg.h"
#include "display/CdDraw.h"
#include "om/OmGlobals.h"

using Halvern::Tarvo::Db::ActiveSlotScope;

namespace {

constexpr int kInputSlot = 4;

// Clears the document's state word for the scope and puts it back.
class StateWordScope {
 public:
  // Keeps the document it found, so the destructor restores that same one even if JgOm changes
  // during the call. With no document both ends do nothing.
  StateWordScope() : doc_(JgOm), saved_(JgOm ? JgOm->state : 0) {
    if (doc_) doc_->state = 0;
  }
  ~StateWordScope() {
    if (doc_) doc_->state = saved_;
  }
  StateWordScope(const StateWordScope&) = delete;
  StateWordScope& operator=(const StateWordScope&) = delete;

 private:
  JsObjDoc* doc_;
  int32_t saved_;
};

int SetMode(int mode, int index) {
  if (index < 0) return DbErrLog(kDbErrBadArg, "hiDeHiObj: a negative index");
  JsObjHandle h{index, nullptr, 0};
  JsObjGenAt at{};
  at.dir = kJsObjGenAtRead;
  if (int st = CdObjGenAt(&h, 0, &at); st != 0) return st;
  // The stored byte is unsigned but compared as signed: a stored 255 reads as -1, so mode -1
  // returns here without a redraw.
  if (static_cast<int8_t>(at.wire.last) == mode) return 0;
  // Erased while the old mode is still stored; the write below reuses the attributes just read,
  // changing only the mode byte.
  CdErase(&h);
  at.dir = kJsObjGenAtWrite;
  at.wire.last = static_cast<uint8_t>(mode);
  at.validWire = 1;
  const int st = CdObjGenAt(&h, 0, &at);
  CdDraw(&h);
  return st;
}

}  // namespace

int hiDeHiObj(int mode, int index) {
  try {
    // Declared before the slot scope, so it is undone last: the slot goes back first, then the
    // state word, also when an exception unwinds.
    StateWordScope state;
    ActiveSlotScope slot(kInputSlot);
    return SetMode(mode, index);
  } catch (...) {
    return DbErrCaught("hiDeHiObj");
  }
}
