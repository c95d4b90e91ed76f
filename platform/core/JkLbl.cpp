// Copies of topological labels.
#include "core/JkLbl.h"

#include <cstring>

#include "core/JkCoreAlert.h"
#include "core/JkMem.h"

// Counts the words before the terminating 0, then copies them and the 0 into a new block.
int JkLblDup(const int* label, int** out) {
  if (out) *out = nullptr;
  if (!label || !out) return JkCoreAlert(kJkCoreBadArgument, "JkLblDup");
  int n = 0;
  while (label[n] != 0) {
    // For 7, 3, 0 the count ends at 2, so three words are copied.
    if (++n >= JK_LBL_MAX_WORDS) return JkCoreAlert(kJkCoreBadArgument, "JkLblDup");
  }
  const size_t bytes = sizeof(int) * static_cast<size_t>(n + 1);
  int* copy = nullptr;
  if (JkMemAlloc(bytes, &copy) != 0) return 1;
  std::memcpy(copy, label, bytes);
  *out = copy;
  return 0;
}
