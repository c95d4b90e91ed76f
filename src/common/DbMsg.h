#pragma once
// The library's own message bases ("Db.ALERT", "Db.MSG") and alert numbers,
// the one helper through which the library's modules log a Db alert, and the
// one handler of an exception caught at an exported boundary.
#include "DbApi.h"

// Numbers of the library's alert file "Db.ALERT" (relative to JkDbErrID()).
enum DbErr : int {
  kDbErrEnvNameList = 12,  // the environment object cannot be entered in the name list
  kDbErrUnitTableFull = 13,
  kDbErrUnitUnknown = 14,
  kDbErrInpNumKind = 16,      // a number input of the wrong kind (field, what is wanted)
  kDbErrObjClassReport = 21,  // an object the caller cannot process
  kDbErrNoTarget = 25,
  kDbErrTargetNotSketchOrSheet = 26,
  kDbErrNoGeomPath = 29,     // no pick path to read an entity's geometry from
  kDbErrInpUnresolved = 33,  // an input names no entity that can be reached
  kDbErrTargDataMake = 37,   // the target data or target view cannot be made
  kDbErrNoBody = 38,         // the object has no body (class-and-name text)
  kDbErrTargetWrongClass = 41,
  kDbErrTagNumber = 72,     // a tag with a negative number (number)
  kDbErrTargRootName = 43,  // a target root name empty or beginning with *
  kDbErrTargNothing = 46,   // nothing to pop, or no target record
  kDbErrInpStrLong = 48,    // an input text longer than the buffer (text, size)
  kDbErrPpathEval = 55,     // a pick path's placement cannot be evaluated
  kDbErrPathUnusable =
      56,  // a pick path that cannot serve: empty, a label where a path is asked, or of a kind with no transform
  kDbErrPickPath = 57,   // a pick path cannot be activated: its kind, no target, a name not found, a level not entered
  kDbErrNameInUse = 84,  // the name already names an object (name)
  kDbErrNoLayer = 85,    // the object has no layer object (object name)
  kDbErrNameCharRepaired = 87,  // a reserved character replaced (character, name)
  kDbErrNameBlank = 88,
  kDbErrNameLong = 101,          // a name of 256 bytes or more to look for (name)
  kDbErrViewNumber = 102,        // a view number outside 0..11 (number)
  kDbErrTemplateNotFound = 105,  // no drawing template of that name (name)
  kDbErrTargNoFile = 114,
  kDbErrNoNameKind = 118,      // a class the target names nothing of (class name)
  kDbErrTargPathMarker = 133,  // a target path without its file marker
  kDbErrBelowMin = 154,
  kDbErrAboveMax = 155,
  kDbErrProxTol = 211,  // the configured proximity tolerance is out of range (value)
  kDbErrUnitConfigured = 212,
  kDbErrNoUid = 267,         // the object has no unique identifier (class-and-name text)
  kDbErrNameNotFound = 346,  // no object of the file has the name (name)
  kDbErrTargSaveFull = 480,
  kDbErrTargSaveNone = 481,
  kDbErrNameFirstChar = 545,  // a reserved first character (name)
  kDbErrNameChar = 546,       // a reserved character (name)
  kDbErrNameCut = 547,        // a name cut to its size (before, after)
  kDbErrPartNotFound = 587,   // the part that holds an object cannot be found
  kDbErrNameFileChar = 612,   // a character a file name may not hold
  kDbErrNoStyleId = 614,      // no free identifier for a new style
  kDbErrNameTooLong = 616,    // (name, size)
  kDbErrFtrRenamed = 722,     // a feature renamed to be unique in its history (class, index)
  kDbErrNewerVersion = 723,   // made by a newer application (target name, version / 100)
  kDbErrPartialMatch = 735,   // an input evaluated by a partial match (feature name, field text)
  // Diagnostics of this build.
  kDbErrNullArg = 9001,          // "%s: a required argument is missing"
  kDbErrVarStore = 9002,         // "%s: a variable block could not be stored"
  kDbErrNoMemory = 9003,         // "%s: out of memory"
  kDbErrInternal = 9004,         // "%s: internal error"
  kDbErrBadArg = 9005,           // "%s: an argument is out of range"
  kDbErrStyleLibrary = 9010,     // "%s: the standard style library cannot be read"
  kDbErrLblEval = 9011,          // "%s: the label cannot be evaluated"
  kDbErrNoService = 9012,        // "%s: the operation it needs is not installed"
  kDbErrStyXmlMalformed = 9020,  // "%s: the style text is not well-formed XML" (op or path: reader's message, byte)
  kDbErrStyXmlRead = 9021,       // "%s: the style file cannot be read" (path: reason)
  kDbErrStyXmlWrite = 9022,      // "%s: the style file cannot be written" (path: reason)
  kDbErrStyIdRange = 9023,       // "%s: a style's identifier lies outside its table" (op: type, id)
  kDbErrCfgNoDefault = 9103,     // "%s: the part's configurations name no valid default configuration; ..." (part)
};

// Base of "Db.MSG" (0 until it is loaded): JkMsg(JkDbMsgID(), n).
TARVO_DB_API int JkDbMsgID();
// Base of "Db.ALERT" (0 until it is loaded): JkErrLogNum(JkDbErrID(), n, ...).
TARVO_DB_API int JkDbErrID();

// Loads "Db.ALERT" and "Db.MSG" at start-up; a base is published only when
// its file loaded. 0, or 1 at the first file that does not load.
int DbMsgLoadAlerts();
int DbMsgLoadMessages();

// Logs alert n of the alert file loaded at base with a detail text (the
// operation's name, or what failed) and returns 1. Each module's helper
// (DbErrLog, TopoErrLog, DimenErrLog) is this over its own base.
int DbModErrLog(int base, int n, const char* detail);
// Logs Db alert n with a detail text and returns 1, so that callers can
// write `return DbErrLog(...)`.
int DbErrLog(int n, const char* detail);

// For the catch (...) that ends an exported operation: logs the exception in
// flight as alert noMemory (std::bad_alloc) or internal (anything else) of
// the alert file at base, naming op, and returns 1. For an exception that
// records where it was raised (JK::JkException, YsCu::Verify) the detail is
// "op at <file> line <n>". Call it only inside a catch handler.
int DbModErrCaught(int base, int internal, int noMemory, const char* op);
// The same against "Db.ALERT" (kDbErrNoMemory, kDbErrInternal):
// `catch (...) { return DbErrCaught("CdObjVarGet"); }`.
int DbErrCaught(const char* op);
