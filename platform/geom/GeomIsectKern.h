#pragma once
// Curve-curve intersection and surface tracing building blocks (internal).
#include <array>
#include <vector>

#include "core/JkList.h"
#include "geom/GeomKern.h"

namespace geomisx {

struct CcHit {
  double s, t;   // parameters on the first and the second curve
  double d;      // gap
  JsPoint p{};   // point on the first curve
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

}  // namespace geomisx
