#pragma once
// The library's own message bases ("Db.ALERT", "Db.MSG") and alert numbers,
// and the one helper through which the library's modules log a Db alert.
#include "DbApi.h"

// Numbers of the library's alert file "Db.ALERT" (relative to JkDbErrID()).
enum DbErr : int {
  kDbErrUnitTableFull = 13,
  kDbErrUnitUnknown = 14,
  kDbErrNoTarget = 25,
  kDbErrTargetNotSketchOrSheet = 26,
  kDbErrTargetWrongClass = 41,
  kDbErrUnitConfigured = 212,
  // Diagnostics of this build.
  kDbErrNullArg = 9001,      // "%s: a required argument is missing"
  kDbErrVarStore = 9002,     // "%s: a variable block could not be stored"
  kDbErrNoMemory = 9003,     // "%s: out of memory"
  kDbErrInternal = 9004,     // "%s: internal error"
};

// Base of "Db.MSG" (0 until it is loaded): JkMsg(JkDbMsgID(), n).
TARVO_DB_API int JkDbMsgID();
// Base of "Db.ALERT" (0 until it is loaded): JkErrLogNum(JkDbErrID(), n, ...).
TARVO_DB_API int JkDbErrID();

// Loads "Db.ALERT" and "Db.MSG" at start-up; a base is published only when
// its file loaded. 0, or 1 at the first file that does not load.
int DbMsgLoadAlerts();
int DbMsgLoadMessages();

// Logs Db alert n with a detail text (the operation's name, or what failed)
// and returns 1, so that callers can write `return DbErrLog(...)`.
int DbErrLog(int n, const char* detail);
