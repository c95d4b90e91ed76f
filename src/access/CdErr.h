#pragma once
// Raising the library's errors by number with their arguments. The text of
// an error lives in "Db.ALERT" (base JkDbErrID()) as a printf format; each
// operation turns its values into the arguments that text expects (objects
// into class names, indices and names, labels into printable text) and
// hands them to the core error log after an empty detail text and a 0 flag
// (JkErrLogFmt(base, n, "", 0, ...)). Unless a result is named, each returns
// the core's result, which callers may ignore. The CdFid forms take the
// base from the caller, so another module's errors get the same conversions.
// Lengths shown in the current unit are raised by settings/CdErrDst.h.
#include "DbApi.h"
#include "om/OmTypes.h"

TARVO_DB_API int CdErrInt(int n, int value);
TARVO_DB_API int CdErrIntStr(int n, int value, const char* text);
// (text, int): a class name and an object index.
TARVO_DB_API int CdErrLogFmt(int n, const char* text, int value);
TARVO_DB_API int CdErrStr2(int n, const char* a, const char* b);
TARVO_DB_API int CdErrStr3(int n, const char* a, const char* b, const char* c);
TARVO_DB_API int CdErrVal(int n, double value);
TARVO_DB_API int CdErrVal2(int n, double a, double b);

// (class name, index), then the failure hook: the application base's
// function 102 when it is there, whose answer is the result (else 0).
TARVO_DB_API int CdErrClassAndIdx(int n, JsObjHandle* h);
TARVO_DB_API int CdFidClassAndIdx(int base, int n, JsObjHandle* h);
// (int, class name, index), then the failure hook.
TARVO_DB_API int CdErrIntClassIdx(int n, int value, JsObjHandle* h);
// The object's class-and-name text (CdObjClassAndName, 512 bytes).
TARVO_DB_API int CdErrObjName(int n, JsObjHandle* h);
// The class-and-name texts of two objects of the active bin.
TARVO_DB_API int CdErrObjNames(int n, int index1, int index2);
// The class-and-name text of the active target's object; "" without a
// target record or with a target index below 1.
TARVO_DB_API int CdErrTargName(int n);
// The label's printed text (longer than 60 characters: its first 55, a blank
// and "..."), then two zero words; a label that cannot be printed raises the
// error without arguments (JkErrLogNum).
TARVO_DB_API int CdLblErrLog(int n, const int* label);
// (value, limit, the equation's name): the equation record begins with its
// name, a 32-byte text.
TARVO_DB_API int CdEqSetValErr(int n, double value, double limit, const void* equation);

// Writes the error to the application base's error-and-solution log, with
// its level and text from "Db.ALERT" ("" when it has none) and the caller's
// text: a general entry, then a control entry, each when the log admits it.
// Nothing while the core's error logging is inactive (JerrLogInactive).
// Returns 0.
TARVO_DB_API int CdErrStr(int n, const char* text);

// Reports an object the caller cannot process (error 21 with its class name
// and index). During a macro QA run every report is raised, followed by the
// application base's functions 102 and 33 and, when 33 answers 0, 35.
// Otherwise a report is raised only when more than 10 seconds passed since
// the last raised one, and goes through CdErrClassAndIdx. Returns 0.
TARVO_DB_API int CdErrObjClassReport(JsObjHandle* h);
#ifdef TARVO_TEST_HOOKS
// Test hook: the next report outside a QA run is raised whatever the clock.
TARVO_DB_API void CdErrObjClassReportTestReset();
#endif  // TARVO_TEST_HOOKS

// Internal twins with the base from the caller (the library's own modules).
int CdFidObjName(int base, int n, JsObjHandle* h);
int CdFidObjNames(int base, int n, int index1, int index2);
int CdFidTargName(int base, int n);
