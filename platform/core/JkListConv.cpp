// Lists: conversions between kinds and to and from plain arrays.
#include <cstring>

#include "core/JkCoreAlert.h"
#include "core/JkList.h"
#include "core/JkListImpl.h"
#include "core/JkMem.h"

using namespace JkListImpl;

// Changes how a list is addressed or who owns its storage, mostly by moving pointers rather than
// elements. Between array kinds only the kind word changes; leaving the keyed kind drops the key
// block, and entering it numbers the elements from 0, so going there and back loses the original
// keys. The copying calls work on a duplicate or append to a target list. The array calls pass the
// element block itself between list and caller, so only the side that ends up with it may free it.
int JkListConvert(int kind, JsListObj* list) {
  if (kind < 0 || kind > 3) return JkCoreAlert(kJkCoreListKind, "JkListConvert", kind);
  if (!list) return 0;
  if (!HeaderOk(list, "JkListConvert")) return 1;
  if (list->kind == kind) return 0;
  if (list->kind == 0) {
    // The values already lie in key order in one block; the keys go.
    JkMemFree(&list->keys);
    list->kind = kind;
    return 0;
  }
  if (kind == 0) {
    void* keys = nullptr;
    if (list->capacity > 0) {
      // Sized by capacity, not count, because later keyed insertions write keys up to the capacity
      // without growing the block.
      if (JkMemAlloc(static_cast<size_t>(list->capacity) * sizeof(int32_t), &keys) != 0) return 1;
      int32_t* k = static_cast<int32_t*>(keys);
      for (int32_t s = 0; s < list->count; ++s) k[s] = s;
    }
    list->keys = static_cast<int32_t*>(keys);
  }
  // Set last, so a failed key allocation above leaves the list as it was.
  list->kind = kind;
  return 0;
}

int JkListConvert(JsListObj** list, int kind) {
  if (!list) return JkCoreAlert(kJkCoreListArg, "JkListConvert", "null list pointer");
  return JkListConvert(kind, *list);
}

int JkListCnvrt(JsListObj* list, int kind, JsListObj** out) {
  if (!out) return JkCoreAlert(kJkCoreListArg, "JkListCnvrt", "null result pointer");
  if (kind < 0 || kind > 3) return JkCoreAlert(kJkCoreListKind, "JkListCnvrt", kind);
  JsListObj* copy = nullptr;
  if (JkListCopy(list, &copy) != 0) return 1;
  if (!copy) {
    *out = nullptr;
    return 0;
  }
  // Converting the duplicate keeps the source untouched even when this step fails.
  if (JkListConvert(kind, copy) != 0) {
    JkListDel(&copy);
    return 1;
  }
  *out = copy;
  return 0;
}

int HashConvertList(JsListObj* hash, JsListObj** out) {
  if (!out) return JkCoreAlert(kJkCoreListArg, "HashConvertList", "null result pointer");
  if (!hash) return 0;
  if (!HeaderOk(hash, "HashConvertList")) return 1;
  JsListObj* made = nullptr;
  JsListObj* dst = *out;
  // made is non-null only for a list created here, so the failure path below deletes that one and
  // leaves a list passed in by the caller alone.
  if (!dst) {
    if (JkListMk(2, hash->elemSize, hash->count, 10, 0, &made) != 0) return 1;
    dst = made;
  } else {
    if (!HeaderOk(dst, "HashConvertList")) return 1;
    if (dst->elemSize != hash->elemSize) return JkListSizeError();
    if (dst->kind == 0) return JkCoreAlert(kJkCoreListKind, "HashConvertList", 0);  // the target is keyed
  }
  if (Reserve(dst, static_cast<int64_t>(dst->count) + hash->count, "HashConvertList") != 0) {
    JkListDel(&made);
    return 1;
  }
  // Keys are not carried over: entries under keys 3 and 8, appended to a list of four, land at
  // positions 4 and 5.
  if (hash->count) std::memcpy(ElemAt(dst, dst->count), hash->data, static_cast<size_t>(hash->count) * hash->elemSize);
  dst->count += hash->count;
  *out = dst;
  return 0;
}

int JkListCnvrtArr(int elemSize, JsListObj* list, int* count, void** array) {
  if (!count || !array) return JkCoreAlert(kJkCoreListArg, "JkListCnvrtArr", "null result pointer");
  // An empty list hands out null even when it has spare capacity, and keeps that block. The record
  // size is not compared in this case.
  if (!list || list->count == 0) {
    if (list && !HeaderOk(list, "JkListCnvrtArr")) return 1;
    *count = 0;
    *array = nullptr;
    return 0;
  }
  if (!HeaderOk(list, "JkListCnvrtArr")) return 1;
  if (elemSize != -1 && elemSize != list->elemSize) return JkListSizeError();
  // The storage itself changes hands; the list keeps nothing.
  *count = list->count;
  *array = list->data;
  // Must be cleared, or a later JkListDel would free the block that the caller now owns. With
  // capacity 0 and no blocks the header is still valid, so the list can be filled again.
  list->data = nullptr;
  JkMemFree(&list->keys);
  list->count = 0;
  list->capacity = 0;
  return 0;
}

int JkListCnvrtArr(JsListObj* list, int* count, void** array) { return JkListCnvrtArr(-1, list, count, array); }

int JkListWrapArr(int elemSize, int count, int growBy, void* array, JsListObj** out) {
  if (!out) return JkCoreAlert(kJkCoreListArg, "JkListWrapArr", "null result pointer");
  if (count < 0) return JkCoreAlert(kJkCoreListArg, "JkListWrapArr", "negative count");
  if (count > 0 && !array) return JkCoreAlert(kJkCoreListArg, "JkListWrapArr", "null array");
  JsListObj* l = nullptr;
  // Capacity 0 means no element block is made, so taking over array replaces nothing. JkListMk
  // also rejects an element size below 1.
  if (JkListMk(2, elemSize, 0, growBy, 0, &l) != 0) return 1;
  l->data = array;
  l->count = count;
  // There is no spare room, so the first append reallocates the array and pointers into it may go
  // stale.
  l->capacity = count;
  *out = l;
  return 0;
}

int JkListGetArray(JsListObj* list, void** array) {
  if (!array) return JkCoreAlert(kJkCoreListArg, "JkListGetArray", "null result pointer");
  if (!list || list->count == 0) {
    *array = nullptr;
    return list && !HeaderOk(list, "JkListGetArray") ? 1 : 0;
  }
  if (!HeaderOk(list, "JkListGetArray")) return 1;
  *array = list->data;
  return 0;
}

int JkListResizeArr(JsListObj* list, int n) {
  if (!list) return JkCoreAlert(kJkCoreListArg, "JkListResizeArr", "null list");
  if (n < 0) return JkCoreAlert(kJkCoreListArg, "JkListResizeArr", "negative count");
  if (!HeaderOk(list, "JkListResizeArr")) return 1;
  // n counts from the current elements, not as a new total: five elements and n = 10 ask for room
  // for 15. count does not change.
  return Reserve(list, static_cast<int64_t>(list->count) + n, "JkListResizeArr");
}
