// Where two lines in space meet (closed form on the nearest points), and the
// point crossings of two 3D curves read off the general curve intersection.
#include "geom/GeomLineIsect.h"

#include <algorithm>
#include <cmath>

#include "geom/GeomCopy.h"
#include "geom/GeomFail.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomVec.h"

using namespace geomk;

namespace {

constexpr double kMeetRel = 1e-9;    // nearest points this close (relative) meet
constexpr double kParallel = 1e-12;  // |d1 x d2|^2 below this (relative) is parallel

}  // namespace

// Minimises the distance between p1 + t1 d1 and p2 + t2 d2, which gives two linear equations with
// determinant den. For p1 (0,0,0), d1 (1,0,0), p2 (2,-1,0), d2 (0,1,0): d = -2, e = 1, den = 1, so
// t1 = 2, t2 = 1 and both nearest points are (2,0,0).
int IsectLineLine(const JsPoint* p1, const JsPoint* d1, const JsPoint* p2, const JsPoint* d2, int* kind, double* t1,
                  double* t2, JsPoint* x) {
  return Op("IsectLineLine", Out(t1), Out(t2), Out(x)).run([&](const Op& op) -> int {
    if (!op.out(kind, t1, t2)) return 1;
    if (!op.point(p1) || !op.point(d1) || !op.point(p2) || !op.point(d2)) return 1;
    *kind = JK_LNLN_PARALLEL;
    *t1 = *t2 = 0.0;
    const double a = dot(*d1, *d1), b = dot(*d1, *d2), c = dot(*d2, *d2);
    const JsPoint w = *p1 - *p2;
    const double d = dot(*d1, w), e = dot(*d2, w);
    const double den = a * c - b * b;
    // den equals a * c * sin^2 of the angle between the lines, so the test does not depend on the
    // lengths of d1 and d2. The negated comparisons also catch NaN.
    if (!(a > 0.0) || !(c > 0.0) || den <= kParallel * a * c) {
      if (x) *x = JsPoint{0, 0, 0};
      return 0;
    }
    *t1 = (b * e - c * d) / den;
    *t2 = (a * e - b * d) / den;
    const JsPoint q1 = *p1 + *t1 * *d1, q2 = *p2 + *t2 * *d2;
    // The floor of 1.0 keeps the limit at 1e-9 near the origin; points 1000 away get 1e-6.
    const double scale = std::max({1.0, norm(*p1), norm(*p2), norm(q1)});
    *kind = dist(q1, q2) <= kMeetRel * scale ? JK_LNLN_MEET : JK_LNLN_SKEW;
    if (x) *x = 0.5 * (q1 + q2);
    return 0;
  });
}

int Isect3dCvs(const JsNurbCurv* a, const JsNurbCurv* b, double tol, double parTol, int room, int* n, JsCvCvHit* hits) {
  return Op("Isect3dCvs", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(n)) return 1;
    *n = 0;
    if (!op.given(a, b) || (room > 0 && !hits)) return room > 0 && !hits ? op.fail(kGeomNull, "null hits") : 1;
    if (!op.tol(tol)) return 1;
    JsGeomEnt ea{}, eb{};
    ea.kind = eb.kind = JK_ENT_CURVE;
    ea.crv = const_cast<JsNurbCurv*>(a);
    eb.crv = const_cast<JsNurbCurv*>(b);
    ea.id = ea.id2 = eb.id = eb.id2 = -1;
    int m = 0;
    JsGenIsect* recs = nullptr;
    if (int st = JkNrbIsect(1, &ea, 1, &eb, 1, tol, &m, &recs)) return st;
    int got = 0;
    for (int k = 0; k < m; ++k) {
      const JsGenIsect& h = recs[k];
      if (h.kind != 0 || h.side[0].type != JK_IGEOM_POINT || h.side[1].type != JK_IGEOM_POINT) continue;
      // A record may name the curves in either order, so the side that belongs to a supplies t1.
      const int sa = h.ent[0].crv == a ? 0 : 1;
      JsCvCvHit hit{h.side[sa].par[0], h.side[1 - sa].par[0], h.res.pnt};
      bool dup = false;
      // Compares t1 alone: two hits at one place on a merge even when their t2 differ.
      for (int q = 0; q < got && !dup; ++q) dup = std::fabs(hits[q].t1 - hit.t1) < parTol;
      if (dup || got >= room) continue;
      // Insertion keeps hits sorted by t1. The room test has to come first, because the shift
      // writes hits[got].
      int at = got;
      while (at > 0 && hits[at - 1].t1 > hit.t1) {
        hits[at] = hits[at - 1];
        --at;
      }
      hits[at] = hit;
      ++got;
    }
    if (recs) FreeGenIsecTbl(m, recs);
    *n = got;
    return 0;
  });
}
