// The side of the parameter rectangle a seam or pole pre-edge's uv curve
// runs along, as the sign of its loop direction.
#include "split/PEdgSeamSide.h"

namespace {

// The clamped knot range of one direction; false when the vector is too short.
bool KnotRange(const JsKnotVec& kv, double* lo, double* hi) {
  if (!kv.knots || kv.degree < 0 || kv.nknots - kv.degree - 1 <= kv.degree) return false;
  *lo = kv.knots[kv.degree];
  *hi = kv.knots[kv.nknots - kv.degree - 1];
  return true;
}

}  // namespace

int PEdgSeamSide(const JsNurbSurf* srf, const JsNurbCurv* uv) {
  double Ua = 0.0, Ub = 0.0, Va = 0.0, Vb = 0.0;
  if (!srf || !uv || !KnotRange(srf->uk, &Ua, &Ub) || !KnotRange(srf->vk, &Va, &Vb)) return 1;
  const double ua = uv->box[0], ub = uv->box[1], va = uv->box[2], vb = uv->box[3];
  if (vb - va < ub - ua) return va - Va < Vb - va ? 1 : -1;
  return Ub - ua <= ua - Ua ? 1 : -1;
}
