#pragma once
// The refinement of a pre-edge against its edge or partner pre-edge, over
// the table's geometry loading and per-entity fetches (table/GeomLoad.h).
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/GeomLoad.h"
#include "table/TopTable.h"

// The entry of a pre-edge for the gap measures: {1, its 2D curve, srf (the
// caller's, not released with the entry), a refinement, pre-edge, loop}. An
// exact pre-edge or a degenerate edge gets no refinement; otherwise the
// refinement is against the first partner pre-edge on a face of another
// surface when the edge is not exact, else against the edge's 3D curve.
// The caller releases the entry with JkGeomEntPurge (its surface stays).
TARVO_DB_API int JkPEdgMkRefine(JsApplTopTable* tt, int preEdge, int loop, JsNurbSurf* srf, JsGeomEnt* out);
