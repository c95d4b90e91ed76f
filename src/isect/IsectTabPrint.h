#pragma once
// The diagnostic print of a cut edge's interval location table on standard
// output.
#include <cstdio>

#include "DbApi.h"
#include "isect/IntvLocTab.h"

// Writes the interval location table to stdout (IsectTabSgDataPrint). A
// null table prints nothing (logged).
TARVO_DB_API void IsectTabPrintStdout(const JsIntvLocTab* table);
