#pragma once
// A pre-edge evaluated on its face's surface.
#include "DbApi.h"
#include "table/TopTable.h"

// At the pre-edge {loop, preEdge}'s parameter t: its 2D curve gives (u, v)
// and the face's surface there gives pnt (three doubles) and vec, the first
// partial Su (three doubles: the vector after the point in the surface's
// evaluation). 0; 1 (logged) for a null table or output, or when a fetch or
// an evaluation fails (the outputs are then left alone). The copies fetched
// are released on every path; the table is not changed.
TARVO_DB_API int JkPEdgEvalSrf(JsApplTopTable* tt, int preEdge, int loop, double t, double* pnt, double* vec);
