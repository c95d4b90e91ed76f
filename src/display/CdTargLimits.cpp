// The target's limits, its zoom box and the view direction in the target.
#include "display/CdTargLimits.h"

#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "access/CdTargSet.h"
#include "common/DbMsg.h"
#include "core/JsGeom.h"
#include "display/CdVuMat.h"
#include "access/CdXform.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "disp/DispTypes.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "display/CdDraw.h"
#include "geom/GeomBox.h"
#include "geom/GeomXform.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"

using namespace Halvern::Tarvo::Db;

int JgCdLnUseLim = 0;

namespace {
// These three numbers are, in order, the object variable CdTargZoomLim reads from a sheet and the
// two values DrawFrame puts in limitFrameMode, for the frame before and after a change.
constexpr int kVarSheetLimits = 4;
constexpr int kFrameOld = 2;
constexpr int kFrameNew = 1;
constexpr double kNoViewHalf = 100.0;

// Into the target's coordinates (its inverse placement).
void ToTarget(double p[3]) {
  // Without a target object the point is left as it came, in world coordinates.
  if (JgTargObj) CdXformPnt(&JgTargObj->inv, p);
}

// The 2D limits the current view's device rectangle covers in the target;
// false without a current view.
bool ViewLimits(double lim[4]) {
  const DiViewRec* view = YeDispPubVars::get(nullptr)->curView;
  if (!view) return false;
  const int x0 = view->devRect[0], y0 = view->devRect[1], x1 = view->devRect[2], y1 = view->devRect[3];
  const int corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  double pts[8];
  // All four corners are mapped because the target may be turned against the view. With a turn of
  // 45 degrees the opposite corners (0,0) and (1,1) can land on (0,0) and (0,1.41), a box of no
  // width, while the other two give x its -0.71..0.71. The target's z is dropped.
  for (int i = 0; i < 4; ++i) {
    float w[3] = {};
    diDevToWld(corners[i][0], corners[i][1], w);
    double p[3] = {w[0], w[1], w[2]};
    ToTarget(p);
    pts[2 * i] = p[0];
    pts[2 * i + 1] = p[1];
  }
  return JkBndBoxMk(2, 4, pts, lim) == 0;
}

void DrawFrame(const double lim[6], int mode) {
  YeDispPubVars::get(nullptr)->limitFrameMode = mode;
  CdDispLim2(lim, &JgCdLimAt);
}
}  // namespace

int CdTargInqLim(double box[6]) {
  try {
    if (!box) return DbErrLog(kDbErrNullArg, "CdTargInqLim");
    const int st = CdTargBin();
    if (st != 0) return st;
    // The box is cleared only once the target's bin is ready, so an earlier error return leaves
    // the caller's values in place.
    for (int i = 0; i < 6; ++i) box[i] = 0.0;
    // The limits message works both ways: here the input is null and box receives the answer,
    // while CdTargUpdLim2 passes its limits as input and a null output.
    return ObjMsgSendOp(&JgTargObj->handle, kOmMethodLimits, nullptr, box, "CdTargInqLim");
  } catch (...) {
    return DbErrCaught("CdTargInqLim");
  }
}

int CdTargUpdLim2(const double* box) {
  try {
    double lim[6] = {};
    if (CdTargActivate() != 0) return 1;
    if (JgCdLnUseLim) {
      // The old limits have to be read and their frame drawn before the message below replaces
      // them, since afterwards they can no longer be asked for.
      if (CdTargInqLim(lim) != 0) return 1;
      DrawFrame(lim, kFrameOld);
      diFlushLog();
    }
    double next[4] = {-kNoViewHalf, kNoViewHalf, -kNoViewHalf, kNoViewHalf};
    if (box) {
      for (int i = 0; i < 4; ++i) next[i] = box[i];
    } else if (!ViewLimits(next)) {
      // The defaults are entered again because a failed ViewLimits may already have written into
      // next.
      next[0] = next[2] = -kNoViewHalf;
      next[1] = next[3] = kNoViewHalf;
    }
    for (int i = 0; i < 4; ++i) lim[i] = next[i];
    if (ObjMsgSendOp(&JgTargObj->handle, kOmMethodLimits, lim, nullptr, "CdTargUpdLim2") != 0) return 1;
    if (JgCdLnUseLim) DrawFrame(lim, kFrameNew);
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargUpdLim2");
  }
}

int CdTargZoomLim(float box[6]) {
  try {
    if (!box) return DbErrLog(kDbErrNullArg, "CdTargZoomLim");
    double b[6] = {};
    if (CdTargIdx() > 0) {
      if (JgTargObj->cls == kCdClsSheet) {
        if (CdTargBin() == 0) {
          JsObjHandle h = JgTargObj->handle;
          CdObjVarGet(&h, kVarSheetLimits, b);
        }
      } else {
        CdTargInqLim(b);
      }
    }
    // The matrix is applied to the zero box of a missing target as well.
    CdXformBox(&YeDispPubVars::get(nullptr)->curMat, b);
    for (int i = 0; i < 6; ++i) box[i] = static_cast<float>(b[i]);
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargZoomLim");
  }
}

int CdTargViewDir(double dir[3]) {
  try {
    if (!dir) return DbErrLog(kDbErrNullArg, "CdTargViewDir");
    DiViewRec view{};
    if (diInqVuDef(-1, &view) != 0) return 1;
    const double loc0[3] = {0.0, 0.0, 0.0};
    const double loc1[3] = {0.0, 0.0, 1000.0};
    double p0[3], p1[3];
    diLocToWldDP(&view.frame, loc0, p0);
    diLocToWldDP(&view.frame, loc1, p1);
    ToTarget(p0);
    ToTarget(p1);
    // Subtracting two mapped points cancels any shift of origin: (5,0,0) and (5,0,1000) give
    // (0,0,1000), normalised to (0,0,1).
    for (int i = 0; i < 3; ++i) dir[i] = p1[i] - p0[i];
    JkV3Normalize(dir);
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargViewDir");
  }
}

int CdTargPlnXform(double m4[16]) {
  try {
    if (!m4) return DbErrLog(kDbErrNullArg, "CdTargPlnXform");
    // A 2D target is answered before the view is read, so it needs no readable view.
    if (CdTargDim() == 2) return JkMat3ToMatrix(&JgIdentMat3, m4);
    JsMat3 view{};
    const int st = CdVuGetMat(&view);
    if (st != 0) return st;
    return JkMat3ToMatrix(&view, m4);
  } catch (...) {
    return DbErrCaught("CdTargPlnXform");
  }
}
