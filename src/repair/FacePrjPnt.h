#pragma once
// A 3D point projected onto a face's surface by Newton steps in its
// parameter plane.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// JkFacePrjPnt: the steps made no progress (a singular system, or the
// surface point stopped moving).
constexpr int JK_FCPRJ_STALLED = 3;

// uv holds the start guess on entry and the parameters reached on return.
// At most 11 steps, each from (u, v) clamped into the surface's parameter
// bounds: 0 when the surface point lies within JgTolPoint of p, and also
// when the steps run out (uv the last step's result); JK_FCPRJ_STALLED when
// the point moved less than JgTolPoint between two steps or the system is
// singular (uv the clamped parameters of that step). 1 (logged for null
// arguments) when the bounds cannot be read or an evaluation fails (uv the
// last parameters reached). Reads only.
TARVO_DB_API int JkFacePrjPnt(JsApplTopTable* tt, int shell, int face, const JsPoint* p, double uv[2]);
