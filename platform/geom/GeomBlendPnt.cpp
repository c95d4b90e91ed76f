// The blend curve between two points with directions, as the Bezier form of
// the Hermite cubic.
#include "geom/GeomBlendPnt.h"

#include <cmath>

#include "geom/GeomFail.h"
#include "geom/GeomTol.h"
#include "geom/NurbsCore.h"

using namespace geomk;

// Checks every argument before it allocates the curve, so bad input leaves nothing to release, and
// *out stays null until the curve is complete. The inner control points lie d0 / (3 w0) after p0
// and d1 / (3 w1) before p1, since the end derivative of a cubic Bezier is three times its first
// leg: d0 (3,0,0) with w0 2 puts the second point 0.5 from p0.
int JkBlendPntDir(int dim, const JsPoint* p0, const JsPoint* d0, const JsPoint* p1, const JsPoint* d1, double w0,
                  double w1, JsNurbCurv** out) {
  return Op("JkBlendPntDir", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.out(out)) return 1;
    *out = nullptr;
    if (!op.given(p0, d0, p1, d1)) return 1;
    if (dim != 2 && dim != 3) return op.fail(kGeomDimMismatch, "a dimension other than 2 or 3");
    const JsPoint* v[4] = {p0, d0, p1, d1};
    for (const JsPoint* q : v) {
      // z must be finite even for a 2D curve, which does not store it.
      if (!std::isfinite(q->x) || !std::isfinite(q->y) || !std::isfinite(q->z)) return op.fail(kGeomNonFinite);
    }
    if (!std::isfinite(w0) || !std::isfinite(w1)) return op.fail(kGeomNonFinite);
    if (!(w0 > 0.0) || !(w1 > 0.0)) return op.fail(kGeomParam, "a weight that is not positive");
    const double z = dim == 3 ? 1.0 : 0.0;
    auto len = [&](const JsPoint& a) { return std::sqrt(a.x * a.x + a.y * a.y + z * a.z * a.z); };
    // z is 0 in 2D, so a direction along the z axis alone has length 0 there and is refused.
    if (len(*d0) == 0.0 || len(*d1) == 0.0) return op.fail(kGeomZeroVec);
    const JsPoint gap{p1->x - p0->x, p1->y - p0->y, p1->z - p0->z};
    if (len(gap) <= (dim == 3 ? JgTolPoint : JgTolPoint2)) return op.fail(kGeomDegenerate, "points that coincide");
    JsNurbCurv* c = nrb::NewCrv(8, 4, dim);
    if (!c) return op.fail(kGeomNoMem);
    c->kind = JK_CRV_FREE;
    c->kv.degree = 3;
    c->kv.t0 = 0.0;
    c->kv.t1 = 1.0;
    // Four equal knots at each end make the curve start and end on its outer control points.
    for (int i = 0; i < 8; ++i) c->kv.knots[i] = i < 4 ? 0.0 : 1.0;
    // The Bezier points of the Hermite cubic: the inner ones a third of the
    // end derivatives in.
    const JsPoint b[4] = {*p0,
                          {p0->x + d0->x / (3 * w0), p0->y + d0->y / (3 * w0), p0->z + d0->z / (3 * w0)},
                          {p1->x - d1->x / (3 * w1), p1->y - d1->y / (3 * w1), p1->z - d1->z / (3 * w1)},
                          *p1};
    for (int i = 0; i < 4; ++i) {
      double* q = c->cps + static_cast<size_t>(i) * dim;
      q[0] = b[i].x;
      q[1] = b[i].y;
      if (dim == 3) q[2] = b[i].z;
    }
    nrb::CrvBox(c);
    *out = c;
    return 0;
  });
}
