#pragma once
// The curve of a degenerate edge.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// A new zero-length 3D line at the edge's start vertex (the caller frees it
// with JkCrvFree); crv := null first. 1 when the edge is not degenerate; the
// status of a start vertex that cannot be read.
TARVO_DB_API int JkEdgMkDegenCv(JsApplTopTable* tt, JsEdge* edge, JsNurbCurv** crv);
