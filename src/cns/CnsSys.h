#pragma once
// Start and stop of the constraint system: the solver library and the one
// 3D-sketch solver adapter.
#include "DbApi.h"

class Prf3SysImpl;  // the 3D-sketch solver adapter (cns/YeDbC3Sys.h)

// The one 3D-sketch solver adapter (null when there is none).
extern TARVO_DB_API Prf3SysImpl* JgPrf3Instance;

// Starts the 2D and the 3D solver (cnsC2Init, cnsC3Init), then makes the
// adapter into JgPrf3Instance. When the adapter cannot be made the part made
// is deleted and JgPrf3Instance stays null (logged); start-up goes on.
TARVO_DB_API void cnsSysInit();
// Deletes the adapter when there is one and clears JgPrf3Instance; 0.
TARVO_DB_API int cnsSysExit();
