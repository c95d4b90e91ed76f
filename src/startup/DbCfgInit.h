#pragma once
// The library's settings read from the configuration at start-up.
#include "DbApi.h"

// Reads the library's "Jk." keys and sets the globals they drive, over the
// defaults of JkDbGlobalRepeat; 0 (1 when a configured unit is unknown, or
// when the configuration could not be read: out of memory, logged by the
// core).
TARVO_DB_API int JkDbCfgInit();
