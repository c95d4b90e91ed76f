#pragma once
// Error reporting of the constraint solver layer over its alert file
// "Cons.ALERT" (internal).
#include "cons/ConsApi.h"
#include "core/JkMsg.h"

// Alert numbers of Cons.ALERT.
enum ConsErr : int {
  kConsErrNullArg = 1,     // %s: a required argument is null
  kConsErrKind = 2,        // %s: geometry of kind %d cannot take part
  kConsErrNoConverge = 3,  // %s: the constraints cannot be met
  kConsErrCount = 4,       // %s: bad count %d
  kConsErrNoMemory = 5,    // %s: out of memory
};

// Base of Cons.ALERT (0 while it cannot be loaded).
int ConsErrID();

// Logs alert n with the arguments its text expects; returns 1.
template <class... A>
inline int ConsErrLog(int n, A... args) {
  JkErrLogFmt(ConsErrID(), n, "", 0, args...);
  return 1;
}
