#pragma once
// The hooks the sketches call upward: the smart-region search of the
// drawing sheets (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// The smart-region search of the drawing sheets: (label, region index, out
// entity index) -> status; the entity in that region (any region for 0 or
// below) whose label equals the given one; the drawing sheets fill it
// (CdSmrtRgnSrch). While null a smart constraint's entity is not searched
// again.
TARVO_DB_API extern int (*JkDbSmrtRgnSrch)(const int* label, int region, int* entity);
