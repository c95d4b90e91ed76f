#pragma once
// Error reporting of the application base: the numbers of its alert file
// "Base.ALERT" (loaded on first use) and the helper that logs them.
#include "base/BaseApi.h"
#include "core/JkMsg.h"

// Alert numbers of Base.ALERT.
enum BaseErr : int {
  kBaseErrEntryRange = 1,  // function table entry outside 0..255
  kBaseErrNotBase = 2,     // variable asked of a handle that is not the base
  kBaseErrVarRange = 3,    // host variable outside 0..255
  kBaseErrNullArg = 4,     // a required argument is null
  kBaseErrLogKind = 5,     // unknown error-and-solution log kind
  kBaseErrLeave = 6,       // EsLeave without a matching EsEnter
  kBaseErrHandle = 7,      // not an entry or variant handle of the log
  kBaseErrReason = 8,      // reason not of the variant (no arguments)
  kBaseErrVerify = 9,      // a verification failed
  kBaseErrNoMemory = 10,   // out of memory in an operation
  kBaseErrConvert = 11,    // text conversion failed
  kBaseErrInternal = 12,   // an exception the layer did not expect
};

// Base of Base.ALERT (0 while it cannot be loaded).
TARVO_BASE_API int ApBaseErrID();

// Logs alert n of the base with the arguments its text expects; returns 1,
// so that callers can write `return BaseErrLog(...)`.
template <class... A>
inline int BaseErrLog(int n, A... args) {
  JkErrLogFmt(ApBaseErrID(), n, "", 0, args...);
  return 1;
}

// Inside a catch (...) of an exported operation: logs the exception in
// flight under op (out of memory for std::bad_alloc, else internal); 1.
inline int BaseErrCaught(const char* op) {
  return BaseErrLog(JkErrCaughtNoMemory() ? kBaseErrNoMemory : kBaseErrInternal, op);
}
