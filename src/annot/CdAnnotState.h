#pragma once
// Switches of the number object that start-up resets, and the
// dimension-display state flag lookups clear for their duration.
#include "DbApi.h"

// Set to 1 when a number bound to a dimension converts its label (the
// loaded data hold dimensions); start-up clears it.
extern TARVO_DB_API int JgDataHasDim;
// The dimension-display state: a bill-of-materials attribute lookup clears
// it while it runs and puts it back at its end.
extern TARVO_DB_API int JgCdDimDispFlag;
