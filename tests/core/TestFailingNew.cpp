// The global operator new and delete of a test program, over malloc and
// free, with the hook of TestFailingNew.h that makes one allocation fail.
#include "core/TestFailingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> gFailIn{0};  // allocations left until the failing one, 0 none

void* Take(std::size_t n) {
  long left = gFailIn.load();
  while (left > 0 && !gFailIn.compare_exchange_weak(left, left - 1)) {
  }
  if (left == 1) throw std::bad_alloc();
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

void* TakeNoThrow(std::size_t n) noexcept {
  try {
    return Take(n);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

void TestFailNewAt(long n) { gFailIn.store(n > 0 ? n : 0); }

long TestFailNewPending() { return gFailIn.load(); }

void* operator new(std::size_t n) { return Take(n); }
void* operator new[](std::size_t n) { return Take(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return TakeNoThrow(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return TakeNoThrow(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
