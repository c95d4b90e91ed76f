#pragma once
// Start and stop of the constraint system.
#include "DbApi.h"

class YeDbC3Sys;  // the 3D-sketch solver adapter

// The one 3D-sketch solver adapter (null when there is none).
extern TARVO_DB_API YeDbC3Sys* JgPrf3Instance;

// Starts the constraint system: no solver is started and no adapter made, so
// JgPrf3Instance stays null.
TARVO_DB_API void cnsSysInit();
// Clears JgPrf3Instance; 0.
TARVO_DB_API int cnsSysExit();
