#pragma once
// The heal of a face whose outer loop has collapsed in its surface's
// parameters: the face goes, and the shell with it when it was the last.
#include "DbApi.h"
#include "table/TopTable.h"

// When loop is its face's first loop and its stored uv box is narrower than
// the parameter tolerance of the face's surface (for tol from feature
// version 1900, JgTolPoint below) in u or in v, the face is deleted; a shell
// left without live faces is deleted too, otherwise it becomes open (1) and
// is touched. *removed 1 when the face went, else 0. Always 0, as a heal
// step: a step that fails (out of memory) leaves the table as that step left
// it, sound (the face either deleted with its loops or kept). From version 1900 the face's
// surviving edges would be sewn again, which this build lacks: such a face
// stays (logged).
TARVO_DB_API int JkHealLpBox(JsApplTopTable* tt, int loop, double tol, int* removed);
