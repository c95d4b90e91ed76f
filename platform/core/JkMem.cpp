// Memory of the core library: malloc/realloc with a live-block count, a test
// hook that makes a chosen allocation fail, and each block's asked size kept
// in front of it so that the size a caller reads back is the same in every
// build (the allocator's own rounding differs between builds).
#include "core/JkMem.h"

#include <sys/mman.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/JkCoreAlert.h"

namespace {

// Blocks may be taken inside parallel loops of the geometry and display
// layers, so the counters are atomic.
std::atomic<long> gLive{0};
std::atomic<long> gAllocs{0};
std::atomic<long> gFailAt{0};  // absolute allocation number that fails, 0 = none

// No block of the library comes near this; larger requests are refused
// before they reach the allocator (AddressSanitizer aborts on absurd sizes
// instead of returning null).
constexpr size_t kMaxBlock = size_t{1} << 38;

// Every block is preceded by a header of this many bytes holding the size it
// was asked with; the caller's pointer stays aligned as malloc's is.
constexpr size_t kHead = alignof(std::max_align_t);
static_assert(kHead >= sizeof(size_t), "the header holds a size");

// The allocator's block behind a caller's pointer, and the other way round.
void* BaseOf(void* p) { return static_cast<unsigned char*>(p) - kHead; }
const void* BaseOf(const void* p) { return static_cast<const unsigned char*>(p) - kHead; }
void* UserOf(void* base, size_t size) {
  std::memcpy(base, &size, sizeof size);
  return static_cast<unsigned char*>(base) + kHead;
}
size_t AskedSize(const void* p) {
  size_t size = 0;
  std::memcpy(&size, BaseOf(p), sizeof size);
  return size;
}

// One allocation attempt: counts it and says whether it may go ahead.
bool AllocAllowed(size_t size, const char* who) {
  const long n = ++gAllocs;
  const long failAt = gFailAt.load();
  const bool hooked = failAt != 0 && n == failAt;  // the test hook's failure, once
  if (hooked) gFailAt.store(0);
  if (hooked || size > kMaxBlock) {
    JkCoreAlert(kJkCoreNoMemory, who);
    return false;
  }
  return true;
}

// Asks the system to back the whole 2 MB stretches of a block of 8 MB or
// more with large pages, so that its first touch faults in a few large
// pages instead of thousands of small ones (a million-record list is many
// megabytes, each small page a fault). A hint: nothing changes without it.
void LargePages(void* base, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr uintptr_t kLarge = uintptr_t(2) << 20;
  if (bytes < 4 * kLarge) return;
  const uintptr_t lo = (reinterpret_cast<uintptr_t>(base) + kLarge - 1) & ~(kLarge - 1);
  const uintptr_t hi = (reinterpret_cast<uintptr_t>(base) + bytes) & ~(kLarge - 1);
  if (hi > lo) ::madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_HUGEPAGE);
#else
  (void)base;
  (void)bytes;
#endif
}

}  // namespace

int JkMemAlloc(size_t size, void** p) {
  if (!p) return JkCoreAlert(kJkCoreMemArg, "JkMemAlloc", "null result pointer");
  if (!AllocAllowed(size, "JkMemAlloc")) return 1;
  void* b = std::malloc(kHead + size);
  if (!b) return JkCoreAlert(kJkCoreNoMemory, "JkMemAlloc");
  LargePages(b, kHead + size);
  ++gLive;
  *p = UserOf(b, size);
  return 0;
}

int JkMemFree(void** p) {
  if (!p) return 0;
  if (*p) {
    std::free(BaseOf(*p));
    --gLive;
    *p = nullptr;
  }
  return 0;
}

int JkMemResize(size_t size, void** p) {
  if (!p) return JkCoreAlert(kJkCoreMemArg, "JkMemResize", "null block pointer");
  if (!*p) return JkMemAlloc(size, p);
  if (!AllocAllowed(size, "JkMemResize")) return 1;
  void* b = std::realloc(BaseOf(*p), kHead + size);
  if (!b) return JkCoreAlert(kJkCoreNoMemory, "JkMemResize");
  LargePages(b, kHead + size);
  *p = UserOf(b, size);
  return 0;
}

int JkMemSmrtResize(size_t size, void** p) {
  // Grows by at least half of the block's size, so that a caller that grows
  // a block one record at a time does not copy it every time. A block that
  // is already large enough is kept as it is, with the size it has.
  if (!p) return JkCoreAlert(kJkCoreMemArg, "JkMemSmrtResize", "null block pointer");
  if (!*p) return JkMemAlloc(size, p);
  const size_t have = AskedSize(*p);
  if (size <= have) return 0;
  size_t want = have + have / 2;
  if (want < size) want = size;
  if (want > kMaxBlock && size <= kMaxBlock) want = size;
  return JkMemResize(want, p);
}

int JkMemDup(size_t size, const void* src, void** p) {
  if (!p || (!src && size)) return JkCoreAlert(kJkCoreMemArg, "JkMemDup", p ? "null source" : "null result pointer");
  void* b = nullptr;
  if (JkMemAlloc(size, &b) != 0) return 1;
  if (size) std::memcpy(b, src, size);
  *p = b;
  return 0;
}

int JkMemCpy(void* dst, size_t dstSize, const void* src, size_t n) {
  if (n == 0) return 0;
  if (!dst || !src) return JkCoreAlert(kJkCoreMemArg, "JkMemCpy", dst ? "null source" : "null destination");
  if (n > dstSize) return JkCoreAlert(kJkCoreMemArg, "JkMemCpy", "more bytes than the destination holds");
  std::memmove(dst, src, n);
  return 0;
}

int JkMemZero(void* p, size_t n) {
  if (n == 0) return 0;
  if (!p) return JkCoreAlert(kJkCoreMemArg, "JkMemZero", "null block");
  std::memset(p, 0, n);
  return 0;
}

int JkMemSize(const void* p, size_t* size) {
  if (!size) return JkCoreAlert(kJkCoreMemArg, "JkMemSize", "null result pointer");
  *size = p ? AskedSize(p) : 0;
  return 0;
}

void* JkMemContainerAlloc(size_t size) {
  if (!AllocAllowed(size, "container")) return nullptr;
  // Through operator new, so a test program's failing operator new reaches
  // container growth as well.
  void* b = ::operator new(size ? size : 1, std::nothrow);
  if (!b) JkCoreAlert(kJkCoreNoMemory, "container");
  return b;
}

void JkMemContainerFree(void* p) { ::operator delete(p); }

#ifdef TARVO_TEST_HOOKS
long JkMemTestLiveBlocks() { return gLive.load(); }

void JkMemTestFailAt(long n) { gFailAt.store(n > 0 ? gAllocs.load() + n : 0); }

long JkMemTestAllocCount() { return gAllocs.load(); }
#endif  // TARVO_TEST_HOOKS
