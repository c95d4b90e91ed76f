#pragma once
// Internal: the vector algebra (the library's dbvec), the owners of fetched curves and
// surfaces and the surface-flavour scope that the fillet tests share.
#include <cmath>

#include "common/DbVec3.h"
#include "core/JsGeom.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomRecords.h"
#include "query/EdgGeomUtil.h"
#include "table/TtGeom.h"

namespace fllt {

using dbvec::Cross;
using dbvec::Dot;
using dbvec::Len;
using dbvec::Mul;

// A curve or surface made or copied for one call, released when it goes.
using Curve = tq::OwnedCrv;
using Surface = tq::OwnedSrf;

// Sets the table's surface flavour (when given) and puts the one found back
// at scope exit.
struct FlavorScope {
  int saved = JkTopTabGetSrfGetFlavor();
  FlavorScope() = default;
  explicit FlavorScope(int flavor) { JkTopTabGetSrfSetFlavor(flavor); }
  FlavorScope(const FlavorScope&) = delete;
  FlavorScope& operator=(const FlavorScope&) = delete;
  ~FlavorScope() { JkTopTabGetSrfSetFlavor(saved); }
};

// The unit tangent of a curve at t (false where it has none).
inline bool UnitTangent(const JsNurbCurv* c, double t, JsPoint* out) {
  JsEvalCurv ev{};
  if (JkCrvEvalGeom(c, t, 1, t >= c->kv.t1 ? 0 : 1, &ev) != 0) return false;
  const double l = Len(ev.deriv[0]);
  if (!(l > 0.0)) return false;
  *out = Mul(1.0 / l, ev.deriv[0]);
  return true;
}

// An iso curve through a pole: no control points, or all of them within
// tol of one point.
inline bool IsDegenerate(const JsNurbCurv* c, double tol) { return c->ncp < 1 || ChkDegenCv(c, tol) == 1; }

}  // namespace fllt
