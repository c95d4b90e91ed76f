#pragma once
// A bounding sphere of a set of points, for placing a vertex at the middle
// of the curve ends that meet there.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// A sphere holding the n points (Ritter's two passes: the span between the
// point farthest from the first and the one farthest from that, then grown
// to take each point left outside; exact for one or two points, at most a
// few per cent above the smallest otherwise). *centre and *radius (may be
// null) are written on success. 1 for n below 1 or a null array or centre.
TARVO_GEOM_API int YeBndSphFromPnts(int n, const JsPoint* pnts, JsPoint* centre, double* radius);
