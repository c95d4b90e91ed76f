#pragma once
// The library's global state at start-up.
#include <cstdint>

#include "DbApi.h"
#include "settings/DbObjNames.h"  // JgCdObjName, kept here for the includers of this header
// Interval and upper bound of the automatic cache (10 unless configured).
extern TARVO_DB_API int JgCdAutoCacheInterval;
extern TARVO_DB_API int JgCdAutoCacheMax;

// Brings the global state to its start values and gives the global document
// its two variable blocks. With repeat 0 (a first start) the object-name
// texts are loaded, the list of table documents made and the configuration
// read. reserved is ignored. 0, or 1 when (repeat 0) "CadFtrName.MSG"
// cannot be loaded or the list cannot be made, or when a block cannot be
// read back (the verification failure, logged as an internal error).
TARVO_DB_API int JkDbGlobalInit(int repeat, int reserved);
// The part of the reset that can be repeated without the configuration; 0.
TARVO_DB_API int JkDbGlobalRepeat(int repeat);
