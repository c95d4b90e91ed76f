// Collecting filtered object indices during traversals.
#include "pick/CdObjCollect.h"

#include <climits>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmGrp.h"

// Traversal callbacks that append the index of each object passing a filter to the list in the
// record behind arg1. Both answer 0 for an object the filter rejects; CdObjAddToList grows its own
// array, while CdNObjIdxByFilt leaves that to OmAddToList.
int CdObjAddToList(JsObjHandle* h, JsObjMsg* msg) {
  try {
    if (!h || !msg || !msg->arg1) return DbErrLog(kDbErrNullArg, "CdObjAddToList");
    auto* r = reinterpret_cast<JsObjAddList*>(msg->arg1);
    if (CdFiltObj(h, &r->filt) != 0) return 0;
    if (r->count < 0 || r->count > r->capacity || (r->capacity > 0 && !r->array))
      return DbErrLog(kDbErrBadArg, "CdObjAddToList: the list record is damaged");
    if (r->count == r->capacity) {
      // The subtraction keeps the new capacity within int; with step 64 and an empty list, the
      // first object makes room for 64 and the 65th for 128.
      if (r->step < 1 || r->capacity > INT_MAX - r->step)
        return DbErrLog(kDbErrBadArg, "CdObjAddToList: the list cannot grow");
      const int capacity = r->capacity + r->step;
      // Resized through a copy, so the record's array and capacity are not updated when the resize
      // fails.
      int32_t* grown = r->array;
      if (JkMemResize(sizeof(int32_t) * static_cast<size_t>(capacity), &grown) != 0) return 1;
      r->array = grown;
      r->capacity = capacity;
    }
    r->array[r->count++] = h->idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjAddToList");
  }
}

int CdNObjIdxByFilt(JsObjHandle* h, JsObjMsg* msg) {
  try {
    if (!h || !msg || !msg->arg1) return DbErrLog(kDbErrNullArg, "CdNObjIdxByFilt");
    auto* r = reinterpret_cast<JsObjIdxByFilt*>(msg->arg1);
    if (CdFiltObj(h, &r->filt) != 0) return 0;
    return OmAddToList(&r->list, h->idx) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdNObjIdxByFilt");
  }
}
