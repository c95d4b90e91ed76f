#pragma once
// Two short lists of names that a command keeps while it runs, numbered 1
// and 2, held by the library.
#include "DbApi.h"

// The two name lists of a command (1 and 2; entries of 256 bytes).
// cmd -1 deletes both, 0 empties both, 1 or 2 adds name to that list unless
// it is there (making the list on first use); any other cmd does nothing.
// 0, or 1 when a list cannot be made or extended (or holds entries of
// another size).
TARVO_DB_API int CdNameList(int cmd, const char* name);
// 1 when list 1 or 2 holds an entry equal to name byte for byte, else 0.
TARVO_DB_API int CdNameOnList(int list, const char* name);
// Copies entry index (from 0) of list 1 or 2 into out (256 bytes) and
// returns 1; 0 with out empty for another list, a missing list or an index
// outside it.
TARVO_DB_API int CdNameRetrieve(int list, int index, char* out);
