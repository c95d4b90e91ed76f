#pragma once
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
};
