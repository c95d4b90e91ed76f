// The current transforms of placements, from the display's matrix and the
// target's inverse.
#include "access/CdXformGet.h"

#include "access/CdMatrix.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "access/CdXform.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "om/OmGlobals.h"

// Builds the requested placement in a local matrix and copies it out only after each step has
// succeeded, so a failed inversion leaves the caller's output as it was. A missing display or
// target counts as the identity. The other functions read such a matrix by columns: 0 to 2 are the
// axes, 3 is the translation.
int CdXformGet(int level, JsMat3* out) {
  try {
    if (!out) return DbErrLog(kDbErrNullArg, "CdXformGet");
    const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    const JsMat3 cur = pv ? pv->curMat : JgIdentMat3;
    const JsMat3 targInv = JgTargObj ? JgTargObj->inv : JgIdentMat3;
    JsMat3 m = JgIdentMat3;
    switch (level) {
      case 1: m = cur; break;
      case 2:
        if (diMultMat(&targInv, &cur, &m) != 0) return 1;
        break;
      case 3:
        if (CdInvMat(&cur, &m) != 0) return 1;
        break;
      case 4: {
        JsMat3 p;
        // The product is inverted as a whole, so a point mapped by level 2 comes back through
        // level 4.
        if (diMultMat(&targInv, &cur, &p) != 0 || CdInvMat(&p, &m) != 0) return 1;
        break;
      }
      default: break;
    }
    // CdXformDir skips its product when this flag is set, so it must agree with the final m.
    CdMatFlagRefresh(&m);
    *out = m;
    return 0;
  } catch (...) {
    return DbErrCaught("CdXformGet");
  }
}

void CdXformDir(const JsMat3* mat, double dir[3]) {
  if (!mat || !dir) {
    DbErrLog(kDbErrNullArg, "CdXformDir");
    return;
  }
  if (mat->ident) return;
  // Each component needs all three old values of dir, so the results wait here.
  double r[3];
  for (int i = 0; i < 3; ++i) r[i] = mat->m[i][0] * dir[0] + mat->m[i][1] * dir[1] + mat->m[i][2] * dir[2];
  for (int i = 0; i < 3; ++i) dir[i] = r[i];
}

int CdXformGetAxis(const JsMat3* mat, int axis, double out[3]) {
  if (!mat || !out) return DbErrLog(kDbErrNullArg, "CdXformGetAxis");
  if (axis < 1 || axis > 4) return DbErrLog(kDbErrBadArg, "CdXformGetAxis");
  for (int i = 0; i < 3; ++i) out[i] = mat->m[i][axis - 1];
  return 0;
}

int CdXformGetAxis(const JsMat3* mat, int axis, double origin[3], double direction[3]) {
  if (!mat || !origin || !direction) return DbErrLog(kDbErrNullArg, "CdXformGetAxis");
  // Axis 5 gives column 1 negated; 0 or 9 gives column 2 negated.
  const int col = axis >= 1 && axis <= 3 ? axis - 1 : axis == 4 ? 0 : axis == 5 ? 1 : 2;
  const double sign = axis >= 1 && axis <= 3 ? 1.0 : -1.0;
  for (int i = 0; i < 3; ++i) {
    origin[i] = mat->m[i][3];
    direction[i] = sign * mat->m[i][col];
  }
  return 0;
}
