#pragma once
// Error reporting of the document system: its own alert file "Ds.ALERT",
// loaded on first use. Internal to the library.
#include "core/JkMsg.h"
#include "ds/DsApi.h"

enum DsErr : int {
  kDsErrNullArg = 1,
  kDsErrNameTaken = 2,
  kDsErrNoMemory = 3,
  kDsErrOmDoc = 4,
  kDsErrHandler = 5,
  kDsErrNotOpen = 6,
  kDsErrIndex = 7,
  kDsErrGlobal = 8,
  kDsErrEvent = 9,
  kDsErrClone = 10,
  kDsErrVerify = 11,
};

// Base of Ds.ALERT (0 while it cannot be loaded).
TARVO_DS_API int DsErrID();

template <class... A>
inline int DsErrLog(int n, A... args) {
  return JkErrLogFmt(DsErrID(), n, "", 0, args...);
}
