#pragma once
// The variable-value callbacks that start-up hands to the core library's
// expression evaluator.
#include "DbApi.h"

// The number of the variable of that name (the equation of that name in the
// look-up scope, evaluated): 0 and *value, or 1 (value 0) when no equation
// has that name or its value cannot be had.
TARVO_DB_API int CdVarGetNumVal(const char* name, double* value);
// The value object of the variable of that name: 0 and *obj (the index of
// its equation), or 1 (obj -1) when no equation has that name.
TARVO_DB_API int CdVarGetValObj(const char* name, int* obj);
