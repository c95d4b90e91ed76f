#pragma once
// Error reporting of the document system: the numbers of its alert file
// "Ds.ALERT" (loaded on first use) and the helper that logs them.
#include "core/JkMsg.h"
#include "ds/DsApi.h"

enum DsErr : int {
  kDsErrNullArg = 1,    // %s: a required argument is null
  kDsErrNameTaken = 2,  // a document of that name is open already
  kDsErrNoMemory = 3,   // %s: out of memory
  kDsErrHandler = 5,    // a handler of a document event failed
  kDsErrNotOpen = 6,    // %s: not an open document
  kDsErrIndex = 7,      // document index outside the open documents
  kDsErrGlobal = 8,     // %s: the global document cannot be closed
  kDsErrEvent = 9,      // %s: not a document event (1 to 4)
  kDsErrClone = 10,     // the value of a variable could not be copied
  kDsErrVerify = 11,    // a handler of a document event failed verification
  kDsErrInternal = 12,  // %s: an exception the layer did not expect
};

// Base of Ds.ALERT (0 while it cannot be loaded).
TARVO_DS_API int DsErrID();

// Logs alert n of Ds.ALERT with the arguments its text expects; returns 1,
// so that callers can write `return DsErrLog(...)`.
template <class... A>
inline int DsErrLog(int n, A... args) {
  JkErrLogFmt(DsErrID(), n, "", 0, args...);
  return 1;
}

// Inside a catch (...) of an exported operation: logs the exception in
// flight under op (out of memory for std::bad_alloc, else internal); 1.
inline int DsErrCaught(const char* op) { return DsErrLog(JkErrCaughtNoMemory() ? kDsErrNoMemory : kDsErrInternal, op); }
