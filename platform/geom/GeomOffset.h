#pragma once
// Offsets of curves across surfaces.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// The curve crv lying on srf (a 3D curve, or a 2D curve of srf's parameter
// space), offset across srf by dist (>= 0; 0 carries it unchanged) to one
// side: side 1 towards N x T (the left of the curve seen against the normal
// Su x Sv), side 0 the other way. The offset keeps its geodesic distance from
// the curve. The result is a new uv curve on base (null: on srf) within tol
// in model space. opt is kept (0); mode 1 and 2 are accepted alike.
// Status: 0; JK_OFFSET_OFF_DOMAIN when the offset runs off the surface's
// parameter domain; 1 bad input or failure (logged).
enum : int { JK_OFFSET_OFF_DOMAIN = 100 };
TARVO_GEOM_API int OffsetCrvOnSrf(const JsNurbSurf* srf, const JsNurbCurv* crv, const JsNurbSurf* base, double dist,
                                  double tol, int side, int opt, int mode, JsNurbCurv** out);
// The same, with the neighbouring curves of the loop (uv curves of srf, may
// be null): the offset ends where it meets the neighbour before the curve
// (prev) and after it (next) when it does, near its ends.
TARVO_GEOM_API int OffsetCvOnSf(const JsNurbSurf* srf, const JsNurbCurv* crv, const JsNurbCurv* prev,
                                const JsNurbCurv* next, double dist, double tol, int side, int mode, JsNurbCurv** out);
