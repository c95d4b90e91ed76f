// Sorting of plain integer arrays.
#include "core/JkSort.h"

#include <algorithm>
#include <cstring>

#include "core/JkCoreAlert.h"

// Two checked helpers for arrays the caller owns: one sorts a whole int32_t array, the other adds
// a single element to an array already in order. Both test their arguments before they write.
int SortInt(int count, int32_t* array) {
  if (count < 0) return JkCoreAlert(kJkCoreNumArg, "SortInt", "count");
  if (count < 2) return 0;
  if (!array) return JkCoreAlert(kJkCoreListArg, "SortInt", "array");
  std::sort(array, array + count);
  return 0;
}

// A binary search finds the slot, then the tail moves up by one. Inserting 4 into 1, 3, 5: mid 1
// gives lo 2, mid 2 gives hi 2, so 5 moves to index 3 and 4 lands at index 2.
int JkSortIns2(void* array, int* count, const void* element, int size, int (*cmp)(const void*, const void*)) {
  if (!array || !count || !element || !cmp) return JkCoreAlert(kJkCoreListArg, "JkSortIns2", "argument");
  if (*count < 0 || size < 1) return JkCoreAlert(kJkCoreNumArg, "JkSortIns2", "count");
  auto* base = static_cast<unsigned char*>(array);
  const size_t sz = static_cast<size_t>(size);
  int lo = 0, hi = *count;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    const int c = cmp(base + static_cast<size_t>(mid) * sz, element);
    if (c == 0) return 0;
    if (c < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  // The source and target ranges overlap, hence memmove rather than memcpy. With lo equal to
  // *count it moves 0 bytes and the element is appended.
  std::memmove(base + (static_cast<size_t>(lo) + 1) * sz, base + static_cast<size_t>(lo) * sz,
               static_cast<size_t>(*count - lo) * sz);
  std::memcpy(base + static_cast<size_t>(lo) * sz, element, sz);
  ++*count;
  return 0;
}
