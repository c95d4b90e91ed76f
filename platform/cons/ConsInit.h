#pragma once
// Start-up of the solver library: the 2D and the 3D solver.
#include "cons/ConsApi.h"

// Starts the 2D solver (the host side drives it; nothing to prepare): 0.
TARVO_CONS_API int cnsC2Init();
// Starts the 3D solver: 0. Either may be called again.
TARVO_CONS_API int cnsC3Init();
// 1 once cnsC3Init has run.
TARVO_CONS_API int cnsC3IsInit();
