#pragma once
// Small utilities on edge objects (class 46) that the drawing code keeps:
// whether a feature made a face of the edge, the clear of the edge's
// work-list flag, and the empty edge of the per-class empty-object factory.
#include "DbApi.h"
#include "om/OmTypes.h"

// *found := 1 when the feature made the face of one of the edge's coedges
// (their loop's face), the search stopping there; 0 when none. 1 for
// another class or a failing lock; a failing lookup ends the search with
// its status. The coedge list is unlocked on every path.
TARVO_DB_API int CdPedgeFaceFtrGet(JsObjHandle* edge, int feature, int* found);
// The edge's work-list flag (byte 79) cleared without marking it changed;
// nothing for another object.
TARVO_DB_API void CdEdgeFlagClear(JsObjHandle* handle);
// Makes an empty edge in the active bin: an empty coedge list, the
// surface colour, the edge thickness, the active layer, tolerance -1.0, the
// words at 28 to 43 -1 and three display placeholders; *handle the edge.
// 1 at the first failure: what was made before it deleted again.
TARVO_DB_API int CdEdgeObjCreateEmpty(JsObjHandle* handle);
