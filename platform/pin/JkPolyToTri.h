#pragma once
// The triangulation of a simple polygon, convex or not (the stencil areas
// of a drawing view's profile boundaries): ear clipping on the plane the
// polygon lies in.
#include "core/JsGeom.h"
#include "pin/PinApi.h"

// The n corners of a simple polygon (in order, either winding, a last
// corner equal to the first dropped) cut into n - 2 triangles: three corner
// indices each into tris, which holds room for 3 * (n - 2). The polygon is
// worked on the coordinate plane its normal lies closest to. The count of
// triangles; -1 for null arrays, fewer than three corners or a polygon
// without area (every corner on one line), nothing written then.
TARVO_PIN_API int JkPolyToTri(const JsPoint* pts, int n, int* tris);
