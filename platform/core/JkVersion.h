#pragma once
// The build's version text, which callers read the build's date from.
#include "core/CoreApi.h"

// "Tarvo <feature version>: <mm/dd/yyyy> (<system>)", the date being the day
// the core was compiled, cut to size - 1 bytes at a character boundary (a
// size below 1 gives ""). The text lives in a per-thread buffer, valid until
// the thread's next call.
TARVO_CORE_API const char* GetVerNum(int size);
#ifdef TARVO_TEST_HOOKS
// Test hook: the text GetVerNum answers from now on (null: the build's own).
TARVO_CORE_API void GetVerNumTestSet(const char* text);
#endif  // TARVO_TEST_HOOKS
