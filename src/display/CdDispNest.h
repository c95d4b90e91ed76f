#pragma once
// The highlight nesting: drawing routines that highlight what they draw on
// behalf of an outer one enter a level; the value kept from the outermost
// level decides whether the nested drawing shows highlighted.
#include "DbApi.h"

// enter non-zero: the value is kept when no level is open yet, and a level
// is opened. enter 0: a level is closed (never below none). 0.
TARVO_DB_API int CdDispNestSet(int enter, int value);
// The open levels into *count and the kept value into *value (either may be
// null). 0.
TARVO_DB_API int CdDispNestGet(int* count, int* value);
