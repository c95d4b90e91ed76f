#pragma once
// Two scope guards the assembly-owned attribute operations use and that any
// caller may: one frees a counted array of 32-bit words (labels) with an
// optional per-element free function, the other puts back the object
// manager's active bin and target after a bin switch.
#include <cstdint>
#include <string>

#include "DbApi.h"
#include "om/OmTypes.h"

// At scope exit, when *array is set: free(element) for each of the *count
// elements (4 bytes apart), then JkMemFree(*array). For int32 word arrays
// only, never for arrays of pointers.
class TARVO_DB_API CdMemArrScopeFree {
 public:
  using ElemFree = void (*)(int32_t* element);
  CdMemArrScopeFree(int32_t** array, int* count, ElemFree free = nullptr)
      : array_(array), count_(count), free_(free) {}
  ~CdMemArrScopeFree();
  CdMemArrScopeFree(const CdMemArrScopeFree&) = delete;
  CdMemArrScopeFree& operator=(const CdMemArrScopeFree&) = delete;

 private:
  int32_t** array_;  // the array pointer the scope frees
  int* count_;       // its element count
  ElemFree free_;    // called on each element first, when given
};

// Saves the active slot and the target bin's name; at scope exit re-targets
// the saved name into slot 1 when it is not empty, restores the active bin from the
// saved slot and sets JgOmActiveVBOFile to -1.
class TARVO_DB_API CdOmBinScopeRestore {
 public:
  CdOmBinScopeRestore();
  ~CdOmBinScopeRestore();
  CdOmBinScopeRestore(const CdOmBinScopeRestore&) = delete;
  CdOmBinScopeRestore& operator=(const CdOmBinScopeRestore&) = delete;

 private:
  JsObjDoc* doc_;     // the current document when the scope began (null: nothing kept)
  int32_t slot_ = 0;  // its active slot
  std::string name_;  // the name of its target bin then
};
