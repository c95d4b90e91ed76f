#pragma once
// Internal: the geometry the vertex and edge checks evaluate: copies of
// curves and surfaces released on every way out, and points of a uv curve
// mapped through its surface.
#include "common/DbVec3.h"
#include "geom/GeomRecords.h"
#include "query/EdgGeomUtil.h"

namespace ttchk {

using CrvCopy = tq::OwnedCrv;
using SrfCopy = tq::OwnedSrf;

using dbvec::Dist;
// The model-space point of the uv curve at t on the surface; false when an
// evaluation fails.
bool UvPoint(const JsNurbCurv* uv, const JsNurbSurf* srf, double t, JsPoint* out);
// The same with the tangent by t (chain rule) and the unit surface normal.
bool UvFrame(const JsNurbCurv* uv, const JsNurbSurf* srf, double t, JsPoint* pnt, JsPoint* tangent, JsPoint* normal);

}  // namespace ttchk
