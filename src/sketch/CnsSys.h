#pragma once
// Start and stop of the constraint system.
#include "DbApi.h"

class YeDbC3Sys;  // the 3D-sketch solver adapter

// The one 3D-sketch solver adapter (null when there is none).
extern TARVO_DB_API YeDbC3Sys* JgPrf3Instance;

// Starts the 2D and 3D constraint solvers and creates the adapter.
TARVO_DB_API void cnsSysInit();
// Deletes the adapter when there is one; 0.
TARVO_DB_API int cnsSysExit();
