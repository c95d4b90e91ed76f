// The coplanarity test of curves, the plane-to-XY transforms and the reversal
// of a profile loop.
#include "geom/GeomCoplanar.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "geom/GeomFail.h"
#include "geom/GeomKnots.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"

using namespace geomk;

namespace {

JsPoint Sub(const JsPoint& a, const JsPoint& b) { return JsPoint{a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const JsPoint& a, const JsPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
JsPoint Cross(const JsPoint& a, const JsPoint& b) {
  return JsPoint{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Len(const JsPoint& a) { return std::sqrt(Dot(a, a)); }
JsPoint Scale(const JsPoint& a, double s) { return JsPoint{a.x * s, a.y * s, a.z * s}; }

// The control points of a curve in space (2D curves at z 0, weights divided
// out); false for a point that is not finite.
bool Points(const JsNurbCurv* c, std::vector<JsPoint>* out) {
  // The weight, when there is one, is the last value of each control point and does not count as a
  // dimension.
  const int dim = c->stride - (c->rational ? 1 : 0);
  if (!c->cps || c->ncp < 1 || dim < 2) return false;
  for (int i = 0; i < c->ncp; ++i) {
    const double* q = c->cps + static_cast<size_t>(i) * c->stride;
    const double w = c->rational ? q[c->stride - 1] : 1.0;
    // Refused before the division below, since a zero weight has no point in space.
    if (!std::isfinite(w) || w == 0.0) return false;
    JsPoint p{q[0] / w, q[1] / w, dim >= 3 ? q[2] / w : 0.0};
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    out->push_back(p);
  }
  return true;
}

}  // namespace

int JkCvsCoplaner(int count, const JsNurbCurv* const* crvs, int* kind, JsPoint* pnt, JsPoint* dir) {
  // Set ahead of Op, whose list covers only pnt and dir, so every failure below leaves the kind at
  // not planar.
  if (kind) *kind = kJkCvsNotPlanar;
  return Op("JkCvsCoplaner", Out(pnt), Out(dir)).run([&](const Op& op) -> int {
    if (!op.given(crvs) || !op.out(kind, pnt, dir)) return 1;
    if (count < 1) return op.fail(kGeomCount, count);
    // The control points of all curves go into one list, so the curves are judged together and not
    // one by one.
    std::vector<JsPoint> pts;
    for (int i = 0; i < count; ++i) {
      if (!crvs[i]) return op.fail(kGeomNull, "null curve");
      if (!Points(crvs[i], &pts)) return op.fail(kGeomNonFinite, "control points");
    }
    const double tol = JgTolPoint;
    // There is a first point: count is at least 1 and Points refuses a curve without control
    // points.
    const JsPoint p0 = pts[0];
    *pnt = p0;
    *dir = JsPoint{0, 0, 0};
    // The point farthest from the first gives the line.
    size_t far = 0;
    double best = 0.0;
    for (size_t k = 1; k < pts.size(); ++k) {
      const double d = Len(Sub(pts[k], p0));
      if (d > best) best = d, far = k;
    }
    if (best <= tol) {
      *kind = kJkCvsOnePoint;
      return 0;
    }
    // best is above the tolerance here, so the division gives a proper unit direction.
    const JsPoint d = Scale(Sub(pts[far], p0), 1.0 / best);
    // The point farthest from that line gives the plane.
    JsPoint off{0, 0, 0};
    best = 0.0;
    for (const JsPoint& p : pts) {
      const JsPoint v = Sub(p, p0);
      // Taking away the part of v along d leaves the offset square to the line; its length is the
      // distance from the line.
      const JsPoint perp = Sub(v, Scale(d, Dot(v, d)));
      const double l = Len(perp);
      if (l > best) best = l, off = perp;
    }
    if (best <= tol) {
      *kind = kJkCvsOnLine;
      *dir = d;
      return 0;
    }
    // d is a unit vector and off is square to it, so the product is as long as off, which exceeds
    // the tolerance. For (0,0,0), (4,0,0), (1,2,0): d = (1,0,0), off = (0,2,0), the product is
    // (0,0,2) and the normal (0,0,1). Its sign follows the order of the points.
    JsPoint n = Cross(d, off);
    n = Scale(n, 1.0 / Len(n));
    // The plane was built from three points only, so every point is measured against it; one too
    // far away ends the test with the direction still zero.
    for (const JsPoint& p : pts) {
      if (std::fabs(Dot(Sub(p, p0), n)) > tol) {
        *kind = kJkCvsNotPlanar;
        return 0;
      }
    }
    *kind = kJkCvsInPlane;
    *dir = n;
    return 0;
  });
}

int JkZAlignVec(const JsPoint* pnt, const JsPoint* normal, double* to, double* from) {
  return Op("JkZAlignVec", Out(to, 16), Out(from, 16)).run([&](const Op& op) -> int {
    if (!op.given(pnt, normal) || !op.out(to, from)) return 1;
    // Written as a negated comparison so that a NaN length is refused along with zero; the second
    // test refuses an infinite one.
    if (!(Len(*normal) > 0.0) || !std::isfinite(Len(*normal))) return op.fail(kGeomZeroVec, "normal");
    // The frame at pnt with the normal as its direction is the way back from XY, so from is filled
    // first and to is its inverse.
    if (JkPtDir2Frame(pnt, normal, from) != 0) return 1;
    return JkMat4Invert(from, to);
  });
}

int JkPnoReverse(JsPrfLoop* loop) {
  return Op("JkPnoReverse", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(loop)) return 1;
    JsPrfBnd& b = loop->bnd;
    if (b.count > 0 && !b.elems) return op.fail(kGeomNull, "loop elements");
    // A negative count becomes an empty range here, and the loop below then does nothing.
    std::reverse(b.elems, b.elems + std::max(0, b.count));
    for (int i = 0; i < b.count; ++i) {
      JsPrfLpElem& e = b.elems[i];
      if (e.crv && JkCrvRvrsDir(e.crv) != 0) return 1;
      // Reversing the order alone would leave each element running the old way. With curve and
      // vertices turned too, A to B, B to C becomes C to B, B to A.
      std::swap(e.vtx0, e.vtx1);
    }
    b.orient = b.orient ? 0 : 1;
    // The polygon has to run the same way as the reversed elements; with fewer than two points
    // there is nothing to turn.
    if (b.poly && b.npoly > 1) std::reverse(b.poly, b.poly + b.npoly);
    return 0;
  });
}
