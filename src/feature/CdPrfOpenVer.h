#pragma once
// The open-profile check of the active sketch: the state the document's
// private block keeps (its open ends, tolerance and transform), reset when
// a sketch is activated, and whether the check's processing runs.
#include "DbApi.h"

// Set while the open-profile processing runs (the sketch drawing stops
// after its constraints then). 0 at load.
extern TARVO_DB_API int JgCdPrfOpenVerRunning;

// Resets the open-profile state of the active document's private block (the
// global document's for a document the document system does not hold):
// its list of ends emptied (or made), the switch 1, the tolerance the point
// tolerance, the count 0, the transform the identity. 0; 1 (logged) when
// the list cannot be made (the state as it was).
TARVO_DB_API int CdPrfOpenVerRebuild();
// Non-zero while the open-profile processing runs (JgCdPrfOpenVerRunning).
TARVO_DB_API int CdPrfOpenVerRun();
// Deletes the list of the active document's state and zeroes the state; 0.
TARVO_DB_API int CdPrfOpenVerDestroy();
