// A curve's point at a fraction of its parameter interval.
#include "geom/GeomEvalFrac.h"

#include "geom/GeomEval.h"

int JkCrvEvalPntAtFrac(const JsNurbCurv* crv, double frac, JsPoint* pnt) {
  JsEvalCurv ev{};
  const double t = crv ? (1.0 - frac) * crv->kv.t0 + frac * crv->kv.t1 : 0.0;
  // A null point is refused by the evaluator as a null output.
  if (const int st = JkCrvEvalGeom(crv, t, 0, 0, pnt ? &ev : nullptr)) return st;
  *pnt = ev.pnt;
  return 0;
}
