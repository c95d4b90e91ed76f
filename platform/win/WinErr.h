#pragma once
// Internal: error reporting of the Windows-call layer over "Win.ALERT",
// loaded on first use.
#include "core/JkMsg.h"

enum WinErr : int {
  kWinErrNullArg = 1,   // %s: a required argument is missing
  kWinErrNoMemory = 2,  // %s: out of memory
  kWinErrInternal = 3,  // %s: an exception the layer did not expect
  kWinErrFreeType = 4,  // %s: the font library could not be started
  kWinErrFontList = 5,  // %s: the installed faces could not be listed
  kWinErrFaceFile = 6,  // %s: the face file cannot be read: %s
};

int WinErrID();

// Logs alert n with its arguments; 1.
template <class... A>
inline int WinErrLog(int n, A... args) {
  JkErrLogFmt(WinErrID(), n, "", 0, args...);
  return 1;
}
// Inside a catch (...): the exception in flight under op; 1.
inline int WinErrCaught(const char* op) {
  return WinErrLog(JkErrCaughtNoMemory() ? kWinErrNoMemory : kWinErrInternal, op);
}

// The planned failures of the test hooks: true when this call of the named
// call is to fail (always false in a build without them).
bool WinFailNow(const char* call);
