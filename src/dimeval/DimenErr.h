#pragma once
// Numbers of the dimension module's alert file ("Dimen.ALERT") and the
// helpers that log them.

enum : int {
  kDimenErrNullArg = 9001,    // "%s: a required argument is missing"
  kDimenErrVarStore = 9002,   // "%s: a variable block could not be stored in the document"
  kDimenErrNoMemory = 9003,   // "%s: out of memory"
  kDimenErrInternal = 9004,   // "%s: internal error"
  kDimenErrBadFactor = 9005,  // "%s: the unit factor is zero or not a number"
  kDimenErrNoService = 9006,  // "%s: the operation it needs is not installed"
  kDimenErrBadArg = 9007,     // "%s: an argument is out of range"
};

// Logs dimension alert n with a detail text (the operation's name) and
// returns 1, so that callers can write `return DimenErrLog(...)`.
int DimenErrLog(int n, const char* detail);
// For the catch (...) that ends an exported operation of the module: logs
// kDimenErrNoMemory or kDimenErrInternal naming op and returns 1.
int DimenErrCaught(const char* op);
