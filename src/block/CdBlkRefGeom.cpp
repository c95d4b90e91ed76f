// The geometry a block reference gives for profile building: its matrix by
// mode (placement, display, target) and the profile of its block's curves
// at the sketch's tolerance.
#include "block/CdBlkRef.h"

#include <vector>

#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "block/CdBlock2d.h"
#include "block/CdBlockMsgInt.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "sketch/CdProfGetCrvs.h"

using namespace Halvern::Tarvo::Db::BlockMsg;

namespace {
using R = JsCdBlkRef;
constexpr int kCurveTol = 10;  // sketch variable: point tolerance
R* Checked(JsObjHandle* h) {
  return Halvern::Tarvo::Db::BlockMsg::Checked<R>(h, kCdBlkRefClass, "block reference: short record");
}
}  // namespace

// A dead block, a failed read and a stored index below 1 come back alike as -1, so callers need
// one test only: sketch < 1.
int Halvern::Tarvo::Db::BlockMsg::BlockSketch(int block) {
  if (!BlockLive(block)) return -1;
  int32_t sketch = -1;
  JsObjHandle b{block, nullptr, 0};
  if (CdObjVarGet(&b, kCdBlock2dVarSketch, &sketch) != 0) return -1;
  return sketch >= 1 ? sketch : -1;
}

// Builds the matrix in stages: mode 0 stops at the placement, mode 1 combines it with the current
// display matrix, and mode 2 combines that result with the target's matrix. Other modes give the
// identity and 0. displayOnly leaves the placement out of modes 1 and 2 and has no effect on mode
// 0.
int CdBlkRefGeomXform(JsObjHandle* handle, int displayOnly, int mode, JsMat3* matrix) {
  if (!matrix) return DbErrLog(kDbErrNullArg, "CdBlkRefGeomXform");
  if (!Checked(handle)) return 1;
  const JsMat3 place = Rec<R>(handle)->place;
  if (mode == 0) {
    *matrix = place;
    return 0;
  }
  if (mode != 1 && mode != 2) {
    *matrix = JgIdentMat3;
    return 0;
  }
  const YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  if (!dv) return DbErrLog(kDbErrNoService, "CdBlkRefGeomXform: display settings");
  JsMat3 disp = dv->curMat;
  if (!displayOnly) diMultMat(&dv->curMat, &place, &disp);
  if (mode == 1) {
    *matrix = disp;
    return 0;
  }
  // Tested this late so that mode 1 works with no target set.
  if (!JgTargObj) return DbErrLog(kDbErrNoTarget, "CdBlkRefGeomXform");
  diMultMat(&JgTargObj->mat, &disp, matrix);
  return 0;
}

int CdBlkRefGetGeom(JsObjHandle* handle, int displayOnly, int mode, JsGeomPrf* profile) {
  if (!profile) return DbErrLog(kDbErrNullArg, "CdBlkRefGetGeom");
  *profile = JsGeomPrf{};
  try {
    if (!Checked(handle)) return 1;
    const R r = *Rec<R>(handle);
    if (r.construction || !BlockLive(r.block)) return 0;
    const int sketch = BlockSketch(r.block);
    if (sketch < 1) return 0;
    JsObjHandle sk{sketch, nullptr, 0};
    double tol = JgTolPoint;
    double own = 0.0;
    // The sketch's tolerance can tighten the global one but not loosen it: with 0.01 global, an
    // own value of 0.001 is taken, while 0.05, 0 or a failed read leaves 0.01.
    if (CdObjVarGet(&sk, kCurveTol, &own) == 0 && own > 0.0 && own < tol) tol = own;
    double* m4 = nullptr;
    if (JkMemAlloc(16 * sizeof(double), &m4) != 0) return 1;
    JsMat3 place{};
    if (CdBlkRefGeomXform(handle, displayOnly, mode, &place) != 0 || JkMat3ToMatrix(&place, m4) != 0) {
      JkMemFree(&m4);
      return 1;
    }
    int n = 0;
    JsCdCrvRec* crvs = nullptr;
    int st = 0;
    {
      // The braces end this guard's life right after the curves are collected; JkPrfMk below gets
      // the tolerance through set.tol instead.
      const JkValueSet<double> tolPoint(&JgTolPoint, tol);
      st = CdBlkRefGetCrvs(handle, 0, 0, 0, 0, &n, &crvs);
    }
    if (st == 0 && n > 0) {
      std::vector<const JsNurbCurv*> c(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) c[i] = crvs[i].curve;
      JsPrfMkSet set{};
      set.tol = tol;
      st = JkPrfMk(0, 0, n, c.data(), &set, profile);
    }
    // The vector c borrowed its curve pointers from crvs, so the records are freed only after
    // JkPrfMk has run.
    CdProfCrvsFree(&n, &crvs);
    if (st != 0) {
      JkPrfFree(profile);
      JkMemFree(&m4);
      return 1;
    }
    // The profile takes over m4 here, even when the block gave no curves.
    profile->mat = m4;
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlkRefGetGeom");
  }
}
