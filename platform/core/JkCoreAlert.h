#pragma once
// The core's alerts ("Core.ALERT") and the one helper that logs them
// (internal: not exported, except the file's base for tests and layers).
// Every fault the core detects is logged here once, so that a test can read
// the entry back with JkErrTestEntry and compare (base, number).
#include "core/CoreApi.h"
#include "core/JkMsg.h"

enum JkCoreAlertNum {
  kJkCoreFileMissing = 1,    // %s: the file cannot be found
  kJkCoreMsgLineBad = 2,     // %s, line %d: not a number<TAB>text entry
  kJkCoreCfgLineBad = 3,     // %s, line %d: not a key = value line
  kJkCoreCfgValueBad = 4,    // %s = "%s": not a valid value, default kept
  kJkCoreWriteError = 5,     // %s: cannot be written
  kJkCoreReadError = 6,      // %s: cannot be read
  kJkCoreBadArgument = 7,    // %s (operation): an argument is not valid
  kJkCoreNoMemory = 8,       // %s (operation): out of memory
  kJkCoreRenameError = 9,    // %s -> %s: cannot be renamed
  kJkCoreDirError = 10,      // %s: the folder cannot be made
  kJkCoreMsgDuplicate = 12,  // %s, line %d: the number is already defined
  kJkCoreCfgKeyBad = 13,     // "%s": not a valid configuration key
  kJkCoreListSize = 14,      // a list's element size differs from the caller's record
  kJkCoreListIndex = 15,     // %s, index %d, count %d: outside the list
  kJkCoreListRange = 16,     // %s, %d to %d, count %d: not a range of the list
  kJkCoreListHeader = 17,    // %s, kind, size, count, capacity: damaged list header
  kJkCoreListArg = 18,       // %s, %s (which): a list argument is not valid
  kJkCoreListKind = 19,      // %s, kind %d: not known or not allowed for the call
  kJkCoreMemArg = 20,        // %s, %s (which): a memory argument is not valid
  kJkCoreNumArg = 21,        // %s, %s (which): a numeric argument is not valid
  kJkCoreNotWritable = 22,   // %s: the file or its folder cannot be written
  kJkCoreNoScope = 23,       // %s (operation): no scope is open to close
  kJkCoreTooLong = 24,       // %s, %d: the result does not fit in the caller's buffer
  kJkCoreInternal = 25,      // %s (operation): an exception the core did not expect
  kJkCoreStopped = 26,       // %s: an operation stopped with this error text (JkStopError)
};

// Module base of Core.ALERT, loaded on first use; 0 when the file is missing.
TARVO_CORE_API int JkCoreErrID();

// Logs alert n of Core.ALERT with printf-style arguments in the order of its
// text, checked against the text as JkErrLogFmt checks them. Safe while
// Core.ALERT itself is loading (the entry then has base 0). Returns 1, so
// callers can write `return JkCoreAlert(...)`.
template <class... A>
int JkCoreAlert(int n, A... args);
// What JkCoreAlert calls: kinds holds one letter per argument (JkErrLogKind).
int JkCoreAlertArgs(int n, const char* kinds, ...);

template <class... A>
inline int JkCoreAlert(int n, A... args) {
  static constexpr char kinds[] = {JkErrLogKind<A>()..., '\0'};
  return JkCoreAlertArgs(n, kinds, args...);
}

// Inside a catch (...) of an exported operation: logs the exception in
// flight under the operation's name, as out of memory for std::bad_alloc
// and as an internal error otherwise. Returns 1.
int JkCoreCaught(const char* op);
