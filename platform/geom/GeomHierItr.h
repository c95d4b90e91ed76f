#pragma once
// Asking a hierarchical bounding volume which of its items an item's box
// touches.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Visits every leaf of vol whose box meets item's box, both grown by tol,
// calling visit(leaf, data) (null: only counted); a non-zero answer of visit
// stops the walk and is returned. *hits (may be null) the leaves visited.
// 0; 1 for a null volume or item, or an item of another dimension than the
// volume's (logged).
TARVO_GEOM_API int JkHierBndVolItr(const JsHierBndVol* vol, const JsHierBndItem* item, double tol,
                                   int (*visit)(const JsHierBndVol* leaf, void* data), void* data, int* hits);
