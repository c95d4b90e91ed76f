#pragma once
// The automatic names of new objects: the name prefix of each object kind
// and the switch that holds the name counters still, kept here so that the
// objects that name (parts) and start-up, which fills and resets them, read
// the one definition.
#include "DbApi.h"

// Default name prefixes of new objects, by object kind (0 to 299), at most
// 31 characters each; start-up loads them from the object-name texts.
constexpr int kJgCdObjNameCnt = 300;
extern TARVO_DB_API char JgCdObjName[kJgCdObjNameCnt][32];
// Non-zero: an automatic name leaves its counter where it is (two names
// of one kind come out the same). Reset to 0 at every start.
extern TARVO_DB_API int JgCdDisableNameInc;
