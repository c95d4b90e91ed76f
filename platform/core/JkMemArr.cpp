// Row arrays and array guards.
#include "core/JkMemArr.h"

#include <cstring>

#include "core/JkCoreAlert.h"
#include "core/JkMem.h"

// Builds row tables that share one block with their rows, and frees arrays at scope exit or on
// request. Blocks come from and return to JkMem, so one JkMemFree releases table and rows
// together.
int JkMemAllocA2(size_t rows, size_t rowBytes, void*** out) {
  if (!out) return JkCoreAlert(kJkCoreMemArg, "JkMemAllocA2", "null result pointer");
  // Rows start after the pointer table and keep 8-byte alignment.
  const size_t stride = (rowBytes + 7) / 8 * 8;
  const size_t limit = size_t{1} << 38;
  // Dividing the limit instead of multiplying the sizes keeps the check itself from overflowing;
  // zero rows skip the division.
  if (rows > limit / sizeof(void*) || (rows && stride > (limit - rows * sizeof(void*)) / rows))
    return JkCoreAlert(kJkCoreNoMemory, "JkMemAllocA2");
  const size_t table = rows * sizeof(void*);
  char* block = nullptr;
  if (JkMemAlloc(table + rows * stride, &block) != 0) return 1;
  void** ptrs = reinterpret_cast<void**>(block);
  std::memset(block + table, 0, rows * stride);
  // With 8-byte pointers, 3 rows of 12 bytes start at offsets 24, 40 and 56.
  for (size_t r = 0; r < rows; ++r) ptrs[r] = block + table + r * stride;
  *out = ptrs;
  return 0;
}

JkMemArrayGuard::~JkMemArrayGuard() {
  if (!arr_ || !*arr_) return;
  if (call_ && count_ && *count_ > 0) {
    char* base = static_cast<char*>(*arr_);
    for (int i = 0; i < *count_; ++i) {
      try {
        call_(fn_, base + static_cast<size_t>(i) * itemSize_);
      } catch (...) {
        // Keep releasing: a destructor must not let the exception out.
        JkCoreCaught("JkMemArrayGuard");
      }
    }
  }
  JkMemFree(arr_);
}

int JkMemFreeArr3D(void** arr) {
  if (!arr || !*arr) return 0;
  return JkMemFree(arr);
}
