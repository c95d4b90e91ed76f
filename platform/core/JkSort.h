#pragma once
// Sorting of plain integer arrays (lists have their own sort in JkList.h).
#include <cstdint>

#include "core/CoreApi.h"

// Sorts count 32-bit integers ascending in place. A count of 0 or 1 does
// nothing; a negative count, or a null array with a positive count, is
// logged and answers 1 with nothing changed.
TARVO_CORE_API int SortInt(int count, int32_t* array);
