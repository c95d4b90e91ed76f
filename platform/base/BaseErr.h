#pragma once
// Error reporting of the application base: its own alert file "Base.ALERT",
// loaded on first use. Internal to the library.
#include "base/BaseApi.h"
#include "core/JkMsg.h"

// Alert numbers of Base.ALERT.
enum BaseErr : int {
  kBaseErrEntryRange = 1,    // function table entry outside 0..255
  kBaseErrNotBase = 2,       // variable asked of a handle that is not the base
  kBaseErrVarRange = 3,      // host variable outside 0..255
  kBaseErrNullArg = 4,       // a required argument is null
  kBaseErrLogKind = 5,       // unknown error-and-solution log kind
  kBaseErrLeave = 6,         // EsLeave without a matching EsEnter
  kBaseErrHandle = 7,        // not an entry or variant handle of the log
  kBaseErrReason = 8,        // reason not of the variant (no arguments)
  kBaseErrVerify = 9,        // a verification failed
  kBaseErrNoMemory = 10,
  kBaseErrConvert = 11,      // text conversion failed
};

// Base of Base.ALERT (0 while it cannot be loaded).
TARVO_BASE_API int ApBaseErrID();

// Logs alert n of the base with the arguments its text expects.
template <class... A>
inline int BaseErrLog(int n, A... args) {
  return JkErrLogFmt(ApBaseErrID(), n, "", 0, args...);
}
