#pragma once
// The list of files whose target data were touched in this process.
#include <string>
#include <vector>

#include "DbApi.h"

// Appends a copy of name to the updated-file list (an empty string for a
// null or empty name); entries are never removed here. 0, or 1 (logged)
// when the copy cannot be made, the list unchanged.
TARVO_DB_API int CdUrTargDataTouchStr(const char* name);

// The updated-file list, oldest first.
TARVO_DB_API const std::vector<std::string>& CdUpdFilesGet();
