#pragma once
// The shading data of an edge object (class 46): the two null placeholders
// that stand for its per-side shading data until the display builds them.
#include "DbApi.h"
#include "om/OmTypes.h"

// Gives the edge a null display placeholder (class 14) for shading data 0
// and 1 where the index is below 1; the edge is marked changed first unless
// the display is active. 0 for a handle that is no edge (nothing done) and
// when both exist; 1 when the edge cannot be marked changed (nothing made)
// or a placeholder cannot be made (one made before stays).
TARVO_DB_API int CdEdgeShInit(JsObjHandle* edge);
