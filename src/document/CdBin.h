#pragma once
// Opening, deleting and inspecting the bins of the current document.
#include "DbApi.h"

// Makes the bin the target in slot 1 with notification, error reporting off
// meanwhile: 1 when errors arose (or the bin could not be bound), else 0.
// 1 with the manager's error 35 when no project is open.
TARVO_DB_API int CdBinOpen(const char* name);
// Deletes the bin and its files (its file, second file and temporary file).
// 1 with error 35 when no project is open, with error 98 for the document's
// first bin (nothing deleted), or when the bin cannot be bound or closed.
// With ask set the application is asked first; no question function or a
// no answers 0 and deletes nothing.
TARVO_DB_API int CdBinDel(const char* name, int ignored, int ask);
// 1 when the bin lies in a file of its own and has at least one root
// object, 0 when not (also for a bin that cannot be bound, out of memory
// while binding it included, logged by the object store); slot 2, the
// active bin and its slot stay. A failure is neither: kCdBinIsSingleFailed
// (logged) for a null name, no current document or an exception, with
// slot 2 and the active bin put back.
constexpr int kCdBinIsSingleFailed = -1;
TARVO_DB_API int CdBinIsSingle(const char* name);
