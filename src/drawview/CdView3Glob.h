#pragma once
// The drawing views' second-pass flag (a sheet's or drawing's pick pass
// sets it around its second pass over its drawing views, and a view's pick
// handler reads it: the view box alone is picked then) and the active
// drawing view labels are resolved in.
#include "DbApi.h"

// 1 during the second pick pass over drawing views, else 0 (0 at load).
extern TARVO_DB_API int JgCdViewGlobFlag;
// Sets the flag to 1 when value is not 0, else 0; 0.
TARVO_DB_API int CdViewGlobFlagSet(int value);

// The drawing view whose labels are being resolved (-1 none).
extern TARVO_DB_API int JgView3ActIdx;
