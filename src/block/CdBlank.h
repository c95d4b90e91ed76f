#pragma once
// The blanking log and the switches of blanking and point clouds.
#include "DbApi.h"

// Blank and unblank operations are logged while this is non-zero (1 at
// load).
extern TARVO_DB_API int JgCdBlankLog;
// Automatic play of blanking steps; point-cloud thinning keeps points.
extern TARVO_DB_API int JgCdPlayAuto;
extern TARVO_DB_API int JgPointThinKeep;
// Face traversals of point-index meshes visit iso curves only.
extern TARVO_DB_API int JgTravFaceIsoOnly;

// Sets the blanking-log state (0 off) and gives the previous one in
// previous when that is not null; 0.
TARVO_DB_API int CdBlankLog(int state, int* previous);
