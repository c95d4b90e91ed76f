#pragma once
// A scope guard over an array of records from the core allocator and its
// count: at scope exit each record is released (when a release is given and
// the count is positive), then the array freed. The healing's tests hold
// their arrays of curve items with it.
#include "core/JkMem.h"

template <class T>
class TtRecArrFree24 {
 public:
  using Release = void (*)(T* rec);
  TtRecArrFree24(T** array, const int* count, Release release = nullptr)
      : array_(array), count_(count), release_(release) {}
  ~TtRecArrFree24() {
    if (!array_ || !*array_) return;
    if (release_ && count_ && *count_ > 0) {
      for (int i = 0; i < *count_; ++i) release_(*array_ + i);
    }
    JkMemFree(array_);
  }
  TtRecArrFree24(const TtRecArrFree24&) = delete;
  TtRecArrFree24& operator=(const TtRecArrFree24&) = delete;

 private:
  T** array_;
  const int* count_;
  Release release_;
};
