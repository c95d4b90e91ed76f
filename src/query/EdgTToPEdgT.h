#pragma once
// The pre-edge parameter of an edge parameter: where a point of an edge's 3D
// curve lies on one of its pre-edges' curves on their surface.
#include "DbApi.h"
#include "table/TopTable.h"

// The parameter s of the pre-edge {loop, preEdge} (a pre-image of the edge)
// at edge parameter t. Proportional where both curves are straight on a
// plane; elsewhere the edge point is projected onto the pre-edge's curve on
// its surface from the proportional guess, accepted within the basic point
// tolerance (with strict 0 also within the edge's tolerance), else the
// nearest point is searched. s is clamped into the pre-edge's interval. A
// degenerate edge gives s = t. 1 when a fetch, the edge direction, the
// evaluation or the search fails.
TARVO_DB_API int JkEdgTToPEdgTWithTol(JsApplTopTable* tt, int edge, double t, int strict, int preEdge, int loop,
                                      double* s);
// The same with strict 0.
TARVO_DB_API int JkEdgTToPEdgT(JsApplTopTable* tt, int edge, double t, int preEdge, int loop, double* s);
