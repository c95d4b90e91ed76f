// The datum extent from the model limits and the view's size.
#include "display/CdDtmLimits.h"

#include <algorithm>

#include "access/CdAccessState.h"
#include "access/CdMatrix.h"
#include "common/DbMsg.h"
#include "access/CdXform.h"
#include "disp/DispPubVars.h"
#include "geom/GeomPoint.h"

// Sizes the box a datum plane is drawn in. The box starts as a cube around the placement's origin,
// sized from the view, and grows to hold each corner of the model limits once that corner is
// projected onto the plane and moved into placement coordinates. box is written after the last
// step that can fail, so a failed call leaves the caller's values as they were.
int CdGetDispLimits(float box[6], const JsMat3* matrix) {
  try {
    if (!box || !matrix) return DbErrLog(kDbErrNullArg, "CdGetDispLimits");
    const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (!pv || !pv->curView) return DbErrLog(kDbErrNullArg, "CdGetDispLimits");
    const double s = pv->curView->size * JgCdDtmScale;
    double out[6] = {-s, s, -s, s, -s, s};
    const float* lim = pv->modelLim;
    if (lim[0] != kDiModelLimNone) {
      JsMat3 inv;
      if (CdInvMat(matrix, &inv) != 0) return 1;
      const double xs[2] = {lim[0], lim[1]}, ys[2] = {lim[2], lim[3]}, zs[2] = {lim[4], lim[5]};
      // Bottom face, then the same at the top.
      const int order[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int k = 0; k < 2; ++k) {
        for (const auto& c : order) {
          const JsPoint p{xs[c[0]], ys[c[1]], zs[k]};
          JsPoint foot{};
          JkPntOnPlnMat(&p, matrix, &foot);
          double q[3] = {foot.x, foot.y, foot.z};
          CdXformPnt(&inv, q);
          for (int a = 0; a < 3; ++a) {
            // With s = 5, a corner at x = 8 widens -5..5 to -5..8, and one at x = 3 changes
            // nothing.
            out[2 * a] = std::min(out[2 * a], q[a]);
            out[2 * a + 1] = std::max(out[2 * a + 1], q[a]);
          }
        }
      }
    }
    for (int i = 0; i < 6; ++i) box[i] = static_cast<float>(out[i]);
    return 0;
  } catch (...) {
    return DbErrCaught("CdGetDispLimits");
  }
}
