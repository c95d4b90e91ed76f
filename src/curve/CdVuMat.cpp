// The current view's frame in the active target.
#include "curve/CdVuMat.h"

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
    // The origin and the ends of the three unit axes, into the target.
    double pts[4][3] = {};
    for (int i = 0; i < 4; ++i) {
      double loc[3] = {0.0, 0.0, 0.0};
      if (i > 0) loc[i - 1] = 1.0;
      diLocToWldDP(&view.frame, loc, pts[i]);
      CdXformPnt(&JgTargObj->inv, pts[i]);
    }
    JsMat3 out{};
    for (int r = 0; r < 3; ++r) {
      for (int a = 0; a < 3; ++a) out.m[r][a] = pts[a + 1][r] - pts[0][r];
      out.m[r][3] = pts[0][r];
    }
    *mat = out;
    return 0;
  } catch (...) {
    return DbErrCaught("CdVuGetMat");
  }
}
