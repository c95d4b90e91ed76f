// The face curve echo of point input.
#include "pickget/CdFaceEcho.h"

#include <vector>

#include "access/CdMatrix.h"
#include "access/CdNrb.h"
#include "access/CdTarg.h"
#include "common/DbCallbacks.h"
#include "pickget/PickGetHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "common/JsAttr.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "display/CdDispAttr.h"
#include "drawtable/CdDispTol.h"
#include "geom/GeomCopy.h"
#include "geom/GeomLength.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecords.h"
#include "geom/GeomTol.h"
#include "input/JkInpEnt.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "pick/CdWiInput.h"

namespace {

// Draws the parameter curves of a face through a given uv point, bounded by one loop of the face,
// as polylines in the echo attribute. CdFaceDispCrvsMk checks that the echo applies, then lets
// EchoState hold the borrowed global state and the memory it gathers. The face's trimming is
// swapped for the single loop while the curves are made; each curve is then approximated and
// handed to the display.
constexpr const char* kOp = "CdFaceDispCrvsMk";
constexpr uint16_t kPrimPolyline = 2;

bool Installed() {
  const JsDbFaceEchoCalls& c = JgDbFaceEchoCalls;
  return c.faceInqLoop && c.loopInqCrvs;
}

// Everything the echo holds, released on every way out.
struct EchoState {
  JsObjHandle face{-1, nullptr, 0};
  JsGeomEnt geom{};
  bool haveGeom = false;
  JsTrmBndNode loop{0, -1, -1, nullptr};
  int savedNtrim = 0;
  JsTrmBndNode* savedTrim = nullptr;
  bool trimSwapped = false;
  std::vector<JsNurbCurv*> curves;
  int savedSlot = 0;
  JsObjBin* savedBin = nullptr;
  YeDispPubVars* disp = nullptr;
  int savedDrawKind = 0;

  // The order matters: the surface must get its own trimming back before CdNrbFree, or the free
  // would meet the loop node that lives inside this struct. The loop's curves are purged
  // separately because they belong to the loop, not to the geometry.
  ~EchoState() {
    for (JsNurbCurv*& c : curves) JkCrvFree(&c);
    if (trimSwapped) {
      geom.srf->ntrim = savedNtrim;
      geom.srf->trim = savedTrim;
    }
    for (int j = 0; loop.crvs && j < loop.ncrv; ++j) JkCrvPurge(&loop.crvs[j]);
    JkMemFree(&loop.crvs);
    if (haveGeom) CdNrbFree(&face, &geom);
    if (JgOm) {
      JgOm->activeSlot = savedSlot;
      JgOm->activeBin = savedBin;
    }
    if (disp) disp->drawKind = savedDrawKind;
  }
};

// During a drag CdWiPntCtrlPress answers 0, so a held control key suppresses the echo only outside
// dragging.
bool EchoApplies(JsObjHandle* input) {
  return JgOm && input && input->idx == CdWiPntPickActivePntIdx() && JgOm->activeSlot == 0 && CdWiPntActive() != 0 &&
         JgCdWiPnt.echoOff == 0 && CdWiPntCtrlPress() == 0;
}

// The echo primitive of a 3D polyline of n points in the echo attribute.
int DrawPolyline(YeDispPubVars* disp, const JsNurbCurv* crv, int n, const double* pts) {
  // Three coordinates per point, so 5 points take 15 floats; pts must hold at least that many
  // doubles.
  std::vector<float> f(static_cast<size_t>(n) * 3);
  for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<float>(pts[i]);
  DiEchoPrim prim{};
  const DiColor& rgb = JgColorEnv.color[JgCdEchoAt.color];
  prim.rgb[0] = rgb.r;
  prim.rgb[1] = rgb.g;
  prim.rgb[2] = rgb.b;
  prim.style = JgCdEchoAt.lineType;
  prim.width = JgCdEchoAt.width;
  prim.kind = kPrimPolyline;
  prim.count = n;
  // The curve's box is x min, x max, y min, ...; the primitive's all minima first.
  for (int k = 0; k < 3; ++k) {
    // A curve box of 0, 4, 1, 3, 0, 2 becomes 0, 1, 0, 4, 3, 2.
    prim.box[k] = static_cast<float>(crv->box[2 * k]);
    prim.box[3 + k] = static_cast<float>(crv->box[2 * k + 1]);
  }
  // The primitive only borrows this storage, which is gone once the function returns.
  prim.points = f.data();
  prim.last = 0;
  return disp->fn.primitive ? disp->fn.primitive(0, &prim) : DbErrLog(kDbErrNoService, kOp);
}

}  // namespace

int CdFaceDispCrvsMk(JsObjHandle* input, const float* uv) {
  try {
    if (!uv || !Installed() || !EchoApplies(input)) return 0;
    EchoState s;
    // Filled before the first return that follows, because the destructor writes slot and bin back
    // whenever JgOm is set; the defaults would leave no active bin.
    s.savedSlot = JgOm->activeSlot;
    s.savedBin = JgOm->activeBin;
    s.disp = YeDispPubVars::get(nullptr);
    if (s.disp) s.savedDrawKind = s.disp->drawKind;
    // An input without a usable face is no error: there is nothing to echo and the answer is 0.
    if (JkInpOh(input->idx, &s.face) != 0) return 0;
    if (OmBinObjClass(JgOm->activeBin, &s.face) != kCdClsFace) return 0;
    if (CdNrbGet(&s.face, 0, 1, 2, &s.geom) != 0) return 0;
    s.haveGeom = true;
    if (!s.geom.srf) return 0;
    int loop = -1;
    if (JgDbFaceEchoCalls.faceInqLoop(&s.face, &loop) != 0) return 0;
    if (JgDbFaceEchoCalls.loopInqCrvs(loop, &s.loop) != 0) return 0;
    // Cuts the links to other loops, so that the loop stands alone as the one boundary counted
    // below.
    s.loop.next = s.loop.inner = -1;
    s.savedNtrim = s.geom.srf->ntrim;
    s.savedTrim = s.geom.srf->trim;
    s.geom.srf->ntrim = 1;
    s.geom.srf->trim = &s.loop;
    s.trimSwapped = true;
    JsNurbCurv* iso[2] = {nullptr, nullptr};
    int count = 0;
    if (int st = JkIsoMkAtT(JgTolPoint, s.geom.srf, 1, uv[0], 1, uv[1], &count, iso); st != 0) return st;
    // From here EchoState owns the curves, so leaving the drawing loop early still releases the
    // rest.
    s.curves.assign(iso, iso + count);
    if (JgTargObj) {
      diMatSetAct(&JgTargObj->mat);
      ++JgCdModActMat;
    }
    int st = 0;
    for (JsNurbCurv*& crv : s.curves) {
      const double tol = CdTolCrvDsp();
      int dim = 0, n = 0;
      double* pts = nullptr;
      if ((st = JkCrvAproxPoly(tol, crv, &dim, &n, &pts)) != 0) break;
      // The status is still 0 here, so stopping for this reason counts as success.
      if (dim != 3 || !s.disp) {  // only 3D polylines are echoed: drawing stops
        JkMemFree(&pts);
        break;
      }
      st = DrawPolyline(s.disp, crv, n, pts);
      // Freed before the status is tested, so a failed draw does not leak the points.
      JkMemFree(&pts);
      JkCrvFree(&crv);
      if (st != 0) break;
    }
    // Also reached after a break, so curves drawn before a failure are still flushed.
    diFlushLog();
    return st;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}
