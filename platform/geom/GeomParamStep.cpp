// Parameter-space steps: the parallel-tangent search of a plane curve and the
// least-squares parameter step of a surface displacement.
#include "geom/GeomParamStep.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomEval.h"
#include "geom/GeomFail.h"
#include "geom/GeomValid.h"

using namespace geomk;

namespace {

// Sine of the angle from dir to the curve's tangent at t (0 when the tangent
// vanishes: such a point is not a crossing of its own).
double Sine(const JsNurbCurv* crv, double t, const JsPoint2& dir) {
  // Order 1 fills two entries, d[0] the point and d[1] the tangent. A failed evaluation counts as
  // sine 0, like a vanished tangent.
  JsPoint d[2];
  if (JkCrvEvalDeriv(crv, t, 1, d) != 0) return 0.0;
  const double len = std::hypot(d[1].x, d[1].y);
  if (!(len > 1e-300)) return 0.0;
  // This is the sine only because the caller passes dir at unit length. Tangent (0, 2) against dir
  // (1, 0) gives (0 * 0 - 2 * 1) / 2 = -1, and the sign tells on which side of dir the tangent
  // lies.
  return (d[1].x * dir.v - d[1].y * dir.u) / len;
}

}  // namespace

int JkCrvParalVec(const JsNurbCurv* crv, const JsPoint2* dir, double ptol, double angTol, int* count, double** params) {
  return Op("JkCrvParalVec", Out::made(params, count)).run([&](const Op& op) -> int {
    if (!op.given(dir) || !op.out(count, params)) return 1;
    *count = 0;
    *params = nullptr;
    if (int f = GeomCheckCrv(crv, op)) return f;
    const double dl = std::hypot(dir->u, dir->v);
    if (!(dl > 0.0) || !std::isfinite(dl)) return op.fail(kGeomZeroVec);
    const JsPoint2 d{dir->u / dl, dir->v / dl};
    // A ptol of zero, below zero or NaN becomes 1e-12 of the interval's length, at least 1e-12.
    if (!(ptol > 0.0)) ptol = 1e-12 * std::max(1.0, crv->kv.t1 - crv->kv.t0);
    // Sample points: each distinct knot inside the interval with 16 steps per span.
    std::vector<double> ts;
    const double t0 = crv->kv.t0, t1 = crv->kv.t1;
    std::vector<double> breaks{t0};
    for (int i = 0; crv->kv.knots && i < crv->kv.nknots; ++i) {
      const double k = crv->kv.knots[i];
      // The strict comparison drops repeated knots and those at the ends. Knots 0 0 0 1 1 2 2 2
      // over [0, 2] leave breaks 0, 1, 2 and so 33 samples.
      if (k > breaks.back() && k < t1) breaks.push_back(k);
    }
    breaks.push_back(t1);
    for (size_t s = 0; s + 1 < breaks.size(); ++s)
      for (int j = 0; j < 16; ++j) ts.push_back(breaks[s] + (breaks[s + 1] - breaks[s]) * j / 16.0);
    ts.push_back(t1);
    std::vector<double> found;
    double prevT = ts[0], prevS = Sine(crv, ts[0], d);
    if (std::fabs(prevS) <= angTol) found.push_back(prevT);
    for (size_t i = 1; i < ts.size(); ++i) {
      const double t = ts[i], s = Sine(crv, t, d);
      if (std::fabs(s) <= angTol) {
        // found grows in ascending order, so comparing with its last entry is enough to keep out
        // duplicates. A stretch parallel to dir is reported sample by sample.
        if (found.empty() || t - found.back() > ptol) found.push_back(t);
      } else if ((prevS < 0.0) != (s < 0.0) && std::fabs(prevS) > angTol) {
        // A bracket is bisected only when neither end is within angTol, since such an end has been
        // handled as a sample and would give the same place twice.
        double a = prevT, b = t, sa = prevS;
        // The cap ends the loop even when ptol is finer than the spacing of doubles near t.
        for (int it = 0; it < 200 && b - a > ptol; ++it) {
          const double m = 0.5 * (a + b), sm = Sine(crv, m, d);
          if (std::fabs(sm) <= angTol) {
            // Closing the bracket on m makes the midpoint taken after the loop m itself.
            a = b = m;
            break;
          }
          // The half that keeps the change of sign survives: with sa = -0.4 and sm = -0.1 the
          // crossing lies right of m, so a moves up.
          if ((sa < 0.0) == (sm < 0.0)) {
            a = m;
            sa = sm;
          } else {
            b = m;
          }
        }
        const double r = 0.5 * (a + b);
        if (found.empty() || r - found.back() > ptol) found.push_back(r);
      }
      prevT = t;
      prevS = s;
    }
    if (found.empty()) return 0;
    double* arr = nullptr;
    if (JkMemAlloc(found.size() * sizeof(double), &arr) != 0 || !arr) return op.fail(kGeomNoMem);
    std::copy(found.begin(), found.end(), arr);
    *params = arr;
    *count = static_cast<int>(found.size());
    return 0;
  });
}

int JkSrfApproxParm(const JsNurbSurf* srf, const double* uv, const JsPoint* disp, double* step) {
  return Op("JkSrfApproxParm", Out(step, 2)).run([&](const Op& op) -> int {
    if (!op.given(uv, disp) || !op.out(step)) return 1;
    if (int f = GeomCheckSrf(srf, op)) return f;
    double u = uv[0], v = uv[1];
    if (int f = GeomCheckSrfParam(srf, &u, &v, op)) return f;
    JsEvalSurf ev{};
    if (JkSrfEvalGeom(srf, u, v, 1, 0, 0, 0, &ev) != 0) return op.fail(kGeomSingular);
    const JsPoint& a = ev.su;
    const JsPoint& b = ev.sv;
    const double aa = a.x * a.x + a.y * a.y + a.z * a.z, bb = b.x * b.x + b.y * b.y + b.z * b.z;
    const double ab = a.x * b.x + a.y * b.y + a.z * b.z;
    const double ad = a.x * disp->x + a.y * disp->y + a.z * disp->z;
    const double bd = b.x * disp->x + b.y * disp->y + b.z * disp->z;
    const double det = aa * bb - ab * ab;
    // det is aa * bb times the squared sine between the partials, so for large partials the limit
    // is a sine of about 1e-12. The negated test also turns away NaN.
    if (!(det > 1e-24 * std::max(1.0, aa * bb))) return op.fail(kGeomSingular);
    // Cramer's rule on the normal equations. With Su = (2, 0, 0), Sv = (0, 1, 0) and disp = (4, 3,
    // 5), ad = 8, bd = 3 and det = 4 give the step (2, 3); the 5 across the tangent plane has no
    // effect.
    step[0] = (ad * bb - bd * ab) / det;
    step[1] = (bd * aa - ad * ab) / det;
    return 0;
  });
}

int SortDouble(int n, double* values) {
  return Op("SortDouble", kNoResults).run([&](const Op& op) -> int {
    if (n > 0 && !op.given(values)) return 1;
    // The values must hold no NaN, which has no place in the ordering std::sort relies on.
    if (n > 1) std::sort(values, values + n);
    return 0;
  });
}
