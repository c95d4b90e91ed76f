// The triad's corner points (and a device point on the view plane), the
// dynamic section's planes and the display's public callback.
#include "display/CdDispCorner.h"

#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "disp/DispView.h"
#include "display/CdDispState.h"

namespace {
// Turns device pixels of the current viewport into model points, and draws the section planes or
// forwards a callback when the display's state calls for it. The entries read the shared display
// variables on every call and keep no state here. CdDispTriadXyz maps its pixel straight to object
// space, while the two view-plane entries settle a pixel and a depth and share PlnPnt for the
// mapping. No exception leaves an entry; it becomes DbErrCaught's answer.
constexpr double kCornerFrac = 0.06;
constexpr double kCornerDepth = 0.8;
constexpr int kOutputNoVbo = 5;
constexpr int kPhaseEdges = 2;
constexpr int kContextSection = 15;

// Falls back to the first viewport's view when none is current, so callers can dereference the
// result untested.
const DiViewRec* CurView(const YeDispPubVars* v) { return v->curView ? v->curView : &v->vports[0].view; }

// The cast comes before the division, so 1 over 2 gives 0.5 and not 0; 3 over 0 gives 3.
double Fraction(int factor, int divisor) { return static_cast<double>(factor) / (divisor != 0 ? divisor : 1); }

// The view-plane point under a device point at a depth, through world
// coordinates back into local ones.
int PlnPnt(const float dev[2], double depth, double out[3], const char* op) {
  float loc[3] = {};
  if (diDevToPln(dev, loc) != 0) return DbErrLog(kDbErrBadArg, op);
  // The depth must replace z before the trip through world coordinates, since that trip carries
  // all three components. The output is written only at the end, so a failed mapping leaves it
  // untouched.
  loc[2] = static_cast<float>(depth);
  float wld[3] = {};
  diLocToWld(loc, wld);
  diWldToLoc(wld, loc);
  for (int k = 0; k < 3; ++k) out[k] = loc[k];
  return 0;
}
}  // namespace

int CdDispTriadXyz(double* x, double* y, double* z) {
  try {
    if (!x || !y || !z) return DbErrLog(kDbErrNullArg, "CdDispTriadXyz");
    const DiViewRec* view = CurView(YeDispPubVars::get(nullptr));
    const double dev[2] = {static_cast<double>(view->devRect[0] + kCdTriadInset),
                           static_cast<double>(view->devRect[1] + kCdTriadInset)};
    double obj[3] = {};
    if (diDevToObjDP(dev, obj) != 0) return DbErrLog(kDbErrBadArg, "CdDispTriadXyz");
    *x = obj[0];
    *y = obj[1];
    *z = obj[2];
    return 0;
  } catch (...) {
    return DbErrCaught("CdDispTriadXyz");
  }
}

int CdDispCornerPnt(double pnt[3]) {
  try {
    if (!pnt) return DbErrLog(kDbErrNullArg, "CdDispCornerPnt");
    const YeDispPubVars* v = YeDispPubVars::get(nullptr);
    const DiViewRec* view = CurView(v);
    const int32_t* r = view->devRect;
    float dev[2];
    if (v->cornerOffset) {
      dev[0] = static_cast<float>(r[0] + kCornerFrac * r[2] * Fraction(v->cornerFactor[0], v->cornerDivisor[0]));
      dev[1] = static_cast<float>(r[1] - kCornerFrac * r[1] * Fraction(v->cornerFactor[1], v->cornerDivisor[1]));
    } else {
      dev[0] = static_cast<float>(r[0] + kCdTriadInset);
      dev[1] = static_cast<float>(r[1] + kCdTriadInset);
    }
    // With view depth 100, view size 50, frame scale 1 and corner factor 1 the depth is 50 and the
    // point lies at 40. Factor 3 gives -50, so the full view depth is used instead and the point
    // lies at 80.
    const double depth = view->depth - view->size * JgCdFrameScale * v->cornerDepth;
    return PlnPnt(dev, kCornerDepth * (depth < 0 ? view->depth : depth), pnt, "CdDispCornerPnt");
  } catch (...) {
    return DbErrCaught("CdDispCornerPnt");
  }
}

int CdDispDevToPlnPnt(double out[3], int level, const float dev[2]) {
  try {
    if (!out || !dev) return DbErrLog(kDbErrNullArg, "CdDispDevToPlnPnt");
    const DiViewRec* view = CurView(YeDispPubVars::get(nullptr));
    const double depth = view->depth - level * view->size * JgCdFrameScale;
    // Unlike the corner point, a negative depth is clamped to 0 here: with depth 100, size 50 and
    // scale 1, level 1 gives 40 and level 3 gives 0.
    return PlnPnt(dev, kCornerDepth * (depth < 0 ? 0.0 : depth), out, "CdDispDevToPlnPnt");
  } catch (...) {
    return DbErrCaught("CdDispDevToPlnPnt");
  }
}

int CdDispSectionPlanes() {
  try {
    const YeDispPubVars* v = YeDispPubVars::get(nullptr);
    if (v->outputMode == kOutputNoVbo || v->drawPhase != kPhaseEdges || v->drawContext != kContextSection) return 0;
    if (!v->dynSection.showPlanes || !DynSection::isEnabled()) return 0;
    // The wire set-up has to precede the planes, which are drawn under it.
    diDrawSetupWire();
    DynSection::drawClipPlanes();
    return 1;
  } catch (...) {
    return DbErrCaught("CdDispSectionPlanes");
  }
}

int CdDispPubCallback(int code, void* data) {
  try {
    const YeDispPubVars* v = YeDispPubVars::get(nullptr);
    return v->pubCallback ? v->pubCallback(code, data) : 0;
  } catch (...) {
    return DbErrCaught("CdDispPubCallback");
  }
}
