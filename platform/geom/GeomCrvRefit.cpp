// The refit of one curve that grew too heavy into a cubic of few control
// points, through the fitter the layer shares.
#include "geom/GeomCopy.h"
#include "geom/GeomFail.h"
#include "geom/GeomFit.h"

using namespace geomk;

namespace {
constexpr int kRefitDeg = 3;
constexpr int kRefitMaxCps = 12;
}  // namespace

int JkCrvRefit(const JsNurbCurv* crv, double tol, double fineTol, JsNurbCurv** out) {
  return Op("JkCrvRefit", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.out(out)) return 1;
    *out = nullptr;
    geomk::Crv c;
    if (!geomk::useCrv(crv, c, op) || !op.tol(tol)) return 1;
    auto f = [&c](double t, JsPoint& p) {
      p = geomk::pointCrv(c, t);
      return true;
    };
    if (fineTol > 0.0 && fineTol < tol) {
      JsNurbCurv* fine = geomfit::fitAdaptiveNew(f, c.t0, c.t1, c.dim, kRefitDeg, {}, fineTol, nullptr);
      if (fine && fine->ncp <= kRefitMaxCps) {
        fine->kind = crv->kind == JK_CRV_LINE ? JK_CRV_LINE : JK_CRV_FREE;
        *out = fine;
        return 0;
      }
      JkCrvFree(&fine);
    }
    JsNurbCurv* r = geomfit::fitAdaptiveNew(f, c.t0, c.t1, c.dim, kRefitDeg, {}, tol, op);
    if (!r) return 1;
    r->kind = crv->kind == JK_CRV_LINE ? JK_CRV_LINE : JK_CRV_FREE;
    *out = r;
    return 0;
  });
}
