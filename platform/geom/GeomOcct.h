#pragma once
// The one converter between our curve and surface records and Open CASCADE's
// B-spline types. Private to platform/geom: only the .cpp files of this
// folder that call Open CASCADE include it (it pulls in its headers), and no
// header that leaves the folder includes it.

// Every function here catches Open CASCADE's exceptions (they are not
// std::exception) and answers a null handle or a non-zero status instead.
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Curve.hxx>

#include "geom/GeomRecords.h"

namespace geomocc {

// Our record as an Open CASCADE B-spline over the record's interval (the
// knot domain is kept; callers pass the interval on where it matters). A 2D
// curve becomes a 3D one in z = 0. Null on failure (not logged: the caller
// logs under its own name).
Handle(Geom_BSplineCurve) toOcc(const JsNurbCurv* c);
Handle(Geom2d_BSplineCurve) toOcc2d(const JsNurbCurv* c);
Handle(Geom_BSplineSurface) toOcc(const JsNurbSurf* s);

// Open CASCADE's B-spline into a record (one block, flags 0, kind 13,
// interval = knot domain). dim 2 drops z. 0 on success; on failure the
// record is left empty (nothing to release).
int fromOcc(const Handle(Geom_BSplineCurve) & h, int dim, JsNurbCurv* out);
int fromOcc(const Handle(Geom2d_BSplineCurve) & h, JsNurbCurv* out);
// Any bounded curve over [t0, t1], converted to a B-spline first.
int fromOccCurve(const Handle(Geom_Curve) & h, double t0, double t1, int dim, JsNurbCurv* out);
int fromOccCurve2d(const Handle(Geom2d_Curve) & h, double t0, double t1, JsNurbCurv* out);
// A new record (null on failure).
JsNurbSurf* fromOcc(const Handle(Geom_BSplineSurface) & h);

}  // namespace geomocc
