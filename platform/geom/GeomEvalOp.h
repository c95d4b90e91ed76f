#pragma once
// Internal: the curve and surface evaluations the exported operations of this
// layer run inside their own Op: the lean path for a record this thread has
// checked, else the full path, which checks the whole record and names the fault.
#include "geom/GeomFail.h"
#include "geom/GeomRecords.h"

namespace geomk {

// The point and nder (0 to nrb::kMaxDer) derivatives of crv at t, taken from
// the side given where t is a knot; non-zero logged through op.
int GeomEvalCrv(const JsNurbCurv* crv, double t, int nder, int side, JsEvalCurv* out, const Op& op);
// The point, partials to nder (0 to 2) and, when wantNormal, the unit normal
// of srf at (u, v); non-zero logged through op.
int GeomEvalSrf(const JsNurbSurf* srf, double u, double v, int nder, int sideU, int sideV, int wantNormal,
                JsEvalSurf* out, const Op& op);

}  // namespace geomk
