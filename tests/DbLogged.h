#pragma once
// Reading the library's alerts, and the object manager's, back from the core
// error log in tests.
#include <string>

#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "om/OmGlobals.h"

// How many entries of the log are alert n of the alert file base.
inline int LoggedCount(int base, int n) {
  int count = 0;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == base && e.number == n) ++count;
  }
  return count;
}

// How many entries of the log are Db alert n.
inline int DbLoggedCount(int n) { return LoggedCount(JkDbErrID(), n); }

// How many entries of the log are the object manager's alert n.
inline int OmLoggedCount(int n) { return LoggedCount(JkOmErrID(), n); }

// The text of the newest entry of Db alert n, "" when none.
inline std::string DbLoggedText(int n) {
  for (int i = JkErrTestCount() - 1; i >= 0; --i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkDbErrID() && e.number == n) return e.text;
  }
  return "";
}
