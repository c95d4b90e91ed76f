#pragma once
// The pieces every small object class's handlers share: the active bin, the
// touch, the typed record, the class-name answer, the guard around a
// handler and the record swap of a revise handler. Internal to the classes.
#include <cstdint>

#include "access/DbRevise.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"

namespace Halvern::Tarvo::Db::ClassMsg {

inline JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }
inline int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, ActiveBin(), h); }

template <class R>
R* Rec(JsObjHandle* h) {
  return static_cast<R*>(h->obj->record);
}

// Adds a copy of the record to the active bin as an object of the class at
// the revision (flag 1); the object manager's status.
template <class Out>
int AddRecord(void* record, int size, int cls, int revision, Out* out) {
  JsOmAddHead head{};
  head.record = record;
  head.reqIdx = -1;
  head.size = size;
  head.classWord = OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(revision));
  return OmDocObjAdd(JgOm, ActiveBin(), &head, out);
}

// Method 9: argument 2 becomes the class's display name, message n of the
// library's message file.
inline int ClassName(JsObjMsg* msg, int n) {
  if (!msg) return DbErrLog(kDbErrNullArg, "class method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(JkMsg(JkDbMsgID(), n));
  return 0;
}

// A handler runs only on a live object with a whole record; nothing thrown
// leaves it.
template <class R, int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "class handler");
  if (h->obj->size < static_cast<int>(sizeof(R))) return DbErrLog(kDbErrBadArg, "class handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("class handler");
  }
}

// The record swap of a revise handler from oldSize bytes to R; fill runs
// on the new record before it replaces the old one. A header whose record is
// shorter than its revision's is refused (logged).
template <class R, class Fill>
int Revise(JsOmObj* head, int oldSize, int revision, Fill fill) {
  if (head->size < oldSize) return DbErrLog(kDbErrBadArg, "class revise: short record");
  constexpr int kSize = static_cast<int>(sizeof(R));
  void* rec = nullptr;
  if (DbReviseBegin(head, oldSize, kSize, &rec) != 0) return 1;
  fill(*static_cast<R*>(rec));
  return DbReviseEnd(head, oldSize, rec, kSize, revision);
}

}  // namespace Halvern::Tarvo::Db::ClassMsg
