#pragma once
// The blend match of the surface and shell extension: the gap between two
// uv curves that follow each other in a loop bridged on their surface.
#include "DbApi.h"
#include "geom/GeomRecords.h"

// Bridges the gap from the end of uv curve c1 to the start of uv curve c2 of
// srf, in place: method 2 appends to c1 a cubic blend from its end to c2's
// start, leaving each end along its curve's end tangent (a straight span
// where a tangent vanishes), so c1 then ends where c2 starts; c2 is only
// read. Ends already within 1e-12 are only made equal. c1 keeps its
// dimension and becomes a general curve. 1 for null arguments or another
// method (logged); a failed join leaves c1 unchanged.
TARVO_DB_API int XsfEdgMtchBlnd(const JsNurbSurf* srf, JsNurbCurv* c1, JsNurbCurv* c2, int method);
