// Knot removal within a tolerance, every removal checked on the curve itself.
#include "geom/GeomCrvReduce.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFail.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {

// The points of crv at four parameters of each of its spans, with the
// parameters.
void Probes(const JsNurbCurv* crv, std::vector<double>* ts, std::vector<JsPoint>* ps) {
  // Repeated knots add no break because each must exceed the last one: knots 0 0 0 1 2 2 2 give
  // breaks 0, 1, 2 and, with the end point, nine probes.
  std::vector<double> brk = {crv->kv.t0};
  for (int i = 0; i < crv->kv.nknots; ++i) {
    const double k = crv->kv.knots[i];
    if (k > brk.back() && k < crv->kv.t1) brk.push_back(k);
  }
  brk.push_back(crv->kv.t1);
  for (size_t i = 0; i + 1 < brk.size(); ++i)
    for (double f : {0.0, 0.25, 0.5, 0.75}) ts->push_back(brk[i] + f * (brk[i + 1] - brk[i]));
  ts->push_back(crv->kv.t1);
  for (double t : *ts) ps->push_back(nrb::CrvAt(crv, t));
}

}  // namespace

int JkCrvDatReduce(const JsNurbCurv* crv, double tol, JsNurbCurv** out) {
  return Op("JkCrvDatReduce", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.out(out)) return 1;
    *out = nullptr;
    if (int f = GeomCheckCrv(crv, op, true)) return f;
    if (!op.tol(tol)) return 1;
    std::vector<double> ts;
    std::vector<JsPoint> ref;
    Probes(crv, &ts, &ref);
    nrb::Bs b = nrb::FromCrv(crv);
    const int p = b.p;
    // Interior knot values, each tried until it cannot go.
    std::vector<double> inner;
    // Skips the p + 1 knots at either end and collapses repeats: with p = 2, knots 0 0 0 1 1 2 2 2
    // visit indices 3 and 4 and leave the single value 1.
    for (size_t i = static_cast<size_t>(p) + 1; i + static_cast<size_t>(p) + 1 < b.U.size(); ++i)
      if (inner.empty() || b.U[i] != inner.back()) inner.push_back(b.U[i]);
    for (double k : inner) {
      // One pass takes out one occurrence of k, so a double knot may lose both, one or neither.
      for (;;) {
        // Work on a copy, so that a refused removal leaves b at the last accepted state.
        nrb::Bs trial = b;
        if (!nrb::RemoveOnce(trial, k, tol)) break;
        JsNurbCurv* cand = nrb::ToCrv(trial, crv, crv->kv.t0, crv->kv.t1);
        if (!cand) return op.fail(kGeomNoMem);
        double dev = 0.0;
        // The deviation is measured against the points of the original curve, not of the previous
        // step, so small errors cannot add up beyond tol over many removals.
        for (size_t i = 0; i < ts.size(); ++i) dev = std::max(dev, dist(nrb::CrvAt(cand, ts[i]), ref[i]));
        JkCrvFree(&cand);
        if (!(dev <= tol)) break;
        b = std::move(trial);
      }
    }
    *out = nrb::ToCrv(b, crv, crv->kv.t0, crv->kv.t1);
    if (!*out) return op.fail(kGeomNoMem);
    return 0;
  });
}
