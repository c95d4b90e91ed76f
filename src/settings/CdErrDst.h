#pragma once
// Errors that show lengths: each length (stored in millimetres) is shown in
// the current length unit JgCfLin, divided by its factor and followed by
// its name as a separate text argument. As the other error operations
// (access/CdErr.h), each returns the core's result unless a result is named.
#include "DbApi.h"

// (length, unit name).
TARVO_DB_API int CdErrDst(int n, double length);
TARVO_DB_API int CdFidDst(int base, int n, double length);
// (first length, unit name, second length, unit name).
TARVO_DB_API int CdErrDst2(int n, double a, double b);
// One text: "%g %s" of the point tolerance JgTolPoint in the current unit
// and the unit's name (at most 47 characters).
TARVO_DB_API int CdErrTol(int n);
// Checks min <= value <= max: 1 after raising error 154 (value, unit name,
// min, unit name) when the value is below min; 1 after raising error 155
// (value, unit name, max, unit name) when it is above max; 0 otherwise,
// a NaN value included. All three are shown in the current unit.
TARVO_DB_API int CdErrChkTol(double value, double min, double max);

// Internal twins with the base from the caller.
int CdFidDst2(int base, int n, double a, double b);
int CdFidTol(int base, int n);
