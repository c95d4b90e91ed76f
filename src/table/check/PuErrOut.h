#pragma once
// The check output: the line writer GuiPrintf with its output stream, the
// check level accessors and the printers of the error store.
#include <iosfwd>

#include "DbApi.h"

// Formats one line of at most 1023 characters (a longer text is cut) and
// writes it with a line end to the check output stream; while none is set,
// the first line sets it to the standard output. Returns 0, 1 when the
// stream refused the write.
TARVO_DB_API int GuiPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The check output stream (null: not set yet).
TARVO_DB_API void SetCheckFile(std::ostream* out);
TARVO_DB_API void GetCheckFile(std::ostream** out);
// JgCheckLevel.
TARVO_DB_API void SetCheckLevel(int level);
TARVO_DB_API void GetCheckLevel(int* level);

// Writes the store: a rule of 79 hyphens, each record's text, then
// "TopTab Checker: No error!" or the totals; logs the warning and error
// counts (Topo alerts 2 and 1). The store is left as it is. Returns 0.
TARVO_DB_API int PuErrPrint();
// Only the logging of the counts. Returns 0.
TARVO_DB_API int PuErrPrintSum();
