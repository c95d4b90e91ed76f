#pragma once
// Sorting of plain integer arrays (lists have their own sort in JkList.h).
#include <cstdint>

#include "core/CoreApi.h"

// Sorts count 32-bit integers ascending in place. A count of 0 or 1 does
// nothing; a negative count, or a null array with a positive count, is
// logged and answers 1 with nothing changed.
TARVO_CORE_API int SortInt(int count, int32_t* array);

// Inserts element (size bytes) into the array of *count elements sorted by
// cmp (negative, 0, positive as for qsort), keeping the order, unless an
// equal element is already present; *count grows by one when it inserts. The
// array must have room for *count + 1 elements. 0; 1 for a null argument, a
// negative count or a size below 1 (logged), nothing changed.
TARVO_CORE_API int JkSortIns2(void* array, int* count, const void* element, int size,
                              int (*cmp)(const void*, const void*));
