#pragma once
// Time stamps (seconds since 1970, as records store them) and their text.
#include "core/CoreApi.h"

// Seconds since 1970-01-01 UTC (32-bit, as records store it).
TARVO_CORE_API int JkTime();
#ifdef TARVO_TEST_HOOKS
// Test hook: while t is non-zero JkTime answers t (a test steps the clock
// past an interval without waiting); 0 goes back to the system clock.
TARVO_CORE_API void JkTimeTestSet(int t);
#endif  // TARVO_TEST_HOOKS
// The local-time text of a time stamp, "Wed Jan 02 15:04:05 2030" (no line
// feed); per-thread buffer, valid until the thread's next call.
TARVO_CORE_API const char* JkTimeToAsc(int t);
// The local time formatted with strftime conversions (%d.%m.%Y ...) into out
// of size bytes; 1 (logged) for a null output or an empty format, 1 (an
// answer) when the text does not fit.
TARVO_CORE_API int JkTimeToFmt(int t, const char* format, char* out, int size);
// Wall-clock seconds since 1970 as a double (sub-second resolution).
TARVO_CORE_API double JkTimingGetWall();
