#pragma once
// Reading the library's alerts back from the core error log in tests.
#include <string>

#include "common/DbMsg.h"
#include "core/JkMsg.h"

// How many entries of the log are Db alert n.
inline int DbLoggedCount(int n) {
  int count = 0;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkDbErrID() && e.number == n) ++count;
  }
  return count;
}

// The text of the newest entry of Db alert n, "" when none.
inline std::string DbLoggedText(int n) {
  for (int i = JkErrTestCount() - 1; i >= 0; --i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkDbErrID() && e.number == n) return e.text;
  }
  return "";
}
