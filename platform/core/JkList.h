#pragma once
// Lists of fixed-size elements: the platform's growable container, whose
// header words callers read directly.

// Kinds:
//   0  keyed: an int-keyed sparse map; an entry exists only under a key that
//      was set, a read of any other key fails (silently: callers use it as a
//      set or map and probe it). Entries are kept in ascending key order.
//   1  linked, 2 and 3 arrays: addressed by position 0..count-1; setting or
//      inserting at position count appends, and appending never moves the
//      elements already there.
// All four kinds share the header words that callers read directly; for a
// keyed list, count is the number of entries. A null list reads as empty.
// Storage comes from JkMemAlloc; an allocation failure returns non-zero and
// leaves the list as it was. JkListGetPtr pointers stay valid until the list
// grows (for a keyed list: until an entry is added or removed).
// Every call returns 0 on success and non-zero on failure unless it says
// otherwise; bad arguments and out-of-range positions are logged.
#include <cstddef>
#include <cstdint>

#include "core/CoreApi.h"

struct JsListObj {
  int32_t kind;      // 0 keyed, 1 linked, 2 and 3 array
  int32_t elemSize;  // bytes per element
  int32_t count;     // elements (entries of a keyed list)
  int32_t capacity;  // elements that fit before the storage grows
  int32_t growBy;    // growth step given at creation
  int32_t extra;     // fifth argument of JkListMk, kept as given
  void* data;        // elements; for a keyed list the values in key order
  int32_t* keys;     // keyed list: the keys, ascending, parallel to data
};

// The iterator: the position delivered last (the start position before the
// first step), a marker that stays null until the first step, a word the core
// keeps, and the list walked (null: nothing to walk).
struct JsListItr {
  int32_t pos;
  void* started;
  intptr_t core;
  JsListObj* list;
};

// Comparator of two elements, qsort style.
typedef int (*JkListCmpFn)(const void* a, const void* b);

// Makes an empty list; growBy <= 0 picks a step of its own. *out is set only
// on success.
TARVO_CORE_API int JkListMk(int kind, int elemSize, int capacity, int growBy, int extra, JsListObj** out);
// Frees the list and its storage and clears the pointer (null allowed).
TARVO_CORE_API int JkListDel(JsListObj** list);
// Empties the list; its storage is kept.
TARVO_CORE_API int JkListReset(JsListObj* list);
// Reports an element-size mismatch found by a typed caller; returns 1.
TARVO_CORE_API int JkListSizeError();

// Copy of element i (key i of a keyed list) into out (elemSize bytes).
TARVO_CORE_API int JkListGet(const JsListObj* list, int i, void* out);
// Address of element i in the list's storage.
TARVO_CORE_API int JkListGetPtr(JsListObj* list, int i, void** p);
// Overwrites element i (0 <= i < count) or appends (i == count); on a keyed
// list sets key i, adding the entry when absent.
TARVO_CORE_API int JkListSet(JsListObj* list, int i, const void* elem);
// Inserts before element i (0 <= i <= count): the elements from i on move up
// by one; i == count appends. On a keyed list the same as JkListSet.
TARVO_CORE_API int JkListIns(JsListObj* list, int i, const void* elem);
// Removes elements first..last (inclusive); later elements move down. On a
// keyed list removes the entries whose keys lie in first..last.
TARVO_CORE_API int JkListDelElem(JsListObj* list, int first, int last);
// Removes every element whose bytes equal *value (absent: 0, nothing done).
TARVO_CORE_API int JkListDelVal(JsListObj* list, const void* value);
// Deletes a list whose elements are lists (JsListObj*): each inner list,
// then the outer one; clears the pointer.
TARVO_CORE_API int JkListOfListDel(JsListObj** list);

// Linked-list node operations, by position: remove the node at i; insert a
// node before position i (i == count appends). Array kinds only.
TARVO_CORE_API int JkLnkLstDelNode(JsListObj* list, int i);
TARVO_CORE_API int JkLnkLstInsNode(JsListObj* list, int i, const void* elem);

// Iteration in position (key) order. Each step answers 0 with an element,
// kJkListItrEnd at the end, 1 on failure; itr->pos is the position (key)
// delivered.
constexpr int kJkListItrEnd = -1;
TARVO_CORE_API int JkListItrInit2(JsListObj* list, int start, JsListItr* itr);
TARVO_CORE_API int JkListItr(JsListItr* itr, void* out);
TARVO_CORE_API int JkListItrPtr(JsListItr* itr, void** p);
// Steps an iterator over list that the caller started all zero (position 0).
TARVO_CORE_API int JkLstGetNxtPtr(JsListObj* list, JsListItr* itr, void** p);

// Converts in place to another kind. Keyed to array: the values in key
// order, each entry once. Array to keyed: element i under key i.
TARVO_CORE_API int JkListConvert(int kind, JsListObj* list);
TARVO_CORE_API int JkListConvert(JsListObj** list, int kind);
// A new list of the given kind holding a copy of list's elements; list is
// left as it is.
TARVO_CORE_API int JkListCnvrt(JsListObj* list, int kind, JsListObj** out);
// Appends the values of a keyed list (key order) to *out, making *out (an
// array list of the same element size) when null.
TARVO_CORE_API int HashConvertList(JsListObj* hash, JsListObj** out);
// Moves the elements out as one plain array that the caller frees with
// JkMemFree; the list is left empty. An empty list gives 0 and a null array.
// elemSize is the caller's record size, checked against the list's; -1
// takes any size.
TARVO_CORE_API int JkListCnvrtArr(int elemSize, JsListObj* list, int* count, void** array);
TARVO_CORE_API int JkListCnvrtArr(JsListObj* list, int* count, void** array);
// Makes an array list (kind 2) that takes over array (count elements, a
// block from JkMemAlloc): the list frees it. JkListCnvrtArr hands it back.
// On failure the array stays the caller's.
TARVO_CORE_API int JkListWrapArr(int elemSize, int count, int growBy, void* array, JsListObj** out);
// Address of the element storage (values in key order for a keyed list);
// null for an empty list.
TARVO_CORE_API int JkListGetArray(JsListObj* list, void** array);
// Makes room for n more elements beyond the count.
TARVO_CORE_API int JkListResizeArr(JsListObj* list, int n);

// Stable sort of an array list.
TARVO_CORE_API int JkListSort(JsListObj* list, JkListCmpFn cmp);
// Binary search for an element comparing equal to *key. sortIdx is null (the
// list is sorted by cmp) or a list of int32 positions of list in cmp order.
// *pos gets the position in list of the first match, or kJkListNoPos when
// none; the call fails only on bad arguments.
constexpr int kJkListNoPos = -1;
TARVO_CORE_API int JkListSrch(JsListObj* list, JsListObj* sortIdx, const void* key, JkListCmpFn cmp, int* pos);
// A copy with its own storage (null for a null list).
TARVO_CORE_API int JkListCopy(const JsListObj* list, JsListObj** out);
// Appends elem unless an element with the same bytes is there already.
TARVO_CORE_API int JkListSetUnique(JsListObj* list, const void* elem);
// The list holds exactly count copies of elem (null: zero bytes).
TARVO_CORE_API int JkListFill(JsListObj* list, const void* elem, int count);
// Reverses the order of an array list.
TARVO_CORE_API int JkListRvrs(JsListObj* list);

// Typed conveniences.
template <class T>
inline int JkListGetPtr(JsListObj* list, int i, T** p) {
  return JkListGetPtr(list, i, reinterpret_cast<void**>(p));
}
template <class T>
inline int JkListItrPtr(JsListItr* itr, T** p) {
  return JkListItrPtr(itr, reinterpret_cast<void**>(p));
}
template <class T>
inline int JkLstGetNxtPtr(JsListObj* list, JsListItr* itr, T** p) {
  return JkLstGetNxtPtr(list, itr, reinterpret_cast<void**>(p));
}
template <class T>
inline int JkListCnvrtArr(int elemSize, JsListObj* list, int* count, T** array) {
  return JkListCnvrtArr(elemSize, list, count, reinterpret_cast<void**>(array));
}
template <class T>
inline int JkListCnvrtArr(JsListObj* list, int* count, T** array) {
  return JkListCnvrtArr(list, count, reinterpret_cast<void**>(array));
}
template <class T>
inline int JkListGetArray(JsListObj* list, T** array) {
  return JkListGetArray(list, reinterpret_cast<void**>(array));
}
