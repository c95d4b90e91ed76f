#pragma once
// The default collector of check error records and the set of fatal codes
// the fatal-error check can heal.
#include "DbApi.h"

struct PuErrRec;

// 1 for the codes the fatal-error check repairs in place when healing, 0 for
// every other value.
TARVO_DB_API int JkIsHealableFatalErr(int code);

// The collector of the full table check. A record whose type's bit is clear
// in JgCheckLevel (1 type 1, 2 type 2, 4 type 3, 8 type 4) is dropped with
// 1. After JkTopTabSkipHealableFatalErr a type-3 record of a healable code
// is dropped (0). Otherwise a copy is kept once in PuErrors (a record equal
// in every field is not kept twice), type 1 counted as a warning and types
// 2 and 3 as errors; another type is announced through GuiPrintf. 0.
TARVO_DB_API int JkTopTabCkLogErr(PuErrRec* rec);
// Switch the dropping of healable fatal records on and off (off at load).
TARVO_DB_API void JkTopTabSkipHealableFatalErr();
TARVO_DB_API void JkTopTabLogHealableFatalErr();
