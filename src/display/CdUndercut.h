#pragma once
// Undercut (draft) analysis: the two depth images of an object seen along
// the display's draw direction and against it, which the analysis shader
// compares to colour the faces the direction cannot reach.
#include "DbApi.h"
#include "om/OmTypes.h"

// Side of the two depth render targets, in pixels.
constexpr int kCdUndercutSide = 4000;

// Makes the two depth targets when missing, and renders the object's two
// depth images (at display level `level`) unless the same object, unchanged,
// was last rendered along the same direction; then culls back faces with
// shader 32. The first argument is not used. 0; 1 when a target cannot be
// made or the draw direction is zero or not finite (logged), nothing
// rendered and the view left as it was.
TARVO_DB_API int CdDrawUndercutInit(int unused, JsObjHandle* h, int level);
// Destroys the two depth targets; the next CdDrawUndercutInit makes them
// again and renders. 0.
TARVO_DB_API int CdDrawUndercutClear();
