#pragma once
// The library's settings read from the configuration at start-up.
#include "DbApi.h"

// A configuration read that failed (out of memory, logged by the core), as
// against a key left unset, or a step that failed (the style start-up, an
// attribute builder): start-up cannot go on without the settings.
constexpr int kDbCfgReadFailed = 2;

// Reads the library's "Jk." keys and sets the globals they drive, over the
// defaults of JkDbGlobalRepeat; 0, 1 when a configured unit is unknown (212
// logged; start-up goes on), kDbCfgReadFailed when a read or a step failed.
TARVO_DB_API int JkDbCfgInit();
