#pragma once
// The viewports of a split window: switching the active one under a device
// point and redrawing them from the display settings' layout.
#include "DbApi.h"

// The active viewport follows the device point (x, y). 1 when the active
// viewport or the watched viewport's state changed (the host refreshed
// through its function 230 with 2), else 0; 0 with fewer than 2 viewports.
// Changes only the layout's active viewport, its current view and the
// watched viewport's state.
TARVO_DB_API int CdVportActivate(int x, int y);

// Redraws the viewports of the redraw list (only the active one unless all
// is set; only it while printing), each with its border, then points the
// current view at the active viewport again. Always 0; a viewport whose
// redraw fails is logged and the others are still drawn.
TARVO_DB_API int CdVportRedraw(int all);
