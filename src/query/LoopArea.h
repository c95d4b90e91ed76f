#pragma once
// Signed areas in a face's parameter plane: of a loop, of a chain of some of
// its pre-edges, and of one uv curve's stretch (the integral of u dv).
// Positive for a counter-clockwise chain (u to the right, v upwards).
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The integral of u v' dt over [t1, t2] of a uv curve, by Gauss quadrature
// per knot span. 1 when t1 >= t2, t2 - t1 < 1e-9, or either end lies more
// than 1e-9 outside the curve's interval; else the quadrature's status.
TARVO_DB_API int JkCrvUvAreaIntgl(const JsNurbCurv* crv, double t1, double t2, double* result);
// The area the loop's pre-edges enclose in loop order, the gaps between
// consecutive curve ends (the closing one included) bridged by chords; a
// pre-edge of an interval below 1e-9 adds its chords only. *area is 0 first
// and written only on success. 1 when the loop cannot be fetched, else the
// first failing status.
TARVO_DB_API int JkLoopUvArea(JsApplTopTable* tt, int loop, double* area);
// The area of the closed chain of the count given pre-edges of the loop in
// the given order (0 for none), and the union of their uv curves'
// control-polygon boxes (umin, umax, vmin, vmax; emptied first). A pre-edge
// covering less than 0.8 of its curve's knot domain is taken as the
// sub-curve of its interval (the whole curve when the extraction fails); a
// pre-edge of an interval below 1e-9 fails the call with 1. *area stays 0 on
// failure.
TARVO_DB_API int JkUVCrvsArea2(JsApplTopTable* tt, int loop, int count, const int* preEdges, double* box, double* area);
// JkUVCrvsArea2 without the box.
TARVO_DB_API int JkUVCrvsArea(JsApplTopTable* tt, int loop, int count, const int* preEdges, double* area);
