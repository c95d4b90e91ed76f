#pragma once
// Where the data files the layers load (message files, tables) are found.

// A name such as "msg/Core.ALERT" or "supp/DIMTOLQUR.LIB" is looked up first
// in $TARVO_DATA_DIR/<name>, then in <prefix>/share/tarvo/<name> of the
// install this library was loaded from (found from the loaded file's folder,
// <prefix>/lib, so a moved install still finds its data). The source tree is
// never a silent fallback: a test that wants the tree's data/ points
// TARVO_DATA_DIR at it.
#include "core/CoreApi.h"

// 0 and the full path of the first existing regular file in out (size bytes
// with the terminator); 1 when the name is not valid (empty, absolute, or
// climbing out with ".."), not found, or the path does not fit;
// kJkDataFindFailed (logged) when the search itself failed (out of memory),
// so that a caller does not take a missing file for granted.
constexpr int kJkDataFindFailed = 2;
TARVO_CORE_API int JkDataFind(const char* name, char* out, int size);

// The folders searched, in order, for a test or a diagnostic: 0 and the i-th
// folder (0 = $TARVO_DATA_DIR when set, then the install's data folder),
// non-zero past the last.
TARVO_CORE_API int JkDataDir(int i, char* out, int size);
