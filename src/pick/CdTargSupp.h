#pragma once
// The objects of the target's history whose general attributes mark them
// (the third further attribute byte is 1).
#include "DbApi.h"

// count := 0, list := null; visits the history (CdTargTravHist) collecting
// the marked objects: the count and an index array the caller frees
// (JkMemFree, null when none). 1 when the visit fails (nothing kept).
TARVO_DB_API int CdTargGetSupp(int* count, int** list);
