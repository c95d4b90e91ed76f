#pragma once
// Memory of the core library. Every block the platform layers hand out comes
// from here, so one live-block count covers them all and a test can make the
// Nth allocation fail.
#include <cstddef>

#include "core/CoreApi.h"

// 0 and a new, uncleared block in *p; non-zero (and *p untouched) on failure.
TARVO_CORE_API int JkMemAlloc(size_t size, void** p);
// Frees *p (null allowed) and clears the pointer.
TARVO_CORE_API int JkMemFree(void** p);
// Resizes *p keeping its contents (null *p allocates); on failure *p is kept.
TARVO_CORE_API int JkMemResize(size_t size, void** p);
TARVO_CORE_API int JkMemSmrtResize(size_t size, void** p);
// A copy of size bytes of src in a new block.
TARVO_CORE_API int JkMemDup(size_t size, const void* src, void** p);
// Copies n bytes into dst of dstSize bytes; non-zero and nothing copied when n > dstSize.
TARVO_CORE_API int JkMemCpy(void* dst, size_t dstSize, const void* src, size_t n);
TARVO_CORE_API int JkMemZero(void* p, size_t n);
// The size a block from JkMemAlloc, JkMemResize or JkMemDup was last asked
// with, in *size (the same in every build, whatever the allocator rounds it
// up to); 0 for a null block. Only a block of this allocator may be asked
// about. JkMemSmrtResize may leave a block larger than it was asked for: its
// size is then the one it grew to.
TARVO_CORE_API int JkMemSize(const void* p, size_t* size);

// Typed conveniences over the calls above.
template <class T>
inline int JkMemAlloc(size_t size, T** p) {
  return JkMemAlloc(size, reinterpret_cast<void**>(p));
}
template <class T>
inline int JkMemFree(T** p) {
  return JkMemFree(reinterpret_cast<void**>(p));
}
template <class T>
inline int JkMemResize(size_t size, T** p) {
  return JkMemResize(size, reinterpret_cast<void**>(p));
}
template <class T>
inline int JkMemDup(size_t size, const void* src, T** p) {
  return JkMemDup(size, src, reinterpret_cast<void**>(p));
}

// The two calls behind core/JkAllocator.h, for standard containers: an
// allocation counted and open to the test hook like JkMemAlloc (null, logged
// as out of memory, when it fails) but kept out of JkMemTestLiveBlocks, since
// a container that keeps its capacity between calls would read as a leak
// there. Container memory is returned with JkMemContainerFree (null allowed).
TARVO_CORE_API void* JkMemContainerAlloc(size_t size);
TARVO_CORE_API void JkMemContainerFree(void* p);

#ifdef TARVO_TEST_HOOKS
// Test hooks.
// Number of blocks allocated and not yet freed.
TARVO_CORE_API long JkMemTestLiveBlocks();
// Make the n-th allocation from now (1 = the next one) fail; 0 turns it off.
TARVO_CORE_API void JkMemTestFailAt(long n);
// Allocations made since start-up (successful or not); lets a test walk every
// allocation point of an operation.
TARVO_CORE_API long JkMemTestAllocCount();
#endif  // TARVO_TEST_HOOKS
