#pragma once
// The target data (object 2 of the input bin, which holds the target record)
// marked changed before the target changes, so the change can be undone.
#include "DbApi.h"

// Marks object 2 of the bin of slot 0 changed (an undo image when undo
// recording is on), with an undo step of kind -12 recorded before and after,
// and restores the active bin. The touch's status; 0 and nothing changed
// while a display message is delivered (JgDisplayIsActive).
TARVO_DB_API int CdTargDataTouch();
