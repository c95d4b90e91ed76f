#pragma once
// Switches and settings of sketches and constraints that start-up resets.
#include <cstdint>

#include "DbApi.h"
#include "settings/CdClr.h"  // JgC2ColorCode, read by the display too

extern TARVO_DB_API int JgC2SolveEnabled;
extern TARVO_DB_API int JgCnsDelaySolve;
extern TARVO_DB_API int JgCnsOnFly;                // automatic constraints while sketching
extern TARVO_DB_API int JgDimOnFly;                // automatic dimensions while sketching
extern TARVO_DB_API int JgCdWeakDim;               // weak dimensions made with automatic ones
extern TARVO_DB_API int JgGeomPurpose;             // what new geometry is for: 3 in a 2D sketch
extern TARVO_DB_API double JgCnsDelaySolveRec[4];  // the delayed solve's record
constexpr int kJgCnsDispDataMax = 33;
extern TARVO_DB_API int32_t JgCnsDispData[kJgCnsDispDataMax];  // constraint display data
extern TARVO_DB_API int JgCnsDispDataLen;                      // words of it in use
extern TARVO_DB_API double JgDcm2Tol;
extern TARVO_DB_API int JgInRegenProc;
extern TARVO_DB_API int JgMacAutoCoin;  // automatic coincidence
extern TARVO_DB_API int JgSkipConstructGeom;
extern TARVO_DB_API double JgCdGridSpc;  // sketch grid spacing
extern TARVO_DB_API int JgCdGridStyle;   // 0 off, 1 points, 2 lines
