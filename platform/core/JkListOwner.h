#pragma once
// Scope guards that release a list when a scope is left, by return or by
// exception, so that no way out of a function leaks its lists.

// The per-element clean-up (when given) runs on every element in list
// order, then the list is deleted, or only emptied when keep is set. The
// clean-up receives the element's address; the guard checks the list's
// element size against the clean-up's record on each step and ends the walk
// on a mismatch (reported through JkListSizeError).
#include <cstddef>
#include <type_traits>

#include "core/CoreApi.h"
#include "core/JkList.h"

class TARVO_CORE_API JkListOwnerFree {
 public:
  explicit JkListOwnerFree(JsListObj** slot, int keep = 0) : slot_(slot), keep_(keep) {}
  JkListOwnerFree(JsListObj** slot, std::nullptr_t, int keep = 0) : slot_(slot), keep_(keep) {}
  template <class T>
  JkListOwnerFree(JsListObj** slot, int (*clean)(T*), int keep = 0)
      : slot_(slot),
        keep_(keep),
        elemSize_(static_cast<int>(sizeof(T))),
        fn_(reinterpret_cast<void (*)()>(clean)),
        call_(clean ? &Call<T> : nullptr) {}
  ~JkListOwnerFree();
  JkListOwnerFree(const JkListOwnerFree&) = delete;
  JkListOwnerFree& operator=(const JkListOwnerFree&) = delete;

 private:
  template <class T>
  static int Call(void (*fn)(), void* elem) {
    return reinterpret_cast<int (*)(T*)>(fn)(static_cast<T*>(elem));
  }
  JsListObj** slot_;
  int keep_;
  int elemSize_ = 0;
  void (*fn_)() = nullptr;
  int (*call_)(void (*)(), void*) = nullptr;
};

// The same guard, named for lists of intersection records.
class JkListOwnerFree496 : public JkListOwnerFree {
 public:
  using JkListOwnerFree::JkListOwnerFree;
};
