#pragma once
// The pick echo of a face's two iso curves through the point being placed
// on it, so the user sees where on the face the point lies.
#include "DbApi.h"
#include "om/OmTypes.h"

// input: the point input being placed; uv: its face parameters (u, v).
// Draws the iso curves at u and v, trimmed by the face's loop, as polyline
// echo primitives in the echo attribute's colour, when the echo applies:
// the input is the one being picked, slot 0 is active, the point input is
// active, its echo switch is 0, the control key is not held, the input
// resolves to a face whose surface and loop can be read. 0 (also when it
// does not apply or a curve is not a 3D polyline: drawing stops there);
// else the display's status. Every curve, the polylines, the trimming data
// and the geometry are released on every way out; the active slot and the
// display's draw-kind word are restored.
TARVO_DB_API int CdFaceDispCrvsMk(JsObjHandle* input, const float* uv);
