#pragma once
// Searches of the target through object filters: the objects of its
// history whose general attributes mark them (the third further attribute
// byte is 1), and its first view of a name.
#include "DbApi.h"

// count := 0, list := null; visits the history (CdTargTravHist) collecting
// the marked objects: the count and an index array the caller frees
// (JkMemFree, null when none). 1 when the visit fails (nothing kept).
TARVO_DB_API int CdTargGetSupp(int* count, int** list);
// found := the first view of the target (CdTargTravViews) named name
// exactly, -1 when none; 1 when the visit fails.
int CdTargViewFind(const char* name, int* found);
