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

// Set while a viewport is drawn out of its target's scope; the display's
// out-of-scope reset flag clears it at the next redraw.
extern TARVO_DB_API int JgCdOutOfTargetScope;
// -1 while a 2D target (dimension kind 2) is redrawn, 0 while another is,
// -1 outside a redraw.
extern TARVO_DB_API int JgCdRedrawTargDim;

// Draws viewport vport (0 .. JgCdVuMax - 1), counted in JgRedrawAttempted
// first; nothing unless the display is on (JgCdDisplay), the target's bin is
// editable and the active bin is named. The global display state is saved,
// the document's base display mode put back in force, the clipping planes
// set, the background drawn, the viewport's display object drawn through
// the render passes (only the echo passes while the display draws echoes
// alone; wireframe for draw kind 5, the mode in force after as before) and
// the overlays; an escape after the light set-up, after the clipping or
// after the display object is fetched skips to the end, where everything
// saved is put back (the level-1 bin, the active level and bin, the
// dynamic section, the display mode, the switches and the anti-aliasing
// level) and JgDispEscape reports the escape. 0.
TARVO_DB_API int CdVportRedrawBody(int vport);
