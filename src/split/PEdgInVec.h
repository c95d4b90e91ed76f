#pragma once
// The direction from a pre-edge into its face.
#include "DbApi.h"
#include "table/TopTable.h"

// JkPEdgGetInVec given a null output.
constexpr int JK_PEDG_INVEC_NULL_OUT = 3;
// *vec (three doubles) = loop_dir x (N x T) at the pre-edge {loop, preEdge}'s
// parameter t: T its tangent on the surface (by its own parameter), N the
// face's normal at its (u, v) (oriented for the face). Not normalised. 0;
// JK_PEDG_INVEC_NULL_OUT for a null output; 1 for a null table or when a
// record, fetch or evaluation fails (*vec then left alone). The table is not
// changed.
TARVO_DB_API int JkPEdgGetInVec(JsApplTopTable* tt, int preEdge, int loop, double t, double* vec);
