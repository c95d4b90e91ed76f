#pragma once
// Internal: record access of the face cross-reference table's two-level
// lists (outer by shell index, inner by face index), shared by its recording,
// update and print operations.
#include <vector>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "table/FcXRef.h"

namespace fcxref {

constexpr int kInnerSize = 10;
constexpr int kInnerGrow = 10;

// The inner list of shell, null when absent (or the outer list is damaged).
inline JsListObj* Inner(const JsListObj* outer, int shell) {
  if (!outer || shell < 0 || outer->elemSize != static_cast<int>(sizeof(JsListObj*))) return nullptr;
  JsListObj* inner = nullptr;
  return JkListGet(outer, shell, &inner) == 0 ? inner : nullptr;
}

// The record of face in place, null when absent; a list of records of
// another size is reported and answers null.
template <class T>
T* Rec(const JsListObj* outer, const JsXRef2& face) {
  JsListObj* inner = Inner(outer, face.a);
  if (!inner || face.b < 0) return nullptr;
  if (inner->elemSize != static_cast<int>(sizeof(T))) {
    JkListSizeError();
    return nullptr;
  }
  T* p = nullptr;
  return JkListGetPtr(inner, face.b, &p) == 0 ? p : nullptr;
}

// Stores rec under face, making the shell's inner list when absent.
template <class T>
int Put(JsListObj* outer, const JsXRef2& face, const T& rec) {
  if (!outer || face.a < 0 || face.b < 0) return 1;
  JsListObj* inner = Inner(outer, face.a);
  if (!inner) {
    if (JkListMk(0, static_cast<int>(sizeof(T)), kInnerSize, kInnerGrow, 0, &inner) != 0) return 1;
    if (JkListSet(outer, face.a, &inner) != 0) {
      JkListDel(&inner);
      return 1;
    }
  }
  if (inner->elemSize != static_cast<int>(sizeof(T))) return JkListSizeError();
  return JkListSet(inner, face.b, &rec) != 0 ? 1 : 0;
}

// Removes the record of face (absent: nothing to do).
inline int Del(JsListObj* outer, const JsXRef2& face) {
  JsListObj* inner = Inner(outer, face.a);
  if (!inner || face.b < 0) return 0;
  return JkListDelElem(inner, face.b, face.b) != 0 ? 1 : 0;
}

// The back pointer's other face, or null when face has none.
inline const JsXRef2* Back(const JsListObj* outer, const JsXRef2& face) {
  const JsFcXRefBack* b = Rec<JsFcXRefBack>(outer, face);
  return b ? &b->other : nullptr;
}

// Frees the face array of the record under key (a split or merge record,
// whose array is Arr) and removes the record.
template <class T, JsXRef2* T::*Arr>
int Drop(JsListObj* fwd, const JsXRef2& key) {
  if (T* rec = Rec<T>(fwd, key)) {
    JkMemFree(&(rec->*Arr));
    rec->count = 0;
  }
  return Del(fwd, key);
}
inline int DropSplit(JsFcXRefTable* tbl, const JsXRef2& root) {
  return Drop<JsFcXRefSplit, &JsFcXRefSplit::pieces>(tbl->split_fwd, root);
}
inline int DropMerge(JsFcXRefTable* tbl, const JsXRef2& target) {
  return Drop<JsFcXRefMerge, &JsFcXRefMerge::sources>(tbl->merge_fwd, target);
}

// Stores rec (whose array Arr the table takes over) under key in place of
// any record there, then the back pointer {face, key} of each of its faces.
// On a failed store the array is freed.
template <class T, JsXRef2* T::*Arr>
int Replace(JsListObj* fwd, JsListObj* back, const JsXRef2& key, T rec) {
  if (T* prev = Rec<T>(fwd, key)) {
    JkMemFree(&(prev->*Arr));
    prev->count = 0;
  }
  if (int st = Put(fwd, key, rec)) {
    JkMemFree(&(rec.*Arr));
    return st;
  }
  for (int i = 0; i < rec.count; ++i) {
    const JsXRef2 f = (rec.*Arr)[i];
    if (int st = Put(back, f, JsFcXRefBack{f, key})) return st;
  }
  return 0;
}

// Calls fn(key) for the keys of every record of an outer list (shells in key
// order, faces in key order), collected first so that fn may remove records.
// Stops at the first non-zero answer of fn and returns it.
template <class Fn>
int ForEachKey(const JsListObj* outer, Fn fn) {
  std::vector<JsXRef2> keys;
  if (!outer || outer->elemSize != static_cast<int>(sizeof(JsListObj*))) return outer ? JkListSizeError() : 0;
  for (int i = 0; i < outer->count; ++i) {
    const int shell = outer->kind == 0 ? outer->keys[i] : i;
    const JsListObj* inner = static_cast<JsListObj* const*>(outer->data)[i];
    if (!inner) continue;
    for (int j = 0; j < inner->count; ++j) keys.push_back({shell, inner->kind == 0 ? inner->keys[j] : j});
  }
  for (const JsXRef2& k : keys)
    if (int st = fn(k)) return st;
  return 0;
}

}  // namespace fcxref
