// Switches and settings of sketches and constraints.
#include "sketch/CnsState.h"

// Defines the shared globals for sketch and constraint settings; they start at zero except
// JgCnsDispDataLen, which starts at the full 33 words.
int JgC2SolveEnabled = 0;
int JgCnsDelaySolve = 0;
int JgCnsOnFly = 0;
int JgDimOnFly = 0;
int JgCdWeakDim = 0;
int JgGeomPurpose = 0;
double JgCnsDelaySolveRec[4];
int32_t JgCnsDispData[kJgCnsDispDataMax];
int JgCnsDispDataLen = kJgCnsDispDataMax;
double JgDcm2Tol = 0.0;
int JgInRegenProc = 0;
int JgMacAutoCoin = 0;
int JgSkipConstructGeom = 0;
double JgCdGridSpc = 0.0;
int JgCdGridStyle = 0;
