#pragma once
// Error reports of the core's memory, lists and numerics (internal: not
// exported). Numbers are those of data/msg/CoreList.ALERT.

enum JkCoreErrNum {
  kJkErrNoMemory = 1,   // out of memory
  kJkErrListSize = 2,   // element size differs from the caller's record
  kJkErrListIndex = 3,  // index outside the list
  kJkErrListArg = 4,    // bad list argument (null list, bad header, null element)
  kJkErrMemArg = 5,     // bad memory argument
  kJkErrListKind = 6,   // list kind not known or not allowed for the call
  kJkErrNumArg = 7,     // bad numeric argument (non-finite, singular)
};

// Logs the error with a printf-style detail and returns 1, so that callers
// can write `return JkCoreErr(...)`.
int JkCoreErr(int number, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
