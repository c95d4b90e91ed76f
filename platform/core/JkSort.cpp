// Sorting of plain integer arrays.
#include "core/JkSort.h"

#include <algorithm>

#include "core/JkCoreErr.h"

int SortInt(int count, int32_t* array) {
  if (count < 0) return JkCoreErr(kJkErrNumArg, "SortInt: negative count %d", count);
  if (count < 2) return 0;
  if (!array) return JkCoreErr(kJkErrListArg, "SortInt: null array");
  std::sort(array, array + count);
  return 0;
}
