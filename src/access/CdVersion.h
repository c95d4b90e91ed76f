#pragma once
// Comparisons of the document's feature version and of the build date with
// the version at which a behaviour changed. While the host replays a test
// macro, the macro's recorded version and build date take part, so that the
// macro meets the behaviour it was recorded with.
#include "DbApi.h"
#include "om/OmTypes.h"

// Written by the host's macro player: a test macro runs; it waits.
extern TARVO_DB_API int JgMacQaIsRunning;
extern TARVO_DB_API int JgMacQaIsWaiting;

TARVO_DB_API int MacQaIsRunning();
TARVO_DB_API int MacQaIsWaiting();
// The feature version the running macro was recorded at (0 until set).
TARVO_DB_API int MacQaVersionGet();
// Stores it; returns it.
TARVO_DB_API int MacQaVersionSet(int version);
// 1 when a macro runs and its version is below version, else 0.
TARVO_DB_API int MacQaVersionIsLessThan(int version);
// 1 when JgFtrVersion is below version, or a macro runs and its version is
// below it; else 0.
TARVO_DB_API int CdVersionLessThan(int version);

// This build's date "mm/dd/yyyy" read from the core's version text: the text
// between its ':' and the next '(' after it, blanks trimmed (at most 15
// characters); "00/00/0000" when the version text holds no such date. The
// text is the module's, valid until the next call.
TARVO_DB_API const char* GetBuildDate();
// Stores the date the running macro was recorded at, from a "month/day/year"
// text (each field at most 8 characters, read as a decimal number, a missing
// field 0); null stores 0, 0, 0. Returns 0.
TARVO_DB_API int MacBuildDate(const char* date);
// 1 when a macro runs and its date is earlier than date (year, then month,
// then day), or a macro runs without a date (year 0) or date is null; else 0.
TARVO_DB_API int MacEarlierThan(const char* date);
// While a macro runs, MacEarlierThan(date). Otherwise whether this build is
// earlier than date; the build's date then stays as the macro date.
TARVO_DB_API int BuildEarlierThan(const char* date);

// The new reverse-engineering switch: 0 for documents (or macros) older
// than version 1800; else the object's byte variable 268, or with no object
// the target object's (read in the target's slot), or with no target 1
// unless the configuration says no to "Jk.NewRevEng". A variable that cannot
// be read counts as 0.
TARVO_DB_API int NewRevEng(JsObjHandle* object);

// The root objects of the active bin under the target's root-class filter;
// 0 when there is no active bin or its name is empty.
TARVO_DB_API int CdRootCnt();
