#pragma once
// What the trace edge and trace vertex share, internal to the folder: the
// regeneration request of their callbacks, the mark of one whose sources are
// gone, the reach and state of its source objects and the call into the
// drawing tables' trace geometry.
#include "entity/CdPointMsg.h"
#include "sketch/CdTrcedg.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "om/OmHandle.h"

namespace Halvern::Tarvo::Db::TrcMsg {

// The request of a regeneration message; null (logged) when the message
// carries none or the request has no list of invalid objects.
inline JsCdTrcRegen* Request(JsObjMsg* msg, const char* op) {
  auto* req = msg ? reinterpret_cast<JsCdTrcRegen*>(msg->arg1) : nullptr;
  if (!req || !req->bad) {
    DbErrLog(kDbErrNullArg, op);
    return nullptr;
  }
  return req;
}

// The head of source object index without swapping a record in; null when
// it cannot be reached.
inline const JsOmObj* Reach(int index) {
  JsObjHandle h{index, nullptr, 0};
  return OmUpdHandle_NoSwap(&h) == 0 ? h.obj : nullptr;
}

// A source that cannot be reached or is going away, and one the
// regeneration is asked about.
inline bool Gone(const JsOmObj* o) { return !o || (o->flags & kCdTrcFlagGone) != 0; }
inline bool Changed(const JsOmObj* o) { return o && (o->flags & kCdTrcFlagChanged) != 0; }

// 0 when a mode goes on with the rebuild (mode 0 always, mode 1 only when
// asked), kSkip when mode 1 leaves the object alone, 1 for another mode.
constexpr int kSkip = -1;
inline int ModeGoesOn(int mode, bool asked) {
  if (mode == 0) return 0;
  if (mode == 1) return asked ? 0 : kSkip;
  return DbErrLog(kDbErrBadArg, "trace regeneration: mode");
}

// An object whose sources are gone: the valid byte cleared and its index
// appended to the request's list. A list of other than 4-byte elements is
// refused (reported) before the object changes.
template <class R>
int MarkBroken(JsObjHandle* h, JsCdTrcRegen* req) {
  if (req->bad->elemSize != static_cast<int>(sizeof(int32_t))) {
    JkListSizeError();
    return 1;
  }
  if (PointMsg::Touch(h) != 0) return 1;
  PointMsg::Rec<R>(h)->valid = 0;
  const int32_t idx = h->idx;
  return JkListSet(req->bad, req->bad->count, &idx) != 0 ? 1 : 0;
}

// The drawing tables' trace service f; null (Db 9012, logged under op)
// while start-up has not installed it.
template <class F>
inline F Service(F f, const char* op) {
  if (!f) DbErrLog(kDbErrNoService, op);
  return f;
}

}  // namespace Halvern::Tarvo::Db::TrcMsg
