// Curves from control points, and the vertices of a two-level polyline as
// a point list.
#include "geom/GeomCpts.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "geom/GeomFail.h"
#include "geom/GeomValid.h"
#include "geom/NurbsCore.h"

using namespace geomk;

// Points are first thinned into kept, then m, the degree and the knots all follow from what is
// left, so n must not be used after the loop.
int JkCptsMkCrv(int n, int dim, int degree, const double* pts, const JsCptsParm* parm, JsNurbCurv** crv) {
  return Op("JkCptsMkCrv", Out::made(crv)).run([&](const Op& op) -> int {
    if (!op.given(pts, parm, crv)) return 1;
    *crv = nullptr;
    if (dim != 2 && dim != 3) return op.fail(kGeomBadKind, dim);
    if (degree < 1) return op.fail(kGeomCount, degree);
    if (n < 2) return op.fail(kGeomCount, n);
    const double tol = parm->tol > 0 ? parm->tol : GeomTolForDim(dim);
    std::vector<double> kept;
    for (int i = 0; i < n; ++i) {
      const double* p = pts + static_cast<size_t>(i) * dim;
      // Each coordinate is tested before the distance check, so a bad value fails the call even in
      // a point that would have been dropped.
      for (int k = 0; k < dim; ++k)
        if (!std::isfinite(p[k])) return op.fail(kGeomNonFinite);
      if (!kept.empty()) {
        double d2 = 0;
        // The distance runs to the last kept point, not to the previous input point: with tol 1,
        // points at x = 0, 0.6 and 1.2 keep 0 and 1.2.
        for (int k = 0; k < dim; ++k) d2 += (p[k] - kept[kept.size() - dim + k]) * (p[k] - kept[kept.size() - dim + k]);
        if (std::sqrt(d2) <= tol) continue;
      }
      kept.insert(kept.end(), p, p + dim);
    }
    const int m = static_cast<int>(kept.size()) / dim;
    if (m < 2) return op.fail(kGeomDegenCrv);
    const int p = degree < m ? degree : m - 1;
    nrb::Bs b;
    b.p = p;
    b.stride = dim;
    // A clamped knot vector needs m + p + 1 values: m = 5 and p = 2 give 3 spans and the knots 0 0
    // 0 1 2 3 3 3.
    const int spans = m - p;
    for (int i = 0; i <= p; ++i) b.U.push_back(0.0);
    for (int i = 1; i < spans; ++i) b.U.push_back(i);
    for (int i = 0; i <= p; ++i) b.U.push_back(spans);
    b.P = kept;
    JsNurbCurv tmpl;
    std::memset(static_cast<void*>(&tmpl), 0, sizeof(tmpl));
    tmpl.kind = p == 1 && m == 2 ? JK_CRV_LINE : JK_CRV_FREE;
    JsNurbCurv* c = nrb::ToCrv(b, &tmpl, 0.0, spans);
    if (!c) return op.fail(kGeomNoMem);
    *crv = c;
    return 0;
  });
}

int JkHPolyCollectPline(double, int, int na, const float* a1, int, const float*, JsListObj* list) {
  return Op("JkHPolyCollectPline", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(list)) return 1;
    if (na > 0 && !op.given(a1)) return 1;
    if (list->elemSize != static_cast<int>(sizeof(JsPoint))) return op.fail(kGeomCount, list->elemSize);
    for (int i = 0; i < na; ++i) {
      // The stride is four floats and the fourth, t, is skipped: vertex 2 reads a1[8] to a1[10].
      const JsPoint q{a1[4 * i], a1[4 * i + 1], a1[4 * i + 2]};
      if (JkListSet(list, list->count, &q) != 0) return 1;
    }
    return 0;
  });
}
