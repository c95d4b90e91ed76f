#pragma once
// Internal to the folder: what the assembly operations and the message
// handlers of its record classes share: the guards they run under, the
// class-name message and the unique-id message.
#include <cstdint>

#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "om/OmClass.h"
#include "om/OmMsg.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::Assy {

// Runs f on a live object with a record of at least size bytes; a null
// argument or a short record is refused (logged, 1) and nothing thrown
// leaves it. who names the handlers in the log ("CdComp handler").
int GuardedRun(JsObjHandle* h, JsObjMsg* msg, int size, const char* who, JfOmMethodFn f);

// Runs f, an operation's body; nothing thrown leaves it (logged under op).
template <class F>
int Guard(const char* op, F f) {
  try {
    return f();
  } catch (...) {
    return DbErrCaught(op);
  }
}

// Message n of the library's messages.
inline const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

// The class's name (message number N of the library's messages) in
// argument 2.
template <int N>
int ClassNameMsg(JsObjHandle*, JsObjMsg* msg) {
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(N));
  return 0;
}

// The unique-id message of a record R with a field uid; Touch marks the
// object changed and refreshes the handle (0, or 1 when refused). With a
// generator (argument 1) an object without an id takes the next one; with
// an output (argument 2) the id is read; with neither it is cleared.
template <class R, int (*Touch)(JsObjHandle*)>
int UidMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto rec = [h] { return static_cast<R*>(h->obj->record); };
  auto* gen = reinterpret_cast<JsUid*>(msg->arg1);
  auto* out = reinterpret_cast<JsUid*>(msg->arg2);
  if (gen) {
    if (rec()->uid.seq >= 1) return 0;
    if (Touch(h) != 0) return 1;
    rec()->uid = *gen;
    ++gen->seq;
    return 0;
  }
  if (out) {
    *out = rec()->uid;
    return 0;
  }
  if (Touch(h) != 0) return 1;
  rec()->uid = JsUid{};
  return 0;
}

}  // namespace Halvern::Tarvo::Db::Assy
