#pragma once
// Internal to the folder: what the loop and coedge files share (the active
// bin, the checked record of an object of one class, marking it changed, the
// coedges of a loop's group, the conversion's entry look-up).
#include <cstdint>

#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkList.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

struct JsTtBrepCtx;
struct JsTtEntBase;

namespace Halvern::Tarvo::Db::Topo {

inline JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The record of a live object of class cls at h in the active bin (h
// refreshed); null for another class or a short record. Err reports the
// class error, Quiet does not.
template <class R>
R* Err(JsObjHandle* h, int cls) {
  if (!h || !Bin() || OmBinObjClassErr(Bin(), h, cls) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < static_cast<int>(sizeof(R))) return nullptr;
  return static_cast<R*>(h->obj->record);
}
template <class R>
R* Quiet(JsObjHandle* h, int cls) {
  if (!h || !Bin() || OmBinObjCheck(Bin(), h, cls) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < static_cast<int>(sizeof(R))) return nullptr;
  return static_cast<R*>(h->obj->record);
}
// A copy of the record of object index (class cls); false when it is none.
template <class R>
bool Copy(int index, int cls, R* out, bool report = true) {
  JsObjHandle h{index, nullptr, 0};
  const R* r = report ? Err<R>(&h, cls) : Quiet<R>(&h, cls);
  if (!r) return false;
  *out = *r;
  return true;
}

// Marks the object changed and gives its record again (the mark may move
// it); null when the mark fails.
template <class R>
R* Touch(JsObjHandle* h) {
  if (OmDocObjTouch(JgOm, Bin(), h) != 0 || OmUpdHandle(h) != 0) return nullptr;
  return static_cast<R*>(h->obj->record);
}

// Method 14's last step for a record that owns a group: the ring of the
// group word at field mended (OmGrpFix), the word moved to the mended
// first member with the object marked changed. 1 when a step fails.
template <class R>
int MendGroup(JsObjHandle* h, int32_t R::*field) {
  int g = static_cast<R*>(h->obj->record)->*field;
  if (g < 1) return 0;
  const int before = g;
  if (OmGrpFix(&g) != 0 || OmUpdHandle(h) != 0) return 1;
  if (g == before) return 0;
  R* r = Touch<R>(h);
  if (!r) return 1;
  r->*field = g;
  return 0;
}

// The coedges of a group (class-45 members, ring order): count and a
// JkMemAlloc array the caller frees (null when empty). A group below 1 is
// empty. The manager's status when it cannot be listed.
int GroupCoedges(int group, int* count, int** members);

// The object the conversion made for table entity pos of class cls (an
// entry {cls, pos, -1, object}); -1 when none (also for pos below 0).
// 1 when the entries cannot be read.
int CtxObjOf(const JsTtBrepCtx* ctx, int cls, int pos, int* obj);

// The database index of a record a conversion appends: a modified
// conversion marks the record MODIFIED with none (-1); a plain one appends
// the entry {1, the bin's entry (-1 for the current document's own), obj}
// and names it. 1 when the entry cannot be appended.
int CtxDbIdx(const JsTtBrepCtx* ctx, int obj, JsTtEntBase* rec);

// Drops the elements of the list from position count on (a failed step of
// a conversion taking back what it appended); a null list is left.
inline void TakeBack(JsListObj* list, int count) {
  if (list && list->count > count) JkListDelElem(list, count, list->count - 1);
}

// Method 9: argument 2 becomes message n of the library's message file.
inline int ClassNameMsg(JsObjMsg* msg, int n) {
  if (!msg) return DbErrLog(kDbErrNullArg, "method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(JkMsg(JkDbMsgID(), n));
  return 0;
}

// A handler runs only on a live object with a whole record R; nothing thrown
// leaves it.
template <class R, int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "topology object handler");
  if (h->obj->size < static_cast<int>(sizeof(R)))
    return DbErrLog(kDbErrBadArg, "topology object handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("topology object handler");
  }
}

}  // namespace Halvern::Tarvo::Db::Topo
