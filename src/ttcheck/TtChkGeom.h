#pragma once
// Internal: the geometry the vertex and edge checks evaluate: copies of
// curves and surfaces released on every way out, and points of a uv curve
// mapped through its surface.
#include "geom/GeomCopy.h"
#include "geom/GeomRecords.h"

namespace ttchk {

inline void Release(JsNurbCurv** crv) { JkCrvFree(crv); }
inline void Release(JsNurbSurf** srf) { JkSrfFree(srf); }

// An owned curve or surface copy.
template <class T>
struct Owned {
  T* p = nullptr;
  Owned() = default;
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  ~Owned() { Release(&p); }
};
using CrvCopy = Owned<JsNurbCurv>;
using SrfCopy = Owned<JsNurbSurf>;

double Dist(const JsPoint& a, const JsPoint& b);
// The model-space point of the uv curve at t on the surface; false when an
// evaluation fails.
bool UvPoint(const JsNurbCurv* uv, const JsNurbSurf* srf, double t, JsPoint* out);
// The same with the tangent by t (chain rule) and the unit surface normal.
bool UvFrame(const JsNurbCurv* uv, const JsNurbSurf* srf, double t, JsPoint* pnt, JsPoint* tangent,
             JsPoint* normal);

}  // namespace ttchk
