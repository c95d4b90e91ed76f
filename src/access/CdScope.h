#pragma once
// Scope objects any subsystem may use: freeing a counted array of words or
// of records at scope end, a value or a class's method handler put back,
// and keeping the active bin and the target across a temporary switch of
// bins.
#include <cstdint>
#include <string>

#include "DbApi.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "om/OmClass.h"
#include "om/OmTypes.h"

// At scope exit, when *array is set: clean(record) for each of the *count
// records T when clean is given and the count is above 0, then
// JkMemFree(*array). Over records of 104 bytes (the pick paths of a path
// list) it is CdRecArrayFree; over 32-bit words (labels) CdMemArrScopeFree,
// never for arrays of pointers.
template <class T>
class CdRecArrayFree {
 public:
  using RecFree = void (*)(T* record);
  using ElemFree = RecFree;
  CdRecArrayFree(T** array, int* count, RecFree clean = nullptr) : array_(array), count_(count), clean_(clean) {}
  ~CdRecArrayFree() {
    if (!array_ || !*array_) return;
    if (clean_ && count_)
      for (int k = 0; k < *count_; ++k) clean_(*array_ + k);
    JkMemFree(array_);
  }
  CdRecArrayFree(const CdRecArrayFree&) = delete;
  CdRecArrayFree& operator=(const CdRecArrayFree&) = delete;

 private:
  T** array_;      // the array pointer the scope frees
  int* count_;     // its record count
  RecFree clean_;  // called on each record first, when given
};

using CdMemArrScopeFree = CdRecArrayFree<int32_t>;

// Writes a saved value back to an address at scope exit (a global switch
// set for the life of a scope, put back on every way out): the core's
// JkValueRestore.
template <class T>
using CdValueScopeRestore = JkValueRestore<T>;

// Puts a class's handler of one method back at scope exit as it was when
// the scope was made (a null handler included); Set installs another for
// the scope. A class without a method table is left alone.
class CdMethodScopeRestore {
 public:
  CdMethodScopeRestore(int cls, int method)
      : cls_(cls), method_(method), kept_(OmMethodGet(cls, method, &saved_) == 0) {}
  ~CdMethodScopeRestore() {
    if (kept_) OmMethodSet(cls_, method_, saved_);
  }
  CdMethodScopeRestore(const CdMethodScopeRestore&) = delete;
  CdMethodScopeRestore& operator=(const CdMethodScopeRestore&) = delete;
  int Set(JfOmMethodFn fn) const { return kept_ ? OmMethodSet(cls_, method_, fn) : 1; }

 private:
  int cls_;
  int method_;
  JfOmMethodFn saved_ = nullptr;  // the handler put back
  bool kept_;                     // the handler could be read, so it is put back
};

// What a temporary switch of bins must put back: the current document's
// active slot and the name of its target bin, recorded when the object is
// made.
class TARVO_DB_API CdOmBinScopeSave {
 public:
  CdOmBinScopeSave();

 private:
  friend class CdOmBinScopeRestore;
  JsObjDoc* doc_;     // the current document then (null: nothing to put back)
  int32_t slot_ = 0;  // its active slot
  std::string name_;  // the name of its target bin ("" none)
};

// At scope exit puts back what a save recorded (its own, made with the
// scope, or the caller's): the recorded name re-targeted into slot 1 when
// it is not empty, the recorded slot made active again when it still holds
// a bin, and JgOmActiveVBOFile set to -1. Nothing when the current
// document changed meanwhile.
class TARVO_DB_API CdOmBinScopeRestore {
 public:
  CdOmBinScopeRestore() = default;
  explicit CdOmBinScopeRestore(const CdOmBinScopeSave& saved) : saved_(saved) {}
  ~CdOmBinScopeRestore();
  CdOmBinScopeRestore(const CdOmBinScopeRestore&) = delete;
  CdOmBinScopeRestore& operator=(const CdOmBinScopeRestore&) = delete;

 private:
  CdOmBinScopeSave saved_;  // what is put back
};
