#pragma once
// Making a pick path current for a drawing or a walk without rebinding the
// bins: each component of the path pushes its placement on the display's
// matrix stack, and a saved depth takes the pushes off again.
#include "DbApi.h"

// *depth := the depth of the path stack before the call; then the path-entry
// message (method 24) goes, in the active bin, to each component word of the
// path (from word 1, or after the name block when word 1 is -12) up to word
// n-1. A failing component pops back to the saved depth and returns its
// status; 0 when the whole path is current. 1 (logged) for a null depth or
// a count above 200.
TARVO_DB_API int CdPickPathAppend(int n, const int* words, int* depth);
// Pops the matrix stack back to the depth CdPickPathAppend saved; a depth at
// or above the current one does nothing. 0.
TARVO_DB_API int CdPickPathRestore(int depth);
