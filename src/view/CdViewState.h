#pragma once
// Switches of drawing views that start-up resets.
#include "DbApi.h"
#include "pick/JsPickPath.h"

extern TARVO_DB_API int JgV3RgnTbl;  // regenerate view tables
extern TARVO_DB_API int JgCdTblRegen;
extern TARVO_DB_API int JgView3ForceRegen[2];  // switch, then its limit
extern TARVO_DB_API int JgNoDetailBound;
extern TARVO_DB_API int JgCdV3RegenAtFlag;
extern TARVO_DB_API double JgCdV3RegenAtVal;  // kept with the flag
extern TARVO_DB_API JsPickPath JgViewCurvPPath;
