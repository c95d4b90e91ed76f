// The reach of a uv curve's offset across its surface beyond the surface's
// parameter domain, sampled along the curve.
#include "repair/XsfCvOff.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/DbFtrVersion.h"
#include "common/DbMsg.h"
#include "common/DbVec3.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomEval.h"
#include "geom/GeomParamStep.h"
#include "geom/GeomTol.h"
#include "repair/XsfDomain.h"
#include "table/TopoErr.h"

namespace {

// Measures, by sampling, how far an offset curve overshoots each side of a surface's parameter
// domain. XsfCk4CvOff starts the four reaches at the domain's ends, collects the sample fractions
// and passes each to XsfTstSmpPnt, which steps the surface point sideways and converts the 3D step
// to a parameter step. Side then keeps the farthest parameter and its model distance. Reaches and
// distances accumulate over the samples, and the surface's stored range may widen on the way; the
// final distances decide the extension flags.
constexpr double kTiny = 1e-12;

using dbvec::Cross;
using dbvec::Len;

// A parameter of a periodic direction brought back into [lo, hi).
double Wrap(double t, double lo, double hi) {
  // The inner fmod keeps the sign of its argument, so w is added and the remainder taken again: on
  // [0, 1), -0.25 becomes 0.75 and 2.25 becomes 0.25.
  const double w = hi - lo;
  if (!(w > 0.0)) return t;
  return lo + std::fmod(std::fmod(t - lo, w) + w, w);
}

// One side of the domain: the stepped parameter p against the reach, beyond
// which the distance is the overshoot scaled to model terms.
void Side(double p, bool low, double end, double scale, bool periodic, double* reach, double* dist, double* stored,
          double knotLo, double knotHi) {
  // The distance is measured from the domain's end, not from the former reach. On a low side with
  // end 0 and scale 5, p = -0.2 gives distance 1; a later p = -0.1 is no new extreme and leaves
  // both values, but may still widen the stored range if it lies within the knots.
  if (low ? p < *reach : p > *reach) {
    *reach = p;
    *dist = std::fabs(p - end) * scale;
  } else if (!periodic && p >= knotLo && p <= knotHi && (low ? p < *stored : p > *stored)) {
    *stored = p;
  }
}

}  // namespace

int XsfTstSmpPnt(double s, const JsNurbCurv* crv, double offset, int mode, double endLen0, double endLen1,
                 double* reachU0, double* reachU1, double* reachV0, double* reachV1, double* distU0, double* distU1,
                 double* distV0, double* distV1, JsNurbSurf* srf) {
  const char* op = "XsfTstSmpPnt";
  try {
    if (!crv || !srf || !reachU0 || !reachU1 || !reachV0 || !reachV1 || !distU0 || !distU1 || !distV0 || !distV1)
      return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    double c0 = 0.0, c1 = 0.0, uLo = 0.0, uHi = 0.0, vLo = 0.0, vHi = 0.0;
    XsfKnotDomain(crv->kv, &c0, &c1);
    XsfKnotDomain(srf->uk, &uLo, &uHi);
    XsfKnotDomain(srf->vk, &vLo, &vHi);
    JsPoint d[2];
    if (int st = JkCrvEvalDeriv(crv, c0 + s * (c1 - c0), 1, d)) return st;
    // The curve may run slightly outside the domain; clamping keeps the surface evaluation inside
    // it.
    const double u = std::clamp(d[0].x, uLo, uHi), v = std::clamp(d[0].y, vLo, vHi);
    JsEvalSurf ev{};
    if (int st = JkSrfEvalGeom(srf, u, v, 1, 0, 0, 1, &ev)) return st;
    JsPoint n = ev.norm;
    // Flipping the normal also flips the cross product below, and so the side to which a positive
    // offset goes.
    if (srf->dir == 0) n = {-n.x, -n.y, -n.z};
    // Chain rule: d[1] is the curve's uv derivative, so su * du + sv * dv is its tangent in 3D.
    JsPoint tan{ev.su.x * d[1].x + ev.sv.x * d[1].y, ev.su.y * d[1].x + ev.sv.y * d[1].y,
                ev.su.z * d[1].x + ev.sv.z * d[1].y};
    JsPoint perp = Cross(n, tan);
    const double pl = Len(perp);
    // There is no sideways direction to normalize here, so the sample is left out before the
    // division.
    if (pl * pl < 1e-24) return 0;
    JsPoint disp{perp.x / pl * offset, perp.y / pl * offset, perp.z / pl * offset};
    if (mode == 1) {
      const double tl = Len(tan);
      const JsPoint unit = tl < kTiny ? tan : JsPoint{tan.x / tl, tan.y / tl, tan.z / tl};
      double along = 0.0;
      // Only the two end samples get a tangential part; at s = 0 with endLen0 0 and offset -2,
      // along is -2, backwards from the start.
      if (s < kTiny)
        along = -(endLen0 != 0.0 ? endLen0 : std::fabs(offset));
      else if (s > 0.999999999999)
        along = endLen1 != 0.0 ? endLen1 : std::fabs(offset);
      disp = {disp.x + unit.x * along, disp.y + unit.y * along, disp.z + unit.z * along};
    }
    const double uv[2] = {u, v};
    double step[2] = {0.0, 0.0};
    if (int st = JkSrfApproxParm(srf, uv, &disp, step)) return st;
    double un = u + step[0], vn = v + step[1];
    const bool perU = srf->uk.closed != 0, perV = srf->vk.closed != 0;
    // A wrapped parameter lies inside the domain, so from this version on a periodic direction
    // reports no overshoot against reaches that began at the domain's ends.
    if (FtrFrom(kFtrV2210)) {
      if (perU) un = Wrap(un, uLo, uHi);
      if (perV) vn = Wrap(vn, vLo, vHi);
    }
    // Parameter overshoot to model distance: by the offset over the step, or
    // by the partial's length when the step is far longer than the offset.
    const bool byDeriv = FtrFrom(kFtrV2300) && mode == 1 && Len(disp) > 2.236 * std::fabs(offset);
    // An offset of 2 that moved u by 0.1 gives 20 model units per unit of u, so an overshoot of
    // 0.05 counts as 1. A zero step gives scale 0 instead of a division by zero. The derivative's
    // length is used once the end length exceeds about twice the offset, since sqrt(1 + 4) is
    // 2.236.
    const double su = byDeriv ? Len(ev.su) : (std::fabs(step[0]) > 0.0 ? std::fabs(offset) / std::fabs(step[0]) : 0.0);
    const double sv = byDeriv ? Len(ev.sv) : (std::fabs(step[1]) > 0.0 ? std::fabs(offset) / std::fabs(step[1]) : 0.0);
    const JsKnotVec& ku = srf->uk;
    const JsKnotVec& kv = srf->vk;
    // The full knot range can be wider than the domain, which starts at the knot of index degree;
    // it bounds how far the stored range may widen.
    const double kuLo = ku.knots ? ku.knots[0] : uLo, kuHi = ku.knots ? ku.knots[ku.nknots - 1] : uHi;
    const double kvLo = kv.knots ? kv.knots[0] : vLo, kvHi = kv.knots ? kv.knots[kv.nknots - 1] : vHi;
    Side(un, true, uLo, su, perU, reachU0, distU0, &srf->uk.t0, kuLo, kuHi);
    Side(un, false, uHi, su, perU, reachU1, distU1, &srf->uk.t1, kuLo, kuHi);
    Side(vn, true, vLo, sv, perV, reachV0, distV0, &srf->vk.t0, kvLo, kvHi);
    Side(vn, false, vHi, sv, perV, reachV1, distV1, &srf->vk.t1, kvLo, kvHi);
    return 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}

int XsfCk4CvOff(JsNurbSurf* srf, const JsNurbCurv* crv, double offset, int mode, int* extU, int* sideU, int* extV,
                int* sideV, double* distU0, double* distU1, double* distV0, double* distV1) {
  const char* op = "XsfCk4CvOff";
  try {
    if (!srf || !crv || !extU || !sideU || !extV || !sideV || !distU0 || !distU1 || !distV0 || !distV1)
      return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    *extU = *extV = 1;
    *sideU = *sideV = 2;
    *distU0 = *distU1 = *distV0 = *distV1 = 0.0;
    // Order: u low, u high, v low, v high. Starting at the domain means that only samples outside
    // it produce a distance.
    double reach[4];
    XsfKnotDomain(srf->uk, &reach[0], &reach[1]);
    XsfKnotDomain(srf->vk, &reach[2], &reach[3]);
    double c0 = 0.0, c1 = 0.0;
    XsfKnotDomain(crv->kv, &c0, &c1);
    std::vector<double> fracs = {0.0, 1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6, 1.0};
    const JsPoint2 dirs[2] = {{1.0, 0.0}, {0.0, 1.0}};
    for (const JsPoint2& dir : dirs) {
      int n = 0;
      double* ts = nullptr;
      if (JkCrvParalVec(crv, &dir, 0.1 * JgTolPoint, 0.001, &n, &ts) != 0) return 1;
      for (int i = 0; i < n; ++i) {
        // Before this version the divisor is c1 alone, which agrees only for curves starting at 0:
        // with c0 = 2, c1 = 4 and t = 3 the fraction is 0.25 there and 0.5 from it on. A zero
        // divisor skips the point.
        const double den = FtrFrom(kFtrV2200) ? c1 - c0 : c1;
        if (den != 0.0) fracs.push_back((ts[i] - c0) / den);
      }
      JkMemFree(&ts);
    }
    for (double f : fracs) {
      if (int st = XsfTstSmpPnt(f, crv, offset, mode, 0.0, 0.0, &reach[0], &reach[1], &reach[2], &reach[3], distU0,
                                distU1, distV0, distV1, srf))
        return st;
    }
    auto sides = [](double d0, double d1, int* ext, int* side) {
      *ext = d0 > kTiny || d1 > kTiny ? 1 : 0;
      // Distances 0 and 0.3 give side 1, 0.3 and 0 give 0, and two positive ones 2; without an
      // extension the preset 2 stays.
      if (*ext) *side = d0 <= kTiny ? 1 : (d1 > kTiny ? 2 : 0);
    };
    sides(*distU0, *distU1, extU, sideU);
    sides(*distV0, *distV1, extV, sideV);
    return 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}
