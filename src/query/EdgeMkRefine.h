#pragma once
// The refinement description of an edge: its 3D curve with the uv curves
// and surfaces of its two faces, what the refined evaluation of an edge
// (JkCvEvalRefine) pulls the curve's points onto.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Fills *out as {1, a copy of the edge's 3D curve, no surface, refinement,
// id -1, id2 the edge}. An exact or degenerate edge gets no refinement; any
// other gets a two-sided record (JK_REFINE_TWO_SIDED, range the edge's
// interval) whose sides are the first pre-images, in list_img order, whose
// face surfaces differ from the side before: a copy of each one's uv curve
// and surface, its interval and edge_dir (worked out when unset). With fewer
// than two such sides the record is released and the curve stays alone.
// Release *out with JkGeomEntPurge. 1 (logged) for a null table or output;
// a failed fetch answers its status with *out released ({-1000, ...}).
TARVO_DB_API int JkEdgeMkRefine(JsApplTopTable* tt, int edge, JsGeomEnt* out);
