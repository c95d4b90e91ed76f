#pragma once
// Start-up's fill of the view pick traversal's hooks whose state lies above
// the picking folder (the views' pick depths, the curve refinement switch,
// the pick counter, the active wire attribute). Internal to the library.
#include "DbApi.h"

// Fills JgCdPickTravCalls; called from DbInitCb.
TARVO_DB_API void DbPickTravCallsInit();
