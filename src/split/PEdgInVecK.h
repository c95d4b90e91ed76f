#pragma once
// The direction from a pre-edge into its face with the surface's normal
// curvature along it.
#include "DbApi.h"
#include "table/TopTable.h"

// JkPEdgGetInVecK given a null vector.
constexpr int JK_PEDG_INVECK_NULL_OUT = 3;
// *vec = loop_dir x (N x T) at parameter t (T the pre-edge's tangent on the
// surface, N the face's surface normal at its uv point), not normalised;
// *krv the normal curvature of the surface in that direction (may be null).
// JK_PEDG_INVECK_NULL_OUT for a null vector (nothing evaluated); 1 when a
// read or evaluation fails; else JkSrfKrvInDir's status.
TARVO_DB_API int JkPEdgGetInVecK(JsApplTopTable* tt, int preEdge, int loop, double t, double* vec, double* krv);
