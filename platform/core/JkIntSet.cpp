// Integer sets: a sorted array of int32 values in a core list.
#include "core/JkIntSet.h"

#include <algorithm>
#include <cstring>

#include "core/JkCoreAlert.h"
#include "core/JkListImpl.h"
#include "core/JkMem.h"

namespace {

// Keeps each set as an ascending list of distinct int32 values and places a value by binary
// search, so lookup, insertion and removal all start from the same slot computation. A set gets
// its list with the first value added, and a null list stands for the empty set. Header and
// element size are checked before the storage is read, because the raw casts to int32 rely on
// both. The order holds because a new value goes in exactly at the slot the search gave.
int32_t LowerBound(const JsListObj* l, int32_t v) {
  const int32_t* a = static_cast<const int32_t*>(l->data);
  return static_cast<int32_t>(std::lower_bound(a, a + l->count, v) - a);
}

// A null list passes, so callers must still test values before reading it.
bool SetOk(const JsIntSet* set, const char* who) {
  if (!set->values) return true;
  if (!JkListImpl::HeaderOk(set->values, who)) return false;
  if (set->values->elemSize != static_cast<int32_t>(sizeof(int32_t))) {
    JkListSizeError();
    return false;
  }
  return true;
}

}  // namespace

int JkIntSetInit(JsIntSet* set) {
  if (!set) return JkCoreAlert(kJkCoreListArg, "JkIntSetInit", "null set");
  set->values = nullptr;
  return 0;
}

int JkIntSetAdd(JsIntSet* set, int value, int* added) {
  if (added) *added = 0;
  if (!set) return JkCoreAlert(kJkCoreListArg, "JkIntSetAdd", "null set");
  if (!SetOk(set, "JkIntSetAdd")) return 1;
  // If the insertion below fails, the set keeps this new empty list, which is still a valid empty
  // set.
  if (!set->values && JkListMk(2, sizeof(int32_t), 8, 8, 0, &set->values) != 0) return 1;
  JsListObj* l = set->values;
  int32_t at = LowerBound(l, value);
  // The slot equals count when all values are smaller, so the bound is tested before the read.
  // With 2, 5, 9, adding 5 stops here at slot 1; adding 6 gets slot 2, before 9.
  if (at < l->count && static_cast<const int32_t*>(l->data)[at] == value) return 0;
  int32_t v = value;
  if (JkListIns(l, at, &v) != 0) return 1;
  if (added) *added = 1;
  return 0;
}

int JkIntSetContains(const JsIntSet* set, int value) {
  if (!set || !set->values || !SetOk(set, "JkIntSetContains")) return 0;
  int32_t at = LowerBound(set->values, value);
  return at < set->values->count && static_cast<const int32_t*>(set->values->data)[at] == value;
}

int JkIntSetDelVal(JsIntSet* set, int value) {
  if (!set) return JkCoreAlert(kJkCoreListArg, "JkIntSetDelVal", "null set");
  if (!SetOk(set, "JkIntSetDelVal")) return 1;
  if (!set->values) return 0;
  int32_t at = LowerBound(set->values, value);
  if (at < set->values->count && static_cast<const int32_t*>(set->values->data)[at] == value)
    return JkListDelElem(set->values, at, at);
  return 0;
}

int JkIntSetEmpty(JsIntSet* set) {
  if (!set) return JkCoreAlert(kJkCoreListArg, "JkIntSetEmpty", "null set");
  if (!SetOk(set, "JkIntSetEmpty")) return 1;
  return JkListReset(set->values);
}

int JkIntSetKeyList(const JsIntSet* set, JsListObj** out) {
  if (!set || !out) return JkCoreAlert(kJkCoreListArg, "JkIntSetKeyList", set ? "null result pointer" : "null set");
  if (!SetOk(set, "JkIntSetKeyList")) return 1;
  JsListObj* l = nullptr;
  const int32_t n = set->values ? set->values->count : 0;
  if (JkListMk(2, sizeof(int32_t), n, 10, 0, &l) != 0) return 1;
  // With n at 0 the set may have no list at all, so nothing is read from it.
  if (n) std::memcpy(l->data, set->values->data, static_cast<size_t>(n) * sizeof(int32_t));
  l->count = n;
  *out = l;
  return 0;
}

int JkIntSetPurge(JsIntSet* set) {
  if (!set) return 0;
  return JkListDel(&set->values);
}

int JkIntSetOptimize(JsIntSet* set) {
  if (!set) return JkCoreAlert(kJkCoreListArg, "JkIntSetOptimize", "null set");
  if (!SetOk(set, "JkIntSetOptimize")) return 1;
  JsListObj* l = set->values;
  if (!l || l->capacity == l->count) return 0;
  if (l->count == 0) return JkListDel(&set->values);
  void* data = l->data;
  // The resize works on a local pointer; the header changes only after success.
  if (JkMemResize(static_cast<size_t>(l->count) * sizeof(int32_t), &data) != 0) return 1;
  l->data = data;
  l->capacity = l->count;
  return 0;
}
