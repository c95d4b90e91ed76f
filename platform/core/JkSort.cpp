// Sorting of plain integer arrays.
#include "core/JkSort.h"

#include <algorithm>

#include "core/JkCoreAlert.h"

int SortInt(int count, int32_t* array) {
  if (count < 0) return JkCoreAlert(kJkCoreNumArg, "SortInt", "count");
  if (count < 2) return 0;
  if (!array) return JkCoreAlert(kJkCoreListArg, "SortInt", "array");
  std::sort(array, array + count);
  return 0;
}
