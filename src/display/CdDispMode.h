#pragma once
// The display mode of the active document and the render style it puts in
// force in the display library.
#include "DbApi.h"

// The mode in force (word 0 of the active document's public block; the
// global document's when none is active).
TARVO_DB_API int CdDispModeGet();
// Sets the mode in force and the display library's render style by the mode
// table (1 wireframe 4, 2 and 6 shaded 1, 3 hidden-line 5, 4 analysis 6, 8
// shaded with facet edges 2, stored as mode 2). keepSaved non-zero first
// saves the mode in force as the base mode, so the next viewport redraw puts
// it back; 0 makes the new mode the base mode too. zbuffer 2 leaves the
// depth buffer alone, else it is switched (1 for a non-zero value, 3 for 0).
// A mode outside the table (5, 7, ...) changes nothing: 1, logged.
TARVO_DB_API int CdDispModeSet(int mode, int keepSaved, int zbuffer);
