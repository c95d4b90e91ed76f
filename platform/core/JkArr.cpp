// Growable record arrays of the triangulation, on top of the array lists.
#include "core/JkArr.h"

#include "core/JkCoreAlert.h"
#include "core/JkMem.h"

int JkMkArr(int elemSize, int capacity, JsListObj** out) {
  if (!out) return JkCoreAlert(kJkCoreListArg, "JkMkArr", "null output");
  if (elemSize <= 0 || capacity < 0) return JkCoreAlert(kJkCoreListArg, "JkMkArr", "bad size");
  JsListObj* l = nullptr;
  if (JkListMk(2, elemSize, capacity, 0, 0, &l) != 0) return 1;
  *out = l;
  return 0;
}

int JkResizeArr(JsListObj* arr, int capacity) {
  if (!arr) return JkCoreAlert(kJkCoreListArg, "JkResizeArr", "null list");
  if (capacity < 0) return JkCoreAlert(kJkCoreListArg, "JkResizeArr", "negative capacity");
  // The test is on the storage, not on count: an array with room for 10 that is asked for 8
  // returns here and never shrinks.
  if (arr->capacity >= capacity) return 0;
  // The call takes the room wanted beyond count, not the total: with count 3 and capacity 4, a
  // request for 10 passes 7.
  return JkListResizeArr(arr, capacity - arr->count);
}

int JkArrCnvrtList(int elemSize, int count, void* array, JsListObj** out) {
  if (!out) return JkCoreAlert(kJkCoreListArg, "JkArrCnvrtList", "null output");
  if (elemSize <= 0 || count < 0 || (count > 0 && !array))
    return JkCoreAlert(kJkCoreListArg, "JkArrCnvrtList", "bad array");
  JsListObj* l = nullptr;
  if (JkMemAlloc(sizeof(JsListObj), &l) != 0) return 1;
  *l = JsListObj{};
  l->kind = 2;
  l->elemSize = elemSize;
  l->count = count;
  l->capacity = count;
  // An empty list gets null data even if the caller passed a pointer.
  l->data = count > 0 ? array : nullptr;
  *out = l;
  return 0;
}

int JkArrListFree(JsListObj** list) {
  if (!list || !*list) return 0;
  // Only the header block is released; data is not looked at, since it may be the caller's array.
  JkMemFree(list);
  return 0;
}
