// Lists: making, element access, insertion and removal.
#include "core/JkList.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/JkCoreAlert.h"
#include "core/JkListImpl.h"
#include "core/JkMem.h"

namespace JkListImpl {

// Creates, grows, edits and frees lists whose elements lie packed in one block, with a parallel
// block of ascending keys for kind 0. Calls that read or change elements check the header, then go
// on by key search or by position check, and both ways share the helpers for growth and slot
// removal. Those helpers do not check the header again. Insertion copies the element first, grows
// the storage second and shifts the tail last, so a failed allocation leaves the existing elements
// in place.
bool HeaderOk(const JsListObj* l, const char* who) {
  bool ok = l->kind >= 0 && l->kind <= 3 && l->elemSize > 0 && l->count >= 0 && l->count <= l->capacity &&
            (l->capacity == 0 || l->data != nullptr) && (l->kind != 0 || l->capacity == 0 || l->keys != nullptr);
  if (!ok) {
    JkCoreAlert(kJkCoreListHeader, who, l->kind, l->elemSize, l->count, l->capacity);
  }
  return ok;
}

// First slot whose key is not below key, or count when there is none. With keys 2, 5, 9, key 6
// gives slot 2 and key 10 gives slot 3.
int32_t KeyLowerBound(const JsListObj* l, int32_t key) {
  return static_cast<int32_t>(std::lower_bound(l->keys, l->keys + l->count, key) - l->keys);
}

int32_t KeySlot(const JsListObj* l, int32_t key) {
  int32_t s = KeyLowerBound(l, key);
  return (s < l->count && l->keys[s] == key) ? s : -1;
}

// Raises the capacity to at least needed and leaves count alone. needed is 64-bit so that callers
// can pass count + 1 without overflow. On failure the header still describes the old storage.
int Reserve(JsListObj* l, int64_t needed, const char* who) {
  if (needed <= l->capacity) return 0;
  const int64_t maxElems = std::numeric_limits<int32_t>::max();
  if (needed > maxElems) return JkCoreAlert(kJkCoreNoMemory, who);
  int64_t cap = l->capacity;
  // Capacity 8 with a step of 8 grows to 16; capacity 100 with a step of 10 would give 110, which
  // the next line lifts to 150.
  int64_t next = cap + (l->growBy > 0 ? l->growBy : 8);
  if (next < cap + cap / 2) next = cap + cap / 2;  // keeps appends amortised even with a step of 1
  if (next < needed) next = needed;
  if (next > maxElems) next = maxElems;
  const size_t es = static_cast<size_t>(l->elemSize);
  const size_t oldBytes = static_cast<size_t>(cap) * es;
  const size_t newBytes = static_cast<size_t>(next) * es;
  if (l->kind == 0) {
    // Two blocks: take both new ones before giving up either old one.
    void* data = nullptr;
    void* keys = nullptr;
    if (JkMemAlloc(newBytes, &data) != 0) return 1;
    if (JkMemAlloc(static_cast<size_t>(next) * sizeof(int32_t), &keys) != 0) {
      JkMemFree(&data);
      return 1;
    }
    // An empty list may still have null blocks, which memcpy must not be given.
    if (l->count) {
      std::memcpy(data, l->data, static_cast<size_t>(l->count) * es);
      std::memcpy(keys, l->keys, static_cast<size_t>(l->count) * sizeof(int32_t));
    }
    // Clearing starts at count, not at the old capacity, because only the live entries were copied
    // into the new block.
    std::memset(static_cast<char*>(data) + static_cast<size_t>(l->count) * es, 0,
                newBytes - static_cast<size_t>(l->count) * es);
    JkMemFree(&l->data);
    JkMemFree(&l->keys);
    l->data = data;
    l->keys = static_cast<int32_t*>(keys);
  } else {
    void* data = l->data;
    if (JkMemResize(newBytes, &data) != 0) return 1;
    // Fresh room reads as zeros: some callers raise the count word
    // themselves and fill the records afterwards.
    std::memset(static_cast<char*>(data) + oldBytes, 0, newBytes - oldBytes);
    l->data = data;
  }
  l->capacity = static_cast<int32_t>(next);
  return 0;
}

// Small elements go into the local buffer, larger ones into a heap block that the destructor
// frees. p is therefore good only as long as this object lives.
int ElemCopy::Take(const void* elem, size_t n) {
  p = local;
  if (n > sizeof local) {
    if (JkMemAlloc(n, &heap) != 0) return 1;
    p = heap;
  }
  std::memcpy(p, elem, n);
  return 0;
}

ElemCopy::~ElemCopy() { JkMemFree(&heap); }

int KeyedSet(JsListObj* l, int32_t key, const void* elem, const char* who) {
  const size_t es = static_cast<size_t>(l->elemSize);
  int32_t s = KeyLowerBound(l, key);
  if (s < l->count && l->keys[s] == key) {
    // memmove, because elem may be the address of this very slot, obtained from JkListGetPtr.
    std::memmove(ElemAt(l, s), elem, es);
    return 0;
  }
  ElemCopy copy;
  // The copy must come before the growth and the shift: elem may point into the list, whose block
  // can be freed or whose entries can move.
  if (copy.Take(elem, es) != 0) return 1;
  if (Reserve(l, static_cast<int64_t>(l->count) + 1, who) != 0) return 1;
  const size_t tail = static_cast<size_t>(l->count - s);
  // Values and keys shift by the same amount to stay parallel. Setting key 6 among 2, 5, 9 gives s
  // = 2 and a tail of 1, so only the entry of 9 moves up.
  std::memmove(ElemAt(l, s + 1), ElemAt(l, s), tail * es);
  std::memmove(l->keys + s + 1, l->keys + s, tail * sizeof(int32_t));
  std::memcpy(ElemAt(l, s), copy.p, es);
  l->keys[s] = key;
  ++l->count;
  return 0;
}

// Closes the gap left by slots first..last, inclusive; the caller ensures 0 <= first <= last <
// count. Removing 1..2 from six elements moves slots 3..5 down to 1..3 and leaves a count of 4.
// The capacity stays.
void RemoveSlots(JsListObj* l, int32_t first, int32_t last) {
  const size_t es = static_cast<size_t>(l->elemSize);
  const size_t tail = static_cast<size_t>(l->count - last - 1);
  std::memmove(ElemAt(l, first), ElemAt(l, last + 1), tail * es);
  if (l->kind == 0) std::memmove(l->keys + first, l->keys + last + 1, tail * sizeof(int32_t));
  l->count -= last - first + 1;
}

}  // namespace JkListImpl

using namespace JkListImpl;

int JkListMk(int kind, int elemSize, int capacity, int growBy, int extra, JsListObj** out) {
  if (!out) return JkCoreAlert(kJkCoreListArg, "JkListMk", "null result pointer");
  if (kind < 0 || kind > 3) return JkCoreAlert(kJkCoreListKind, "JkListMk", kind);
  if (elemSize <= 0) return JkCoreAlert(kJkCoreListArg, "JkListMk", "element size below 1");
  if (capacity < 0) capacity = 0;
  JsListObj* l = nullptr;
  if (JkMemAlloc(sizeof(JsListObj), &l) != 0) return 1;
  *l = JsListObj{kind, elemSize, 0, 0, growBy, extra, nullptr, nullptr};
  // The header starts with capacity 0 and no blocks, so Reserve makes the first allocation too,
  // including the key block of a keyed list. A capacity of 0 allocates the header alone.
  if (capacity > 0 && Reserve(l, capacity, "JkListMk") != 0) {
    JkMemFree(&l);
    return 1;
  }
  *out = l;
  return 0;
}

// Frees the blocks before the header that points to them. Elements are not looked into, so storage
// they point to stays with its owner.
int JkListDel(JsListObj** list) {
  if (!list || !*list) return 0;
  JsListObj* l = *list;
  JkMemFree(&l->data);
  JkMemFree(&l->keys);
  JkMemFree(&l);
  *list = nullptr;
  return 0;
}

int JkListReset(JsListObj* list) {
  if (!list) return 0;
  if (!HeaderOk(list, "JkListReset")) return 1;
  list->count = 0;
  return 0;
}

int JkListSizeError() { return JkCoreAlert(kJkCoreListSize); }

int JkListGetPtr(JsListObj* list, int i, void** p) {
  if (!p) return JkCoreAlert(kJkCoreListArg, "JkListGetPtr", "null result pointer");
  if (!list) return JkCoreAlert(kJkCoreListIndex, "JkListGetPtr", i, 0);  // a null list reads as empty
  if (!HeaderOk(list, "JkListGetPtr")) return 1;
  if (list->kind == 0) {
    // Here i is a key, not a position, so negative values are valid.
    int32_t s = KeySlot(list, i);
    if (s < 0) return 1;  // an absent key is an answer, not an error
    *p = ElemAt(list, s);
    return 0;
  }
  if (i < 0 || i >= list->count) return JkCoreAlert(kJkCoreListIndex, "JkListGetPtr", i, list->count);
  *p = ElemAt(list, i);
  return 0;
}

int JkListGet(const JsListObj* list, int i, void* out) {
  if (!out) return JkCoreAlert(kJkCoreListArg, "JkListGet", "null result pointer");
  void* p = nullptr;
  // The cast is harmless because JkListGetPtr only reads the list. When it fails, out is left
  // untouched.
  if (JkListGetPtr(const_cast<JsListObj*>(list), i, &p) != 0) return 1;
  std::memcpy(out, p, static_cast<size_t>(list->elemSize));
  return 0;
}

int JkListSet(JsListObj* list, int i, const void* elem) {
  if (!list || !elem) return JkCoreAlert(kJkCoreListArg, "JkListSet", list ? "null element" : "null list");
  if (!HeaderOk(list, "JkListSet")) return 1;
  if (list->kind == 0) return KeyedSet(list, i, elem, "JkListSet");
  // i == count is let through as an append: with three elements, 0..2 overwrite, 3 appends and 4
  // is an error.
  if (i < 0 || i > list->count) return JkCoreAlert(kJkCoreListIndex, "JkListSet", i, list->count);
  if (i < list->count) {
    std::memmove(ElemAt(list, i), elem, static_cast<size_t>(list->elemSize));
    return 0;
  }
  return JkListIns(list, i, elem);
}

int JkListIns(JsListObj* list, int i, const void* elem) {
  if (!list || !elem) return JkCoreAlert(kJkCoreListArg, "JkListIns", list ? "null element" : "null list");
  if (!HeaderOk(list, "JkListIns")) return 1;
  if (list->kind == 0) return KeyedSet(list, i, elem, "JkListIns");
  if (i < 0 || i > list->count) return JkCoreAlert(kJkCoreListIndex, "JkListIns", i, list->count);
  const size_t es = static_cast<size_t>(list->elemSize);
  // The element may be one of the list's own (JkListSet(l, n, ptr from l)):
  // take a copy before the storage can move.
  ElemCopy copy;
  if (copy.Take(elem, es) != 0) return 1;
  if (Reserve(list, static_cast<int64_t>(list->count) + 1, "JkListIns") != 0) return 1;
  // Appending moves zero bytes here, since i equals count.
  std::memmove(ElemAt(list, i + 1), ElemAt(list, i), static_cast<size_t>(list->count - i) * es);
  std::memcpy(ElemAt(list, i), copy.p, es);
  ++list->count;
  return 0;
}

int JkListDelElem(JsListObj* list, int first, int last) {
  if (!list) return JkCoreAlert(kJkCoreListRange, "JkListDelElem", first, last, 0);
  if (!HeaderOk(list, "JkListDelElem")) return 1;
  if (first > last) return JkCoreAlert(kJkCoreListRange, "JkListDelElem", first, last, list->count);
  if (list->kind == 0) {
    // Turns the key range into slots a up to but not including b. With keys 2, 5, 9, the range
    // 3..9 gives a = 1 and b = 3, so slots 1 and 2 go. A range that holds no key gives a == b and
    // succeeds.
    int32_t a = KeyLowerBound(list, first);
    // last + 1 would overflow at INT32_MAX, where the range reaches the end anyway.
    int32_t b = last == INT32_MAX ? list->count : KeyLowerBound(list, last + 1);
    if (a < b) RemoveSlots(list, a, b - 1);
    return 0;
  }
  // first <= last is already known, so these two tests bound both ends.
  if (first < 0 || last >= list->count) return JkCoreAlert(kJkCoreListRange, "JkListDelElem", first, last, list->count);
  RemoveSlots(list, first, last);
  return 0;
}

int JkListDelVal(JsListObj* list, const void* value) {
  if (!value) return JkCoreAlert(kJkCoreListArg, "JkListDelVal", "null value");
  if (!list) return 0;
  if (!HeaderOk(list, "JkListDelVal")) return 1;
  const size_t es = static_cast<size_t>(list->elemSize);
  // The value may lie in the list itself; compare against a copy.
  ElemCopy copy;
  if (copy.Take(value, es) != 0) return 1;
  const char* v = copy.p;
  // r reads and w writes; w never passes r, so survivors close up in order. Deleting 4 from 4, 7,
  // 4, 9 leaves 7, 9 and w = 2.
  int32_t w = 0;
  for (int32_t r = 0; r < list->count; ++r) {
    if (std::memcmp(ElemAt(list, r), v, es) == 0) continue;
    if (w != r) {
      std::memcpy(ElemAt(list, w), ElemAt(list, r), es);
      if (list->kind == 0) list->keys[w] = list->keys[r];
    }
    ++w;
  }
  list->count = w;
  return 0;
}

int JkListOfListDel(JsListObj** list) {
  if (!list || !*list) return 0;
  JsListObj* l = *list;
  if (!HeaderOk(l, "JkListOfListDel")) return 1;
  // Tested before anything is freed, since other elements must not be taken for list pointers.
  if (l->elemSize != static_cast<int32_t>(sizeof(JsListObj*))) return JkListSizeError();
  for (int32_t s = 0; s < l->count; ++s) {
    JsListObj* inner = nullptr;
    std::memcpy(&inner, ElemAt(l, s), sizeof inner);
    // Null entries are skipped by JkListDel. Only one level is freed: lists held inside an inner
    // list are not.
    JkListDel(&inner);
  }
  return JkListDel(list);
}

// Keyed lists are refused because i would be read as a key. A null list goes on to JkListDelElem,
// which logs it.
int JkLnkLstDelNode(JsListObj* list, int i) {
  if (list && list->kind == 0) return JkCoreAlert(kJkCoreListKind, "JkLnkLstDelNode", 0);
  return JkListDelElem(list, i, i);
}

int JkLnkLstInsNode(JsListObj* list, int i, const void* elem) {
  if (list && list->kind == 0) return JkCoreAlert(kJkCoreListKind, "JkLnkLstInsNode", 0);
  return JkListIns(list, i, elem);
}
