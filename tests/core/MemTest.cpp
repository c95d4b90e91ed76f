// Memory of the core: live-block count, the failure hook, bounded copies,
// row arrays and array guards.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/JkMem.h"
#include "core/JkMemArr.h"
#include "core/JkMsg.h"

namespace {

TEST(JkMem, AllocFreeKeepsLiveCountBalanced) {
  // Taken as a difference, because other tests in the same process may have left blocks live.
  long start = JkMemTestLiveBlocks();
  void* p = nullptr;
  ASSERT_EQ(JkMemAlloc(100, &p), 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), start + 1);
  EXPECT_EQ(JkMemFree(&p), 0);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), start);
  // JkMemFree sets the pointer to null, so a repeated call on the same variable does nothing and
  // the live count stays right.
  EXPECT_EQ(JkMemFree(&p), 0) << "freeing a null pointer is allowed";
  EXPECT_EQ(JkMemFree(static_cast<void**>(nullptr)), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), start);
}

TEST(JkMem, ZeroSizeAllocationGivesAFreeableBlock) {
  long start = JkMemTestLiveBlocks();
  void* p = nullptr;
  ASSERT_EQ(JkMemAlloc(0, &p), 0);
  EXPECT_NE(p, nullptr);
  JkMemFree(&p);
  EXPECT_EQ(JkMemTestLiveBlocks(), start);
}

TEST(JkMem, FailAtMakesExactlyTheNthAllocationFail) {
  long start = JkMemTestLiveBlocks();
  void* a = nullptr;
  void* b = nullptr;
  void* c = nullptr;
  JkMemTestFailAt(2);
  EXPECT_EQ(JkMemAlloc(8, &a), 0);
  // A marker that is never followed; it shows that a failed call leaves the caller's pointer
  // exactly as it was and does not set it to null.
  b = reinterpret_cast<void*>(uintptr_t{0x1234});
  EXPECT_EQ(JkMemAlloc(8, &b), 1);
  EXPECT_EQ(b, reinterpret_cast<void*>(uintptr_t{0x1234})) << "the result pointer is untouched on failure";
  EXPECT_EQ(JkMemAlloc(8, &c), 0) << "the hook fires once";
  JkMemFree(&a);
  JkMemFree(&c);
  EXPECT_EQ(JkMemTestLiveBlocks(), start);
}

TEST(JkMem, FailAtZeroTurnsTheHookOff) {
  JkMemTestFailAt(1);
  JkMemTestFailAt(0);
  void* p = nullptr;
  EXPECT_EQ(JkMemAlloc(8, &p), 0);
  JkMemFree(&p);
}

TEST(JkMem, AllocCountAdvancesOnSuccessAndFailure) {
  long n0 = JkMemTestAllocCount();
  void* p = nullptr;
  JkMemAlloc(4, &p);
  JkMemTestFailAt(1);
  void* q = nullptr;
  JkMemAlloc(4, &q);
  // Attempts are counted, not successes, which lets a test measure a sequence once and then fail
  // each of its allocations by number.
  EXPECT_EQ(JkMemTestAllocCount(), n0 + 2);
  EXPECT_EQ(q, nullptr);
  JkMemFree(&p);
}

TEST(JkMem, AllocationFailureIsLogged) {
  int before = JkErrTestCount();
  JkMemTestFailAt(1);
  void* p = nullptr;
  EXPECT_EQ(JkMemAlloc(16, &p), 1);
  EXPECT_GT(JkErrTestCount(), before);
}

TEST(JkMem, AbsurdSizeIsRefusedNotFatal) {
  void* p = nullptr;
  // The largest size_t: adding even one byte of bookkeeping would wrap it to 0 and turn the
  // request into a tiny block that looks valid.
  EXPECT_EQ(JkMemAlloc(static_cast<size_t>(-1), &p), 1);
  EXPECT_EQ(p, nullptr);
}

TEST(JkMem, ResizeKeepsContentsAndKeepsBlockOnFailure) {
  long start = JkMemTestLiveBlocks();
  char* p = nullptr;
  ASSERT_EQ(JkMemResize(4, &p), 0) << "a null block is allocated";
  EXPECT_EQ(JkMemTestLiveBlocks(), start + 1);
  std::memcpy(p, "abcd", 4);
  ASSERT_EQ(JkMemResize(1000, &p), 0);
  EXPECT_EQ(std::memcmp(p, "abcd", 4), 0);
  char* before = p;
  JkMemTestFailAt(1);
  EXPECT_EQ(JkMemResize(100000, &p), 1);
  // On failure the old block is still owned and intact, so the caller must go on using and freeing
  // it.
  EXPECT_EQ(p, before);
  EXPECT_EQ(std::memcmp(p, "abcd", 4), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), start + 1);
  JkMemFree(&p);
  EXPECT_EQ(JkMemTestLiveBlocks(), start);
}

TEST(JkMem, SmartResizeGrowsAheadAndKeepsContents) {
  char* p = nullptr;
  ASSERT_EQ(JkMemSmrtResize(16, reinterpret_cast<void**>(&p)), 0);
  for (int i = 0; i < 16; ++i) p[i] = static_cast<char>(i);
  // Writing the last byte of each size touches the end of what was asked for. n starts at 17, so
  // these writes never reach the first 16 bytes checked below.
  for (size_t n = 17; n < 5000; n += 7) {
    ASSERT_EQ(JkMemSmrtResize(n, reinterpret_cast<void**>(&p)), 0);
    p[n - 1] = 1;
  }
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], static_cast<char>(i));
  JkMemFree(&p);
}

TEST(JkMem, DupCopiesTheBytes) {
  const char src[] = "hello";
  char* d = nullptr;
  // sizeof src is 6 and includes the terminating zero, without which EXPECT_STREQ would read past
  // the copy.
  ASSERT_EQ(JkMemDup(sizeof src, src, &d), 0);
  EXPECT_STREQ(d, "hello");
  JkMemFree(&d);
  EXPECT_EQ(JkMemDup(4, nullptr, &d), 1);
}

// The size read back is the one asked for, in every build: the allocator
// serves 20 bytes as 24 without AddressSanitizer and as 20 with it.
TEST(JkMem, SizeOfABlockIsTheSizeItWasAskedWith) {
  struct Case {
    size_t alloc;   // asked of JkMemAlloc
    size_t resize;  // then asked of JkMemResize
  };
  // The pairs cover an unchanged size, growth, a start from zero bytes and a shrink; 4096 to 5000
  // does the same with a larger block.
  const Case cases[] = {{20, 20}, {1, 3}, {0, 17}, {40, 12}, {4096, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alloc);
    void* p = nullptr;
    ASSERT_EQ(JkMemAlloc(c.alloc, &p), 0);
    // Starts at 7, a size that no case uses, so the value compared must come from JkMemSize.
    size_t n = 7;
    EXPECT_EQ(JkMemSize(p, &n), 0);
    EXPECT_EQ(n, c.alloc);
    ASSERT_EQ(JkMemResize(c.resize, &p), 0);
    EXPECT_EQ(JkMemSize(p, &n), 0);
    EXPECT_EQ(n, c.resize);
    void* d = nullptr;
    ASSERT_EQ(JkMemDup(c.resize, p, &d), 0);
    EXPECT_EQ(JkMemSize(d, &n), 0);
    EXPECT_EQ(n, c.resize);
    JkMemFree(&d);
    JkMemFree(&p);
  }
  size_t n = 7;
  EXPECT_EQ(JkMemSize(nullptr, &n), 0);
  EXPECT_EQ(n, 0u);
  void* p = nullptr;
  EXPECT_EQ(JkMemSize(p, nullptr), 1);
}

// A smart resize grows by half the block's size at least, and that grown
// size is what the block then reads as; one already large enough is kept.
TEST(JkMem, SmartResizeGrowsByHalfAndKeepsALargeBlock) {
  void* p = nullptr;
  ASSERT_EQ(JkMemAlloc(20, &p), 0);
  size_t n = 0;
  // 12 fits in the block of 20, which is kept and still reads as 20, not 12.
  ASSERT_EQ(JkMemSmrtResize(12, &p), 0);
  EXPECT_EQ(JkMemSize(p, &n), 0);
  EXPECT_EQ(n, 20u);
  // 21 does not fit, and half as much again gives 20 + 10 = 30. For the 100 asked next that rule
  // gives only 45, so the request itself decides.
  ASSERT_EQ(JkMemSmrtResize(21, &p), 0);
  EXPECT_EQ(JkMemSize(p, &n), 0);
  EXPECT_EQ(n, 30u);
  ASSERT_EQ(JkMemSmrtResize(100, &p), 0);
  EXPECT_EQ(JkMemSize(p, &n), 0);
  EXPECT_EQ(n, 100u);
  JkMemFree(&p);
}

TEST(JkMem, CpyIsBoundedByTheDestination) {
  char dst[4] = {'x', 'x', 'x', 'x'};
  EXPECT_NE(JkMemCpy(dst, sizeof dst, "abcdef", 6), 0);
  EXPECT_EQ(dst[0], 'x') << "nothing is copied when it does not fit";
  EXPECT_EQ(JkMemCpy(dst, sizeof dst, "abcd", 4), 0);
  EXPECT_EQ(std::memcmp(dst, "abcd", 4), 0);
  // Moves "abc" one place up inside the same array. A plain forward byte copy would read bytes it
  // had just written and give "aaaa".
  EXPECT_EQ(JkMemCpy(dst + 1, 3, dst, 3), 0) << "overlapping copies are allowed";
  EXPECT_EQ(std::memcmp(dst, "aabc", 4), 0);
  EXPECT_EQ(JkMemCpy(nullptr, 4, "a", 1), 1);
}

TEST(JkMem, ZeroClearsAndRejectsNull) {
  int v[3] = {1, 2, 3};
  EXPECT_EQ(JkMemZero(v, sizeof v), 0);
  EXPECT_EQ(v[0] | v[1] | v[2], 0);
  EXPECT_EQ(JkMemZero(nullptr, 4), 1);
  // Zero bytes to clear is no error even without a pointer; only a non-zero size makes the null a
  // refusal.
  EXPECT_EQ(JkMemZero(nullptr, 0), 0);
}

TEST(JkMemAllocA2, RowsAreZeroedSeparateAndFreedAsOneBlock) {
  long start = JkMemTestLiveBlocks();
  char** rows = nullptr;
  ASSERT_EQ(JkMemAllocA2(5, 37, &rows), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), start + 1);
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 37; ++c) EXPECT_EQ(rows[r][c], 0);
    // Rows start on 8-byte boundaries, and 37 is not a multiple of 8, so the distance between rows
    // has to be rounded up.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(rows[r]) % 8, 0u);
  }
  // All rows are filled before any is checked; testing each right after its own fill would miss a
  // later row that overwrites it.
  for (int r = 0; r < 5; ++r) std::memset(rows[r], 'a' + r, 37);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(rows[r][36], 'a' + r) << "rows do not overlap";
  JkMemFree(&rows);
  EXPECT_EQ(JkMemTestLiveBlocks(), start);
}

TEST(JkMemFreeArr3D, FreesTheBlockAndTakesNull) {
  const long start = JkMemTestLiveBlocks();
  double** rows = nullptr;
  ASSERT_EQ(JkMemAllocA2(3, 24, &rows), 0);
  EXPECT_EQ(JkMemFreeArr3D(&rows), 0);
  EXPECT_EQ(rows, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), start);
  double* never = nullptr;
  EXPECT_EQ(JkMemFreeArr3D(&never), 0);
  EXPECT_EQ(JkMemFreeArr3D(static_cast<void**>(nullptr)), 0);
}

TEST(JkMemAllocA2, NoRowsAndFailure) {
  long start = JkMemTestLiveBlocks();
  char** rows = nullptr;
  ASSERT_EQ(JkMemAllocA2(0, 37, &rows), 0);
  JkMemFree(&rows);
  JkMemTestFailAt(1);
  EXPECT_EQ(JkMemAllocA2(3, 10, &rows), 1);
  EXPECT_EQ(rows, nullptr);
  // About 10^15 bytes, a product that still fits a 64-bit size_t, so it must be refused for its
  // size and not for an overflow.
  EXPECT_EQ(JkMemAllocA2(size_t{1} << 40, 1000, &rows), 1);
  EXPECT_EQ(JkMemTestLiveBlocks(), start);
}

int gCleaned = 0;
int gCleanedSum = 0;
int CleanInt(int* v) {
  ++gCleaned;
  gCleanedSum += *v;
  return 0;
}
// Gets the address of the slot and frees the block the slot points to. The array holding the slots
// is left to the guard.
int CleanPtr(double** v) {
  ++gCleaned;
  JkMemFree(v);
  return 0;
}

TEST(JkMemArrayFree, GuardCleansEveryItemThenFreesOnScopeExit) {
  long start = JkMemTestLiveBlocks();
  gCleaned = gCleanedSum = 0;
  {
    int* arr = nullptr;
    int n = 4;
    ASSERT_EQ(JkMemAlloc(n * sizeof(int), &arr), 0);
    for (int i = 0; i < n; ++i) arr[i] = i + 1;
    // Declared after arr and n, so it is destroyed before them and the addresses it was given are
    // still valid when it runs.
    JkMemArray4Free guard(&arr, &n, CleanInt);
  }
  EXPECT_EQ(gCleaned, 4);
  // 1 + 2 + 3 + 4, so each item was visited once and read before the array was freed.
  EXPECT_EQ(gCleanedSum, 10);
  EXPECT_EQ(JkMemTestLiveBlocks(), start);

  gCleaned = 0;
  {
    double** arr = nullptr;
    int n = 3;
    ASSERT_EQ(JkMemAlloc(n * sizeof(double*), &arr), 0);
    for (int i = 0; i < n; ++i) ASSERT_EQ(JkMemAlloc(sizeof(double), &arr[i]), 0);
    JkMemArray8Free guard(&arr, &n, CleanPtr);
  }
  EXPECT_EQ(gCleaned, 3);
  EXPECT_EQ(JkMemTestLiveBlocks(), start) << "the items' own blocks are released by the clean-up";
}

TEST(JkMemArrayFree, GuardWithoutCleanupOrArrayAndOnException) {
  long start = JkMemTestLiveBlocks();
  {
    int* arr = nullptr;
    int n = 0;
    JkMemArray4Free guard(&arr, &n);  // nothing held: nothing done
  }
  try {
    int* arr = nullptr;
    int n = 2;
    ASSERT_EQ(JkMemAlloc(n * sizeof(int), &arr), 0);
    JkMemArray4Free guard(&arr, &n);
    // Leaves the block without reaching its end, so only the guard's destructor can free the
    // array.
    throw 5;
  } catch (int) {
  }
  EXPECT_EQ(JkMemTestLiveBlocks(), start) << "the guard frees on unwinding too";
}

}  // namespace
