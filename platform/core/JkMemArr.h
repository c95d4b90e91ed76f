#pragma once
// Arrays on top of JkMem: a block of rows, and scope guards that free an
// array of 4- or 8-byte items, with an optional clean-up of each item, when
// a scope is left.
#include <cstddef>
#include <type_traits>

#include "core/CoreApi.h"

// One block holding a table of `rows` row pointers followed by the rows
// themselves (rowBytes each, zeroed, each row aligned for any scalar).
// The caller frees the whole with JkMemFree(out). rows may be 0.
TARVO_CORE_API int JkMemAllocA2(size_t rows, size_t rowBytes, void*** out);
template <class T>
inline int JkMemAllocA2(size_t rows, size_t rowBytes, T*** out) {
  return JkMemAllocA2(rows, rowBytes, reinterpret_cast<void***>(out));
}

// Guard over {address of an array pointer, address of its item count, item
// clean-up or none}: at scope exit, when the array exists, the clean-up (when
// given and the count is positive) runs on the address of every item, then
// the array is freed with JkMemFree and the pointer cleared.
class TARVO_CORE_API JkMemArrayGuard {
 public:
  ~JkMemArrayGuard();
  JkMemArrayGuard(const JkMemArrayGuard&) = delete;
  JkMemArrayGuard& operator=(const JkMemArrayGuard&) = delete;

 protected:
  JkMemArrayGuard(void** arr, const int* count, size_t itemSize, void (*fn)(), int (*call)(void (*)(), void*))
      : arr_(arr), count_(count), itemSize_(itemSize), fn_(fn), call_(call) {}
  template <class T>
  static int Call(void (*fn)(), void* item) {
    return reinterpret_cast<int (*)(T*)>(fn)(static_cast<T*>(item));
  }

 private:
  void** arr_;
  const int* count_;
  size_t itemSize_;
  void (*fn_)();
  int (*call_)(void (*)(), void*);
};

class JkMemArray4Free : public JkMemArrayGuard {
 public:
  template <class T>
  JkMemArray4Free(T** arr, const int* count, int (*clean)(std::type_identity_t<T>*) = nullptr)
      : JkMemArrayGuard(reinterpret_cast<void**>(arr), count, sizeof(T), reinterpret_cast<void (*)()>(clean),
                        clean ? &Call<T> : nullptr) {
    static_assert(sizeof(T) == 4, "JkMemArray4Free holds 4-byte items");
  }
};

class JkMemArray8Free : public JkMemArrayGuard {
 public:
  template <class T>
  JkMemArray8Free(T** arr, const int* count, int (*clean)(std::type_identity_t<T>*) = nullptr)
      : JkMemArrayGuard(reinterpret_cast<void**>(arr), count, sizeof(T), reinterpret_cast<void (*)()>(clean),
                        clean ? &Call<T> : nullptr) {
    static_assert(sizeof(T) == 8, "JkMemArray8Free holds 8-byte items");
  }
};

// Frees an array a geometry routine allocated in one block (null allowed:
// nothing to free) and clears the pointer; 0.
TARVO_CORE_API int JkMemFreeArr3D(void** arr);
template <class T>
inline int JkMemFreeArr3D(T** arr) {
  return JkMemFreeArr3D(reinterpret_cast<void**>(arr));
}
