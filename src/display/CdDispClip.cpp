// The clipping planes of a viewport from the extent of what it shows.
#include "display/CdDispClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "access/ActiveBinKeepScope.h"
#include "access/CdMatrix.h"
#include "access/CdObjLimits.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkScope.h"
#include "core/JkMsg.h"
#include "disp/DispClip.h"
#include "disp/DispPubVars.h"
#include "disp/DispText.h"
#include "disp/DispView.h"
#include "display/CdDispRndr.h"
#include "display/CdPickData.h"
#include "display/CdDispTrav.h"
#include "display/CdVportCalls.h"
#include "display/CdVuDispObj.h"
#include "geom/GeomBox.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmMsg.h"
#include "pick/CdGroup.h"
#include "settings/YeDbVars.h"

using namespace Halvern::Tarvo::Db;

// Finds how far a viewport's contents reach and sets its two clipping planes symmetrically at that
// distance. An update recomputes the planes only for shaded rendering or an overlay viewport;
// otherwise it just calls the display's clip mode. Viewport 0 normally merges the limits of its
// contents into one box and measures the corners, while other viewports, or all of them under the
// alternative method, ask their display object by message. The distance starts at a large negative
// value that means nothing was measured.
int JgDispTravClip = 1;
int JgAltClipMethod = 0;
int JgDispClipPlaneUpdate = 0;

namespace {
constexpr double kNoDist = -1e20;
constexpr double kClipFactor = 1.5;
constexpr int kHostEchoObj = 89;  // the echo object of the root bin
constexpr int kHostEchoGrp = 91;  // the echo group of the root bin
constexpr int kHostClipDone = 102;

void Host102() {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(kHostClipDone))) ApBaseCast<int()>(f)();
}

bool Valid(const double b[6]) { return b[0] <= b[1] && b[2] <= b[3] && b[4] <= b[5]; }

// The object's limits moved by the target's placement into box.
void MergeLimits(JsObjHandle* h, const double mat[16], double box[6]) {
  // The box starts inverted, minimum above maximum, so limits that the query leaves unfilled fail
  // Valid and are not merged.
  double lim[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  if (CdObjInqLimAll(h, 0, lim) != 0 || !Valid(lim)) return;
  if (JkBndBoxXform(mat, lim, lim) != 0) return;
  JkBndBoxMrg(3, box, lim, box);
}

// The extent of viewport 0: the pick data's (a cube of the view's size
// without one), the target's limits, the root bin's echo object and group.
void Extent(const YeDispPubVars* v, double box[6]) {
  YeDbPriVars* pri = JgOm && JgOm->owner ? &YeDbPriVars::get(JgOm) : nullptr;
  // Initialisation comes before extentValid is read, so an extent it provides is used at once.
  if (pri && !pri->pick.faceTree) CdPickDataInit();
  if (pri && pri->pick.extentValid) {
    std::memcpy(box, pri->pick.extent, 6 * sizeof(double));
  } else {
    // Boxes hold minimum and maximum pairs per axis: a view size of 100 gives -100 to 100 on all
    // three. Without a current view the cube shrinks to the origin.
    const double s = v->curView ? v->curView->size : 0.0;
    const double cube[6] = {-s, s, -s, s, -s, s};
    std::memcpy(box, cube, sizeof cube);
  }
  double mat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  if (JgTargObj) {
    for (int r = 0; r < 3; ++r) {
      // Only the upper three rows are copied; the last row stays 0 0 0 1.
      for (int c = 0; c < 4; ++c) mat[4 * r + c] = JgTargObj->mat.m[r][c];
    }
  }
  if (CdTargAct_NoErr() == 0 && JgTargObj) MergeLimits(&JgTargObj->handle, mat, box);
  if (!JgOm || !JgOm->bins[0]) return;
  // Stands before the switch to the root bin so that its scope also covers the early returns
  // below.
  ActiveBinKeepScope keep;
  JgOm->activeBin = JgOm->bins[0];
  JgOm->activeSlot = 0;
  JgOmActiveVBOFile = -1;
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(kHostEchoObj))) {
    JsObjHandle h{0, nullptr, 0};
    if (ApBaseCast<int(JsObjHandle*)>(f)(&h) == 0 && h.idx >= 1) MergeLimits(&h, mat, box);
  }
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(kHostEchoGrp))) {
    int head = 0;
    if (ApBaseCast<int(int*)>(f)(&head) != 0 || head < 1) return;
    int cur = head;
    // The group is a ring whose head only marks the start and is not merged: 5, 8, 9 and back to 5
    // merges 8 and 9. The step limit stops a chain that loops without meeting the head again.
    for (long steps = 0;; ++steps) {
      if (steps >= kCdGrpWalkMax) {
        JkErrLogFmt(JkOmErrID(), kOmErrEndlessGroup, "CdDispTravClip", 0);
        return;
      }
      int next = 0;
      if (OmGrpNext(cur, &next) != 0 || next < 1 || next == head) return;
      JsObjHandle m{next, nullptr, 0};
      MergeLimits(&m, mat, box);
      cur = next;
    }
  }
}
}  // namespace

int CdDispUpdClipDist(const double box[6], double* dist) {
  try {
    if (!box || !dist) return DbErrLog(kDbErrNullArg, "CdDispUpdClipDist");
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    DiViewport* vp = v->curVport >= 0 && v->curVport < 12 ? &v->vports[v->curVport] : nullptr;
    const uint8_t overlay = vp ? vp->overlay : 0;
    // The overlay flag is off while the corners are converted and gets its old value back after
    // the loop.
    if (vp) vp->overlay = 0;
    double corners[24];
    // Reorders the minimum and maximum pairs into the low corner followed by the high corner.
    const double lo[6] = {box[0], box[2], box[4], box[1], box[3], box[5]};
    CdBoxPnt(lo, corners);
    for (int i = 0; i < 8; ++i) {
      const float p[3] = {static_cast<float>(corners[3 * i]), static_cast<float>(corners[3 * i + 1]),
                          static_cast<float>(corners[3 * i + 2])};
      float s[3] = {};
      // A corner that cannot be converted is skipped; if all eight fail, the caller's distance is
      // unchanged.
      if (diObjToScr(p, s) != 0) continue;
      const double d = std::sqrt(double(s[0]) * s[0] + double(s[1]) * s[1] + double(s[2]) * s[2]);
      // The distance is only ever raised, so the caller must set a starting value. A corner at (3,
      // 4, 0) gives 5.
      if (d > *dist) *dist = d;
    }
    if (vp) vp->overlay = overlay;
    return 0;
  } catch (...) {
    return DbErrCaught("CdDispUpdClipDist");
  }
}

int CdDispTravClip(int viewport, int flag, int withEscape) {
  try {
    if (!JgDispTravClip || JgDispUpdOff || viewport < 0 || viewport >= JgCdVuMax) return 0;
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    double dist = kNoDist;
    std::optional<JkEscScope> esc;
    if (withEscape) esc.emplace(-1);
    if (viewport == 0 && !JgAltClipMethod) {
      double box[6];
      Extent(v, box);
      CdDispUpdClipDist(box, &dist);
      // Keeps room for arrows around small contents: with an arrow size of 10, a distance of 12
      // becomes 20. It also replaces the negative start value.
      dist = std::max(dist, 2.0 * diArrowSize());
    } else {
      JsObjHandle rec{-1, nullptr, 0};
      if (CdVuGetDispObj(viewport, &rec) == 0 && JgOm) {
        JsObjMsg m;
        JsObjMsgInit(&m, kCdMsgClipDist);
        m.arg1 = reinterpret_cast<uintptr_t>(&flag);
        // The handler answers by writing through this pointer to the local distance.
        m.arg2 = reinterpret_cast<uintptr_t>(&dist);
        OmDocObjMsg(JgOm, JgOm->activeBin, &rec, &m);
      }
    }
    // Still negative means no distance came back, so the default applies; it is scaled below like
    // a measured one.
    if (dist < 0) dist = kCdClipDistNone;
    esc.reset();
    // The margin widens both planes: 200 becomes 300, giving planes at 300 and -300.
    dist *= kClipFactor;
    diClipPlanesSet(viewport, static_cast<float>(dist), static_cast<float>(-dist));
    Host102();
    return 0;
  } catch (...) {
    return DbErrCaught("CdDispTravClip");
  }
}

int CdDispUpdClip(int flag) {
  try {
    // Cleared first, so it is 1 only after the recomputing branch has run.
    JgDispClipPlaneUpdate = 0;
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    const bool overlay = v->curVport >= 0 && v->curVport < 12 && v->vports[v->curVport].overlay;
    if (CdDispRndrIsShade() || overlay) {
      CdDispTravClip(v->activeVport, flag, 1);
      JgDispClipPlaneUpdate = 1;
    } else {
      diClipPlanesMode(v->activeVport);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdDispUpdClip");
  }
}
