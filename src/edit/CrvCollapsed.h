#pragma once
// Internal: whether an edge's 3D curve collapses to a point, the test the
// loop makers share before they mark an edge degenerate.
#include "geom/GeomKnots.h"
#include "geom/GeomRecords.h"
#include "geom/GeomTol.h"

namespace edit_detail {

// Flagged degenerate, or every control point within the point tolerance of
// the first: the image of a curve along a pole (the apex side of a cone)
// comes back as an ordinary curve.
inline bool CrvCollapsed(const JsNurbCurv* c) { return c->shape == JK_SHAPE_DEGEN || ChkDegenCv(c, JgTolPoint) == 1; }

}  // namespace edit_detail
