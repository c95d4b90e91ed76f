#pragma once
// The arrow that shows a pre-edge's direction on its face, for debug
// drawing.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// At the middle of the pre-edge {loop, pedge}'s interval on its uv curve:
// *dir the unit tangent in the pre-edge's run on its face (the face's
// direction flag and the loop direction applied), *base the 3D point moved
// len into the face (JkPEdgGetInVec; a unit vector across the tangent when
// that fails) and *tip moved 2 len. lpRec is the loop's record when the
// caller has it (null: it is read). When the pre-edge's point cannot be
// evaluated on its face, the edge's curve is evaluated at the middle of the
// edge's interval, its tangent turned by the pre-edge's edge direction. 1
// (logged for null arguments) when a record or the uv curve cannot be read
// or no point can be evaluated; the outputs are then left as they were.
TARVO_DB_API int PuPedgeGetArrow(JsApplTopTable* tt, JsLoop* lpRec, int loop, int pedge, double len, JsPoint* base,
                                 JsPoint* dir, JsPoint* tip);
