#pragma once
// Shared inner workings of the list files (internal: not exported).
#include <cstddef>
#include <cstdint>

#include "core/JkList.h"

namespace JkListImpl {

inline bool IsArrayKind(int kind) { return kind >= 1 && kind <= 3; }

// Checks the header words a caller may have written; logs and answers false
// for a list whose words do not describe its storage.
bool HeaderOk(const JsListObj* l, const char* who);

inline char* ElemAt(const JsListObj* l, int32_t slot) {
  return static_cast<char*>(l->data) + static_cast<size_t>(slot) * static_cast<size_t>(l->elemSize);
}

// Slot of the first key >= key in a keyed list (count when none).
int32_t KeyLowerBound(const JsListObj* l, int32_t key);
// Slot holding key, or -1.
int32_t KeySlot(const JsListObj* l, int32_t key);

// Makes room for `needed` elements (no change when it fits). On failure the
// list is untouched and the error is logged.
int Reserve(JsListObj* l, int64_t needed, const char* who);

// A private copy of one element, taken before the list's storage may move
// or shift (the element may be one of the list's own).
struct ElemCopy {
  char local[256];
  char* heap = nullptr;
  char* p = nullptr;
  int Take(const void* elem, size_t n);
  ElemCopy() = default;
  ElemCopy(const ElemCopy&) = delete;
  ElemCopy& operator=(const ElemCopy&) = delete;
  ~ElemCopy();
};

// Keyed list: adds or overwrites the entry of key.
int KeyedSet(JsListObj* l, int32_t key, const void* elem, const char* who);
// Removes slots [first, last] of any kind, moving the rest down.
void RemoveSlots(JsListObj* l, int32_t first, int32_t last);

}  // namespace JkListImpl
