// The undercut analysis' depth images, rendered once per object state and
// draw direction.
#include "display/CdUndercut.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "access/CdObjState.h"
#include "access/CdUid.h"
#include "common/DbMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispOsr.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "disp/DispShader.h"
#include "disp/DispView.h"
#include "display/CdObjDisp.h"
#include "geom/GeomPoint.h"
#include "gl/YeGL.h"

using YE::OSR::RTDepth;

namespace {

// What was rendered last: the object's UID and stamp and the direction.
struct UndercutCache {
  // False until the first render, so the zeroed key below cannot pass for a rendered object.
  bool set = false;
  JsUid uid{};
  uint32_t stamp = 0;
  JsPoint dir{};
};
// There is one entry for the whole process, so switching between two objects renders anew at each
// switch.
UndercutCache gCache;

constexpr double kTiny = 1e-12;

// The view frame looking along d (unit): z = d, y = (d.y, -d.x, 0) or (1, 0,
// 0) for d along z, x = y x z, origin 0.
JsMat3 FrameAlong(const double d[3]) {
  double y[3] = {1.0, 0.0, 0.0};
  // For d along z the length n would be zero and the division fail, hence the fixed y. Otherwise d
  // = (1,0,0) gives y = (0,-1,0) and x = (0,0,1).
  if (std::fabs(d[0]) >= kTiny || std::fabs(d[1]) >= kTiny) {
    const double n = std::hypot(d[1], d[0]);
    y[0] = d[1] / n;
    y[1] = -d[0] / n;
  }
  const double x[3] = {y[1] * d[2] - y[2] * d[1], y[2] * d[0] - y[0] * d[2], y[0] * d[1] - y[1] * d[0]};
  JsMat3 m{};
  // The axes are stored as columns, with the origin in the fourth.
  for (int r = 0; r < 3; ++r) {
    m.m[r][0] = x[r];
    m.m[r][1] = y[r];
    m.m[r][2] = d[r];
    m.m[r][3] = 0.0;
  }
  bool unit = true;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) unit = unit && std::fabs(m.m[r][c] - (r == c ? 1.0 : 0.0)) < kTiny;
  m.ident = unit ? 1 : 0;
  return m;
}

// The current view as DspSetVu makes it current: the viewport's record and
// its view parameters.
struct ViewState {
  DiViewRec view;
  JsDview3 params;
};

ViewState Keep(const YeDispPubVars* pv) { return ViewState{*pv->curView, pv->viewParams[pv->curVport]}; }

void MakeCurrent(YeDispPubVars* pv, const ViewState& s) {
  *pv->curView = s.view;
  // Both the view record and its parameters must be back in place before DspSetVu is called.
  pv->viewParams[pv->curVport] = s.params;
  DspSetVu();
}

void Orient(YeDispPubVars* pv, const double d[3]) {
  const JsMat3 f = FrameAlong(d);
  pv->curView->frame = f;
  // The frame goes into the parameters row by row, four values to a row, so row 1, column 2 is
  // m[6]. It must agree with the view record's frame set above.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) pv->viewParams[pv->curVport].m[4 * r + c] = f.m[r][c];
  DspSetVu();
}

// The draw direction made unit; false for a zero or non-finite one.
bool UnitDir(const double in[3], double out[3]) {
  const double n = std::sqrt(in[0] * in[0] + in[1] * in[1] + in[2] * in[2]);
  // Finite components of about 1e200 are refused too, because their squares overflow and make n
  // infinite.
  if (!std::isfinite(n) || n < kTiny) return false;
  for (int i = 0; i < 3; ++i) out[i] = in[i] / n;
  return true;
}

int Render(YeDispPubVars* pv, YeDispPriVars* pri, JsObjHandle* h, int level, const double d[3]) {
  // Taken before the first Orient, as both loops below overwrite the current view.
  const ViewState current = Keep(pv);
  pv->renderStyle = 4;
  diDrawSetupWire();
  ViewState kept[2];
  // This loop settles one view for each direction, k = 0 along d and k = 1 against it, and stores
  // its matrix. The second loop draws depth image k with the same kept view, so undercutMat[k] and
  // rtDepth[k] belong together.
  for (int k = 0; k < 2; ++k) {
    const double dir[3] = {k == 0 ? d[0] : -d[0], k == 0 ? d[1] : -d[1], k == 0 ? d[2] : -d[2]};
    Orient(pv, dir);
    diZoomAllInit();
    diSetDspDev(5);
    CdObjDisp(h, 0);
    diSetDspDev(0);
    diZoomAllExt();
    double pmv[16];
    // The shader id is changed just for the matrix call and put back straight after.
    const int savedShader = JgDspShdrActiveId;
    JgDspShdrActiveId = 1;
    const int st = diShdrMat_ProjModelView(pmv);
    JgDspShdrActiveId = savedShader;
    // A matrix that cannot be had is stored as zeros, so none is left over from an earlier object.
    for (int i = 0; i < 16; ++i) pv->undercutMat[k][i] = st == 0 ? static_cast<float>(pmv[i]) : 0.0f;
    kept[k] = Keep(pv);
  }
  pv->renderStyle = 6;
  diDrawSetupFaceAll();
  for (int k = 0; k < 2; ++k) {
    RTDepth* t = pri->rtDepth[k];
    MakeCurrent(pv, kept[k]);
    // The GL viewport is set to the depth target's size, not the window's, and after MakeCurrent
    // has set the view.
    YeGLViewport(0, 0, t->width(), t->height());
    diShdrOn(33);
    if (t->begin() == 0) {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      CdObjDisp(h, level);
      t->end();
    }
  }
  MakeCurrent(pv, current);
  return 0;
}

}  // namespace

int CdDrawUndercutInit(int, JsObjHandle* h, int level) {
  try {
    if (!h) return DbErrLog(kDbErrNullArg, "CdDrawUndercutInit");
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    YeDispPriVars* pri = YeDispPriVars::get(nullptr);
    if (!pv || !pv->curView || !pri) return DbErrLog(kDbErrNullArg, "CdDrawUndercutInit");
    double d[3];
    // The direction is checked before a target is made or the view touched, so a bad one changes
    // neither.
    if (!UnitDir(pv->drawDir, d)) return DbErrLog(kDbErrBadArg, "CdDrawUndercutInit: draw direction");
    bool made = false;
    for (RTDepth*& t : pri->rtDepth) {
      if (t) continue;
      t = RTDepth::make(kCdUndercutSide, kCdUndercutSide);
      if (!t) return 1;
      // A new target holds no image yet, so it forces a render even when the cached key matches.
      made = true;
    }
    JsUid uid{};
    CdObjUid(h, &uid);
    uint32_t stamp = 0;
    CdObjInqLastMod(h->idx, &stamp);
    // The key holds the direction as given, not the unit one, so changing (0,0,1) to (0,0,2)
    // renders again.
    const JsPoint dir{pv->drawDir[0], pv->drawDir[1], pv->drawDir[2]};
    const bool same =
        gCache.set && CdUidCmp(&uid, &gCache.uid) == 0 && stamp == gCache.stamp && JkPnt3Same(&dir, &gCache.dir, kTiny);
    if (made || !same) {
      if (Render(pv, pri, h, level, d) != 0) return 1;
      // The key is stored after the render, so an exception on the way leaves the previous key
      // standing.
      gCache = UndercutCache{true, uid, stamp, dir};
    }
    // This set-up also runs when the images are reused, as the caller's drawing needs it each
    // time.
    diDrawSetupCullBack();
    diShdrOn(32);
    return 0;
  } catch (...) {
    return DbErrCaught("CdDrawUndercutInit");
  }
}

int CdDrawUndercutClear() {
  try {
    YeDispPriVars* pri = YeDispPriVars::get(nullptr);
    if (!pri) return 0;
    for (RTDepth*& t : pri->rtDepth) {
      RTDepth::destroy(t);
      // The loop variable is a reference, so this empties the slot itself. The cached key can
      // stay, because an empty slot alone makes the next CdDrawUndercutInit render.
      t = nullptr;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdDrawUndercutClear");
  }
}
