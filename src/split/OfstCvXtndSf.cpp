// Growing a base surface once, by the largest amounts that any of a set of
// curves carried onto it from another surface needs.
#include "split/OfstCvXtndSf.h"

#include <algorithm>

#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "geom/GeomOffset.h"
#include "geom/GeomTol.h"
#include "repair/XsfCvOff.h"
#include "repair/XsfExtndBaseSrf.h"
#include "table/TopoErr.h"

namespace {

// Sides of XsfCk4CvOff and XsfExtndBaseSrf: 2 both sides.
constexpr int kBothSides = 2;

// What one direction needs over all curves.
struct DirNeed {
  int need = 0;                // some curve runs off the surface in this direction
  int side = -1;               // the side first reported, 2 once two sides differ
  double amt[2] = {0.0, 0.0};  // the largest amounts at the low and high end
  void take(int ext, int s, double a0, double a1) {
    if (!ext) return;
    side = need ? (side == s ? side : kBothSides) : s;
    need = 1;
    amt[0] = std::max(amt[0], a0);
    amt[1] = std::max(amt[1], a1);
  }
};

}  // namespace

int OfstCvXtndSf(const JsNurbSurf* srf, int count, const JsOfstCvRec* curves, JsNurbSurf* base, double tol,
                 int extendArg, int keepDir) {
  if (count < 1) return 0;
  if (!srf || !curves || !base) return TopoErrLog(TOPO_ERR_BAD_ARG, "OfstCvXtndSf");
  DirNeed u, v;
  for (int i = 0; i < count; ++i) {
    if (!curves[i].crv) return TopoErrLog(TOPO_ERR_BAD_ARG, "OfstCvXtndSf: a curve record without a curve");
    JsNurbCurv* on = nullptr;
    int st = OffsetCrvOnSrf(srf, curves[i].crv, base, 0.0, JgTolPoint, 0, 0, 1, &on);
    if (st == 0 && !on) st = 1;
    if (st == 0 && !keepDir) st = JkCrvRvrsDir(on);
    int extU = 0, sideU = 0, extV = 0, sideV = 0;
    double du0 = 0.0, du1 = 0.0, dv0 = 0.0, dv1 = 0.0;
    if (st == 0) st = XsfCk4CvOff(base, on, tol, 1, &extU, &sideU, &extV, &sideV, &du0, &du1, &dv0, &dv1);
    if (on) JkCrvFree(&on);
    if (st != 0) return st;
    u.take(extU, sideU, du0, du1);
    v.take(extV, sideV, dv0, dv1);
  }
  if (!u.need && !v.need) return 0;
  return XsfExtndBaseSrf(base, extendArg, u.need, u.need ? u.side : kBothSides, u.amt[0], u.amt[1], v.need,
                         v.need ? v.side : kBothSides, v.amt[0], v.amt[1]);
}
