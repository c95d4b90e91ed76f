#pragma once
// The near and far clipping planes of a viewport, set from the extent of
// what it shows.
#include "DbApi.h"

// The clipping traversal is on (1 at start).
extern TARVO_DB_API int JgDispTravClip;
// Ask the viewport's display object for the clip distance (message 87)
// instead of computing it from the model's extent.
extern TARVO_DB_API int JgAltClipMethod;
// 1 after the last update computed the planes, 0 when it left them to the
// display.
extern TARVO_DB_API int JgDispClipPlaneUpdate;

// Message that asks a display object for its clip distance: argument 1 the
// flag (int*), argument 2 the distance (double*) it raises.
constexpr int kCdMsgClipDist = 87;
// The distance used when nothing gives one.
constexpr double kCdClipDistNone = 1e6;

// Sets the clipping planes of viewport (0 .. JgCdVuMax - 1) at 1.5 times
// the distance of the farthest corner of what is shown: for viewport 0 the
// box of the pick data's extent (a cube of the view's size without one),
// the target's own limits and the root bin's echo object and group (host
// functions 89 and 91), projected to the screen and never nearer than two
// arrow sizes; for the other viewports, or with JgAltClipMethod, the
// distance the display object answers. Nothing found: 1e6. Host function
// 102 after. withEscape runs the escape machinery around it. Nothing while
// JgDispTravClip is off, display updates are off or the viewport is out of
// range. 0; a group that never comes back to its head is logged (the
// object manager's 108) and ends the walk.
TARVO_DB_API int CdDispTravClip(int viewport, int flag, int withEscape);
// In a shaded mode (2, 4, 3 or 9) or with the current viewport's overlay
// byte set, the planes of the active viewport computed (JgDispClipPlaneUpdate
// := 1); otherwise left to the display (0). 0.
TARVO_DB_API int CdDispUpdClip(int flag);
// Raises *dist to the screen distance of each of the box's eight corners
// (xmin, xmax, ymin, ymax, zmin, zmax), the current viewport's overlay
// byte cleared for the call. 1 (logged) for a null argument.
TARVO_DB_API int CdDispUpdClipDist(const double box[6], double* dist);
