// Newton projection of a point onto a face: the normal equations of the
// distance in the tangent plane, solved for the parameter step.
#include "repair/FacePrjPnt.h"

#include <algorithm>
#include <cmath>

#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/FaceShlQry.h"
#include "table/TopoErr.h"

namespace {

constexpr int kMaxSteps = 11;
// Bound on e * g - f * f, the squared area spanned by the two derivatives; it is absolute, not
// scaled to their lengths.
constexpr double kSingular = 1e-12;

double Dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

int JkFacePrjPnt(JsApplTopTable* tt, int shell, int face, const JsPoint* p, double uv[2]) {
  const char* op = "JkFacePrjPnt";
  if (!tt || !p || !uv) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    double ub[2], vb[2];
    if (JkFaceGetNrbBnd(tt, face, shell, ub, vb) != 0) return 1;
    const double eps = JgTolPoint;
    const double target[3] = {p->x, p->y, p->z};
    double last[3] = {0, 0, 0};
    for (int step = 0; step < kMaxSteps; ++step) {
      // Clamped before the evaluation, so a step that left the bounds goes on from the border.
      // std::clamp needs its low bound first, hence the min and max.
      uv[0] = std::clamp(uv[0], std::min(ub[0], ub[1]), std::max(ub[0], ub[1]));
      uv[1] = std::clamp(uv[1], std::min(vb[0], vb[1]), std::max(vb[0], vb[1]));
      double s[3], n[3], d1[6];
      if (JkFaceEval(tt, face, shell, uv[0], uv[1], 1, s, n, d1, nullptr, nullptr) != 0) return 1;
      const double r[3] = {target[0] - s[0], target[1] - s[1], target[2] - s[2]};
      if (std::sqrt(Dot(r, r)) < eps) return 0;
      // Comes after the distance test, so a tiny move that reaches p still answers 0; the first
      // pass has no earlier point to compare.
      if (step > 0) {
        const double m[3] = {s[0] - last[0], s[1] - last[1], s[2] - last[2]};
        if (std::sqrt(Dot(m, m)) < eps) return JK_FCPRJ_STALLED;
      }
      std::copy(s, s + 3, last);
      const double* su = d1;
      const double* sv = d1 + 3;
      const double e = Dot(su, su), f = Dot(su, sv), g = Dot(sv, sv);
      const double det = e * g - f * f;
      if (std::fabs(det) < kSingular) return JK_FCPRJ_STALLED;
      const double ru = Dot(su, r), rv = Dot(sv, r);
      // Cramer's rule on the normal equations: su (2, 0, 0), sv (0, 1, 0) and r (1, 3, 0) give det
      // 4 and the step (2 / 4, 12 / 4) = (0.5, 3).
      uv[0] += (g * ru - f * rv) / det;
      uv[1] += (e * rv - f * ru) / det;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
