#pragma once
// The variable-value callbacks that start-up hands to the core library's
// expression evaluator.
#include "DbApi.h"

// The number of the variable of that name: 0 and *value, or 1 (value 0)
// when no variable of that name is known.
TARVO_DB_API int CdVarGetNumVal(const char* name, double* value);
// The value object of the variable of that name: 0 and *obj (its object
// index), or 1 (obj -1) when no variable of that name is known.
TARVO_DB_API int CdVarGetValObj(const char* name, int* obj);
