#pragma once
// Internal: the font module's alerts of this build ("Font.ALERT", relative to
// fnErrBaseGet) and the one helper through which the module logs them.

// Numbers of "Font.ALERT" for the diagnostics of this build.
enum FnErr : int {
  kFnErrNullArg = 9001,    // "%s: a required argument is missing"
  kFnErrNoMemory = 9003,   // "%s: out of memory"
  kFnErrBadBuffer = 9010,  // "%s: the text buffer does not hold its items" (op: type and word)
  kFnErrBadFont = 9011,    // "%s: the stroke font is damaged" (op: what and where)
};

// Logs font alert n with a detail text (the operation, what failed) and
// returns 1.
int FnErrLog(int n, const char* detail);
