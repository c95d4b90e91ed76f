#pragma once
// The pre-image of an edge on one face: which of its pre-edges a caller
// holding a point of the face should follow, a seam's two sides told apart
// by the point.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The pre-image {loop, pre-edge} of edge whose loop lies on face of shell.
// With two (the face uses the edge on both sides of a seam) the one whose
// point at the edge parameter t lies nearer uv, the first on a tie. Both
// outputs are -1 first and stay -1 when no pre-image lies on the face (0).
// 1 for a null table or output, an edge that cannot be read; a loop of the
// pre-image list that cannot be read, a failing parameter conversion or
// evaluation answers its status. Changes nothing.
TARVO_DB_API int JkEdgFcGetUvPe(JsApplTopTable* tt, int edge, int face, int shell, const JsPoint2* uv, double t,
                                int* preEdge, int* loop);
