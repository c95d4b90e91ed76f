// List iterators: position order for array lists, key order for keyed ones.
#include <cstring>

#include "core/JkCoreAlert.h"
#include "core/JkList.h"
#include "core/JkListImpl.h"

using namespace JkListImpl;

namespace {

// One step: 0 and the element's address, kJkListItrEnd at the end (the
// iterator stays where it was, so further steps answer it again), 1 on
// failure.
int Step(JsListItr* itr, void** p, const char* who) {
  if (!itr) return JkCoreAlert(kJkCoreListArg, who, "null iterator");
  JsListObj* l = itr->list;
  if (!l) return kJkListItrEnd;
  if (!HeaderOk(l, who)) return 1;
  if (l->kind == 0) {
    int32_t slot;
    // Before the first step pos is the key to start from, itself included; afterwards it is the
    // last key returned, so the search resumes at pos + 1. With keys 2, 5, 9 and start 3 the steps
    // give 5, then 9. INT32_MAX has no successor, so it goes straight to the end.
    if (!itr->started)
      slot = KeyLowerBound(l, itr->pos);
    else if (itr->pos == INT32_MAX)
      slot = l->count;
    else
      slot = KeyLowerBound(l, itr->pos + 1);
    if (slot >= l->count) return kJkListItrEnd;
    itr->pos = l->keys[slot];
    itr->core = slot;
  } else {
    // Widened to 64 bits so that adding 1 to INT32_MAX cannot overflow.
    int64_t next = itr->started ? static_cast<int64_t>(itr->pos) + 1 : itr->pos;
    if (next < 0) return JkCoreAlert(kJkCoreListIndex, who, static_cast<int>(next), l->count);
    if (next >= l->count) return kJkListItrEnd;
    itr->pos = static_cast<int32_t>(next);
    itr->core = itr->pos;
  }
  // Any non-null value marks the iterator as begun; an end or a failure returns earlier and leaves
  // the position alone.
  itr->started = itr;
  if (p) *p = ElemAt(l, static_cast<int32_t>(itr->core));
  return 0;
}

}  // namespace

int JkListItrInit2(JsListObj* list, int start, JsListItr* itr) {
  if (!itr) return JkCoreAlert(kJkCoreListArg, "JkListItrInit2", "null iterator");
  if (start < 0) return JkCoreAlert(kJkCoreListIndex, "JkListItrInit2", start, list ? list->count : 0);
  itr->pos = start;
  itr->started = nullptr;
  itr->core = 0;
  itr->list = list;
  return 0;
}

int JkListItr(JsListItr* itr, void* out) {
  void* p = nullptr;
  int rc = Step(itr, &p, "JkListItr");
  if (rc == 0 && out) std::memcpy(out, p, static_cast<size_t>(itr->list->elemSize));
  return rc;
}

int JkListItrPtr(JsListItr* itr, void** p) { return Step(itr, p, "JkListItrPtr"); }

// Replaces the iterator's list before stepping but keeps its position, so the iterator must have
// been initialised first.
int JkLstGetNxtPtr(JsListObj* list, JsListItr* itr, void** p) {
  if (!itr) return JkCoreAlert(kJkCoreListArg, "JkLstGetNxtPtr", "null iterator");
  itr->list = list;
  return Step(itr, p, "JkLstGetNxtPtr");
}
