#pragma once
// Repair of facet sets: a facet array checked and mended as a triangle mesh
// (edges matched exactly and nearby, unconnected facets removed, holes
// filled, normals made consistent) before it is handed out as STL.
#include "DbApi.h"
#include "tess/StlFile.h"

// Repairs the *count facets of *facets (an array of *capacity facets from
// JkMemAlloc). Messages go to JkPrintf unless JgApplStockLoad is set, which
// also skips the nearby check and the volume; the normals are fixed in both
// modes. On success *count is the repaired count, and when the repaired set
// outgrows *capacity a new array of that count replaces the caller's
// (the old one freed) and *capacity follows. 0; 1 when the exact check, the
// nearby check or the hole filling fails (Tess alert 35), for a null
// argument or a negative count (logged); the status of the duplicate
// correction of a one-sided (Mobius) set or of a failed allocation. On every
// failure the caller's array, count and capacity stay as they were.
TARVO_DB_API int STLRepairFacets(int* count, int* capacity, JsStlFacet** facets);
