#pragma once
// The target data (object 2 of the input bin, which holds the target record)
// marked changed before the target changes, so the change can be undone.
#include "DbApi.h"

// Marks object 2 of the
// bin of slot 0 changed (an undo image when undo recording is on) and
// restores the active bin. The touch's status.
TARVO_DB_API int CdTargDataTouch();
