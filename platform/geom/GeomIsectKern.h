#pragma once
// Curve-curve intersection and surface tracing building blocks (internal).
#include <array>
#include <vector>

#include "core/JkList.h"
#include "geom/GeomKern.h"

namespace geomisx {

struct CcHit {
  double s, t;  // parameters on the first and the second curve
  double d;     // gap
  JsPoint p{};  // point on the first curve
};
struct CcOverlap {
  double s0, s1;  // stretch on the first curve (increasing)
  double t0, t1;  // matching parameters on the second
};

// Crossings, touching points and (coin) overlapping stretches of two curve
// entities over their intervals, within tol. Without coin an overlap comes
// back as its two end points.
void curveCurve(const geomk::CrvEnt& A, const geomk::CrvEnt& B, double tol, bool coin, std::vector<CcHit>& hits,
                std::vector<CcOverlap>& laps);
// Closest points of two curves near (s, t) within the boxes; the gap.
double refineCC(const geomk::CrvEnt& A, const geomk::CrvEnt& B, double a0, double a1, double b0, double b1, double& s,
                double& t);

void initRec(JsGenIsect& r, const JsGeomEnt* a, const JsGeomEnt* b);
// Appends (the list takes the record's curves); on failure purges the record.
bool appendRec(JsListObj* list, JsGenIsect& r);

// One side of a point record: t on a curve, (u, v) on a surface.
struct RecSide {
  int type;     // JK_IGEOM_POINT or JK_IGEOM_UV
  double a, b;  // t, or u and v
};
inline RecSide onCurve(double t) { return {JK_IGEOM_POINT, t, 0.0}; }
inline RecSide onSurf(double u, double v) { return {JK_IGEOM_UV, u, v}; }
// A point record (kind 0) of two entities meeting at p with the gap d.
void pointRec(JsGenIsect& r, const JsGeomEnt* a, RecSide sa, const JsGeomEnt* b, RecSide sb, JsPoint p, double d);
// The same appended to list: 0, or 1 (logged under op) when the list cannot grow.
int appendPoint(JsListObj* list, const JsGeomEnt* a, RecSide sa, const JsGeomEnt* b, RecSide sb, JsPoint p, double d,
                const char* op);

}  // namespace geomisx
