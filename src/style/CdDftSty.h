#pragma once
// The sheet-metal defaults: the configured default set and the current set
// new sheet-metal features take.
#include "DbApi.h"

extern TARVO_DB_API double JgSmdDefInnerBendRadius;
extern TARVO_DB_API double JgSmdDefKFactor;
extern TARVO_DB_API double JgSmdDefThick;
extern TARVO_DB_API double JgSmdDefReliefRatio;
extern TARVO_DB_API double JgSmdDefReliefValue;
extern TARVO_DB_API double JgSmdDefFlatTol;
extern TARVO_DB_API int JgSmdDefState;
extern TARVO_DB_API int JgSmdDefRlfInpType;
extern TARVO_DB_API double JgSmdInnerBendRadius;
extern TARVO_DB_API double JgSmdKFactor;
extern TARVO_DB_API double JgSmdThick;
extern TARVO_DB_API double JgSmdReliefRatio;
extern TARVO_DB_API double JgSmdReliefValue;
extern TARVO_DB_API double JgSmdFlatTol;
extern TARVO_DB_API int JgSmdState;
extern TARVO_DB_API int JgSmdRlfInpType;
extern TARVO_DB_API double JgSmdReliefWidth;
extern TARVO_DB_API int JgSmdFlngRlf;
extern TARVO_DB_API int JgSmdBendType;
extern TARVO_DB_API int JgSmdFlngPos;
extern TARVO_DB_API int JgSmdFoldState;

// Puts both sets to their start values; 0.
TARVO_DB_API int CdDftStyGlobalsInit();
