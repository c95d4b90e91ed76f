// The composite of several curves: each lifted to the common dimension,
// weight form and degree, then appended end to end by the kernel.
#include "geom/GeomCompose.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/GeomFail.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {

constexpr double kGapRel = 1e-6;  // ends this far apart (relative to the curves' size) still meet

// The stride of a rational curve counts the weight as well, so a stride of 4 means dimension 3
// when rational and 4 when not.
int Dim(const JsNurbCurv* c) { return c->stride - (c->rational ? 1 : 0); }

// Largest absolute box value, but at least 1, so the joint tolerance built from it does not drop
// below kGapRel for small curves.
double Scale(const JsNurbCurv* c) {
  double s = 1.0;
  for (int k = 0; k < 2 * Dim(c) && k < 6; ++k) s = std::max(s, std::fabs(c->box[k]));
  return s;
}

}  // namespace

int MkCompositeCv(int n, const JsNurbCurv* const* crvs, JsNurbCurv** out) {
  return Op("MkCompositeCv", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.out(out)) return 1;
    *out = nullptr;
    if (!crvs || n < 1) return op.fail(kGeomCount, "no curves");
    int deg = 0, rat = 0;
    double scale = 1.0;
    // This pass settles the common degree, weight form and scale before anything is lifted,
    // because the first piece already needs the final values.
    for (int i = 0; i < n; ++i) {
      if (int f = GeomCheckCrv(crvs[i], op)) return f;
      if (Dim(crvs[i]) != Dim(crvs[0])) return op.fail(kGeomDimMismatch, "curves of different dimension");
      deg = std::max(deg, crvs[i]->kv.degree);
      rat = rat || crvs[i]->rational;
      scale = std::max(scale, Scale(crvs[i]));
    }
    const int dim = Dim(crvs[0]);
    nrb::Bs acc;
    for (int i = 0; i < n; ++i) {
      nrb::Bs b = nrb::Lift(crvs[i], dim, rat);
      if (b.p < deg) nrb::Elevate(b, deg - b.p);
      if (i == 0) {
        acc = std::move(b);
        continue;
      }
      // The piece's start against the composite's end, dehomogenised.
      const int st = acc.stride;
      const double* e = &acc.P[acc.P.size() - st];
      const double* s = &b.P[0];
      const double we = rat ? e[st - 1] : 1.0, ws = rat ? s[st - 1] : 1.0;
      double gap = 0.0;
      for (int k = 0; k < dim; ++k) gap = std::max(gap, std::fabs(e[k] / we - s[k] / ws));
      // The gap is the largest difference in a single coordinate, not a distance: with scale 500,
      // ends about 0.0005 apart in x and in y still meet.
      if (gap > kGapRel * scale) return op.fail(kGeomNoMeet, "pieces do not meet");
      // The start is moved in homogeneous form and keeps its own weight: an end stored as (4, 0,
      // 2) is the point (2, 0), and with ws = 3 the start's coordinates become (6, 0).
      for (int k = 0; k < dim; ++k) b.P[k] = e[k] / we * ws;
      acc = nrb::Append(acc, std::move(b), rat != 0);
    }
    const double t0 = acc.U.front(), t1 = acc.U.back();
    JsNurbCurv tmpl{};
    tmpl.kind = JK_CRV_FREE;
    tmpl.rational = rat;
    tmpl.shape = JK_SHAPE_UNKNOWN;
    JsNurbCurv* r = nrb::ToCrv(acc, &tmpl, t0, t1);
    if (!r) return op.fail(kGeomNoMem);
    *out = r;
    return 0;
  });
}
