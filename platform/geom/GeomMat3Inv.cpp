// The inverse placement of a point: the linear part solved by its adjugate
// after the origin is taken away.
#include "geom/GeomMat3Inv.h"

#include <cmath>

#include "geom/GeomFail.h"

using namespace geomk;

namespace {

// out = L^-1 (in - origin), the origin taken away only with withOrigin.
int Solve(const char* name, const JsMat3* m, const double in[3], double out[3], bool withOrigin) {
  return Op(name, Out(out, 3)).run([&](const Op& op) -> int {
    if (!op.given(m, in, out)) return 1;
    const double p[3] = {in[0], in[1], in[2]};
    if (m->ident) {
      for (int i = 0; i < 3; ++i) out[i] = p[i];
      return 0;
    }
    const double(&a)[3][4] = m->m;
    for (const auto& row : a) {
      for (double v : row) {
        if (!std::isfinite(v)) return fail(kGeomNonFinite, op);
      }
    }
    const double c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    const double c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    const double c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    const double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    double scale = 0.0;
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) scale = std::fmax(scale, std::fabs(a[r][c]));
    }
    if (scale == 0.0 || std::fabs(det) <= 1e-14 * scale * scale * scale) return fail(kGeomSingular, op);
    const double o[3] = {withOrigin ? a[0][3] : 0.0, withOrigin ? a[1][3] : 0.0, withOrigin ? a[2][3] : 0.0};
    const double d[3] = {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
    // Rows of the inverse: the adjugate over the determinant.
    const double inv[3][3] = {
        {c00, a[0][2] * a[2][1] - a[0][1] * a[2][2], a[0][1] * a[1][2] - a[0][2] * a[1][1]},
        {c01, a[0][0] * a[2][2] - a[0][2] * a[2][0], a[0][2] * a[1][0] - a[0][0] * a[1][2]},
        {c02, a[0][1] * a[2][0] - a[0][0] * a[2][1], a[0][0] * a[1][1] - a[0][1] * a[1][0]},
    };
    for (int r = 0; r < 3; ++r) out[r] = (inv[r][0] * d[0] + inv[r][1] * d[1] + inv[r][2] * d[2]) / det;
    return 0;
  });
}

}  // namespace

int JkMat3InvPnt(const JsMat3* m, const double in[3], double out[3]) { return Solve("JkMat3InvPnt", m, in, out, true); }

int JkMat3InvDir(const JsMat3* m, const double in[3], double out[3]) {
  return Solve("JkMat3InvDir", m, in, out, false);
}
