// Clip planes, sections and real-time echo layers.
#include "disp/DispClip.h"

#include "disp/DispInt.h"

namespace {
// Records each call by name and result; clip distances, section passes and echo saves also update
// the display record reached through Pv. An echo save starts by setting rteState (1 base, 2 tool)
// and zeroing rteLayers, passes its layers through Layer, and ends with rteState back at 0.
// Arguments are checked before the record changes, so a rejected call leaves it as it was.
YeDispPubVars* Pv() { return YeDispPubVars::get(nullptr); }

int Layer(const char* call, int layer) {
  if (layer < 0 || layer > 5) {
    DiErrLog(kDispErrRange, call, layer, 5);
    return Rec(call).i(layer).done(1);
  }
  // A count is stored, not the index: layer 2 leaves rteLayers at 3, whatever an earlier call
  // left.
  Pv()->rteLayers = layer + 1;
  return Rec(call).i(layer).done(0);
}
}  // namespace

int diClipPlanesSet(int vport, float nearDist, float farDist) {
  if (vport < 0 || vport > 11) {
    DiErrLog(kDispErrRange, "diClipPlanesSet", vport, 11);
    return Rec("diClipPlanesSet").i(vport).done(1);
  }
  const double v[2] = {nearDist, farDist};
  if (!DiFinite(v, 2)) {
    DiErrLog(kDispErrNotFinite, "diClipPlanesSet");
    return Rec("diClipPlanesSet").i(vport).done(1);
  }
  // Widened before subtracting, so two huge finite floats cannot overflow. Order does not matter:
  // 10 and -5 give a depth of 15.
  Pv()->vports[vport].view.depth = std::fabs(static_cast<double>(nearDist) - farDist);
  return Rec("diClipPlanesSet").i(vport).r(nearDist).r(farDist).done(0);
}

int diClipPlanesMode(int vport) { return Rec("diClipPlanesMode").i(vport).done(0); }
int diClipPln(int on) { return Rec("diClipPln").i(on).done(0); }
int diClipSetBuff(int n) { return Rec("diClipSetBuff").i(n).done(0); }
int diClipSetBuff3(int n) { return Rec("diClipSetBuff3").i(n).done(0); }

int diSectSetup(int pass) {
  Pv()->passStage = pass;
  return Rec("diSectSetup").i(pass).done(0);
}

int diSectCap(int mode, const double box[6]) {
  if (!box) {
    DiErrLog(kDispErrNullArg, "diSectCap");
    return Rec("diSectCap").i(mode).done(1);
  }
  // The six values are recorded as two points, low corner first.
  return Rec("diSectCap").i(mode).pts(3, box, 2).done(0);
}

int diSectStart() { return Rec("diSectStart").done(0); }
int diProfSectEnable() { return Rec("diProfSectEnable").done(0); }
int diProfSectDisable() { return Rec("diProfSectDisable").done(0); }
int diProfSectCap() { return Rec("diProfSectCap").done(0); }

int diRTEBaseSaveStart() {
  Pv()->rteState = 1;
  Pv()->rteLayers = 0;
  return Rec("diRTEBaseSaveStart").done(0);
}
int diRTEBaseSaveNext(int layer) { return Layer("diRTEBaseSaveNext", layer); }
int diRTEBaseSaveEnd(int layers) {
  Pv()->rteState = 0;
  // The count given is only recorded; rteLayers keeps the last layer's value.
  return Rec("diRTEBaseSaveEnd").i(layers).done(0);
}
int diRTEToolSaveStart() {
  Pv()->rteState = 2;
  Pv()->rteLayers = 0;
  return Rec("diRTEToolSaveStart").done(0);
}
int diRTEToolSaveNext(int layer) { return Layer("diRTEToolSaveNext", layer); }
int diRTEToolSaveEnd(int layers) {
  Pv()->rteState = 0;
  return Rec("diRTEToolSaveEnd").i(layers).done(0);
}
int diDShadowDraw() { return Rec("diDShadowDraw").done(0); }
