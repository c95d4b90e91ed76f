// The current view's frame in the active target.
#include "display/CdVuMat.h"

#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "access/CdXform.h"
#include "disp/DispTypes.h"
#include "disp/DispView.h"
#include "om/OmGlobals.h"

int CdVuGetMat(JsMat3* mat) {
  try {
    if (!mat) return DbErrLog(kDbErrNullArg, "CdVuGetMat");
    DiViewRec view{};
    const int st = diInqVuDef(-1, &view);
    if (st != 0) return st;
    if (!JgTargObj || JgTargObj->mat.ident == 1) {
      *mat = view.frame;
      return 0;
    }
    // The origin and the ends of the unit x and y axes, into the target.
    double pts[3][3] = {};
    for (int i = 0; i < 3; ++i) {
      double loc[3] = {0.0, 0.0, 0.0};
      if (i > 0) loc[i - 1] = 1.0;
      diLocToWldDP(&view.frame, loc, pts[i]);
      CdXformPnt(&JgTargObj->inv, pts[i]);
    }
    JsMat3 out{};
    for (int r = 0; r < 3; ++r) {
      for (int a = 0; a < 2; ++a) out.m[r][a] = pts[a + 1][r] - pts[0][r];
      out.m[r][3] = pts[0][r];
    }
    // z is x cross y: a right-handed frame even under a mirroring target.
    for (int r = 0; r < 3; ++r) {
      const int r1 = (r + 1) % 3, r2 = (r + 2) % 3;
      out.m[r][2] = out.m[r1][0] * out.m[r2][1] - out.m[r2][0] * out.m[r1][1];
    }
    *mat = out;
    return 0;
  } catch (...) {
    return DbErrCaught("CdVuGetMat");
  }
}
