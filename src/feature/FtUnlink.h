#pragma once
// The feature-tree unlink of a persist: the objects a persist of inputs
// lets the feature tree unlink, from the persist's start to its end.
#include <cstdint>

#include "DbApi.h"

// Enables the unlink of the object (its index, given negated as the persist
// gives it) for the coming persist, with the persist's word; (0, 0) ends
// the persist and forgets them all. 0; 1 (logged) when the object cannot be
// kept (memory).
TARVO_DB_API int FtUnlinkEnable(int index, intptr_t word);
// Non-zero while the object (an index) is enabled for the unlink.
TARVO_DB_API int FtUnlinkEnabled(int index);
// How many objects are enabled now.
TARVO_DB_API int FtUnlinkCount();
