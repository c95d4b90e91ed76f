#pragma once
// The alerts of the core's messages, configuration and file code
// ("Core.ALERT"), and a helper that logs them (internal, not exported except
// the base).
//
// Every fault of these layers (a missing or malformed data file, a
// configuration value that cannot be read, a failed write) is logged with
// one of these numbers, so that a test can read the entry back with
// JkErrTestEntry and compare (base, number).
#include "core/CoreApi.h"

enum JkCoreAlertNum {
  kJkCoreFileMissing = 1,    // %s: the file cannot be found
  kJkCoreMsgLineBad = 2,     // %s, line %d: not a number<TAB>text entry
  kJkCoreCfgLineBad = 3,     // %s, line %d: not a key = value line
  kJkCoreCfgValueBad = 4,    // %s = "%s": not a valid value, default kept
  kJkCoreWriteError = 5,     // %s: cannot be written
  kJkCoreReadError = 6,      // %s: cannot be read
  kJkCoreBadArgument = 7,    // %s: an argument is not valid
  kJkCoreNoMemory = 8,       // out of memory
  kJkCoreRenameError = 9,    // %s -> %s: cannot be renamed
  kJkCoreDirError = 10,      // %s: the folder cannot be made
  kJkCoreMsgDuplicate = 12,  // %s, line %d: the number is already defined
  kJkCoreCfgKeyBad = 13,     // "%s": not a valid configuration key
};

// Module base of Core.ALERT, loaded on first use; 0 when the file is missing.
TARVO_CORE_API int JkCoreErrID();

// Logs alert n of Core.ALERT with printf-style arguments in the order of its
// text. Safe while Core.ALERT itself is loading (the entry then has base 0).
// Returns 1, so callers can write `return JkCoreAlert(...)`.
int JkCoreAlert(int n, ...);
