// The circle probe of the corner choices: a small circle about a vertex in
// the parameter plane, the reach of a curve from the vertex, and the
// crossing of the circle with a curve that lies nearest the vertex along it.
#include "geom/GeomCircleProbe.h"

#include <cmath>
#include <cstring>

#include "geom/GeomFail.h"
#include "geom/GeomKern.h"
#include "geom/GeomMake.h"
#include "geom/GeomVec.h"

using namespace geomk;

namespace {

// Makes a circle or arc curve about a point, measures how far the two ends of a curve lie from
// that point, and picks one record from a list of crossings. Together they form one probe: the end
// distances bound the radii at which a circle must cross the curve, a circle is made with a radius
// between them, and the crossing is chosen once the caller has intersected the two. No state is
// shared, so the caller carries the point, radius and curve from step to step.
constexpr double kFullTurn = 2.0 * M_PI;

// The angle range a full circle is asked with.
bool IsFullTurn(double a0, double a1) { return a0 == 0.0 && std::fabs(a1 - kFullTurn) <= 1e-12; }

}  // namespace

int MakeCircle1(double tol, const JsPoint* centre, double r, double a0, double a1, int dim, JsNurbCurv** out) {
  return Op("MakeCircle1", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.out(out)) return 1;
    *out = nullptr;
    if (!op.point(centre)) return 1;
    if (!op.tol(tol)) return 1;
    if (dim != 2 && dim != 3) return op.fail(kGeomRange, "dimension not 2 or 3");
    if (!std::isfinite(r) || !std::isfinite(a0) || !std::isfinite(a1))
      return op.fail(kGeomNonFinite, "radius or angle");
    if (!(r > tol)) return op.fail(kGeomDegenerate, "radius not above the tolerance");
    // The slack admits a sweep such as 1 to 1 + 2 pi after rounding. It is still built as an arc,
    // because IsFullTurn asks for a start of exactly 0.
    if (!(a1 > a0) || a1 - a0 > kFullTurn + 1e-12) return op.fail(kGeomRange, "angle range");
    const bool full = IsFullTurn(a0, a1);
    if (dim == 2) {
      if (full) {
        const double form[3] = {centre->x, centre->y, r};
        return JkNrbMkCrv(JK_CRV_CIRCLE2, 2, form, tol, out);
      }
      // The arc form puts radius and angles before the centre, while the circle form above starts
      // with the centre.
      const double form[5] = {r, a0, a1, centre->x, centre->y};
      return JkNrbMkCrv(JK_CRV_ARC2, 2, form, tol, out);
    }
    // The plane z = centre.z, x and y axes along the model's.
    double place[4][4] = {{1, 0, 0, centre->x}, {0, 1, 0, centre->y}, {0, 0, 1, centre->z}, {0, 0, 0, 1}};
    if (full) {
      JsCircle3Form form{};
      std::memcpy(form.place, place, sizeof place);
      form.radius = r;
      return JkNrbMkCrv(JK_CRV_CIRCLE3, 3, &form, tol, out);
    }
    JsArc3Form form{};
    std::memcpy(form.place, place, sizeof place);
    form.radius = r;
    form.a0 = a0;
    form.a1 = a1;
    return JkNrbMkCrv(JK_CRV_ARC3, 3, &form, tol, out);
  });
}

JsNurbCurv* MakeCircle1(double tol, const JsPoint* centre, double r, double a0, double a1, int dim) {
  JsNurbCurv* c = nullptr;
  return MakeCircle1(tol, centre, r, a0, a1, dim, &c) == 0 ? c : nullptr;
}

int ComputeDist(const JsPoint* q, const JsGeomEnt* crv, double* dFar, double* dNear) {
  return Op("ComputeDist", Out(dFar), Out(dNear)).run([&](const Op& op) -> int {
    if (!op.out(dFar, dNear)) return 1;
    if (!op.point(q)) return 1;
    CrvEnt C;
    if (!op.curve(crv, C)) return 1;
    C.onSrf = false;  // measured in the curve's own space
    const JsPoint a = C.point(C.c.t0), b = C.point(C.c.t1);
    JsPoint at = *q;
    // A stray z in q would lengthen both distances to a planar curve.
    if (C.c.dim == 2) at.z = 0.0;
    const double da = dist(a, at), db = dist(b, at);
    *dFar = da > db ? da : db;
    *dNear = da > db ? db : da;
    return 0;
  });
}

int FindBestIsectPnt(const JsPoint* q, double r, int n, const JsGenIsect* recs, const JsGeomEnt* crv, double te) {
  if (!q || !recs || !crv || n <= 0 || !crv->crv) return -1;
  int best = -1;
  double bestPar = 0.0, bestOff = 0.0;
  for (int i = 0; i < n; ++i) {
    const JsGenIsect& x = recs[i];
    for (int s = 0; s < 2; ++s) {
      // The curve is matched by the address of its record, so an equal copy does not count.
      if (x.ent[s].crv != crv->crv || x.side[s].type != JK_IGEOM_POINT) continue;
      const double par = std::fabs(x.side[s].par[0] - te);
      const JsPoint p = x.res.pnt;
      const double dx = p.x - q->x, dy = p.y - q->y;
      const double off = std::fabs(std::sqrt(dx * dx + dy * dy) - r);
      if (!std::isfinite(par) || !std::isfinite(off)) continue;
      // With te = 0.5, crossings at 0.4 and 0.9 give 0.1 and 0.4, and the first wins. Strict
      // comparisons keep the earlier record on a full tie.
      if (best < 0 || par < bestPar || (par == bestPar && off < bestOff)) {
        best = i;
        bestPar = par;
        bestOff = off;
      }
      break;
    }
  }
  return best;
}
