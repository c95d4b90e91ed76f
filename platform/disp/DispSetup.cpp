// Per-draw set-up, recorded.
#include "disp/DispSetup.h"

#include "disp/DispInt.h"

namespace {
// Keeps the display's set-up state and writes the calls that change it to the draw log. The set-up
// family goes through Setup, which notes the mode in the recorder's state, while culling, depth
// and shading go to the shared DiState. The state is written before the log entry is closed with
// done, whose argument is the status: 0 for an accepted call, 1 for a refused one. A new mode
// replaces the last one but leaves culling and depth settings as they were.
int Setup(const char* call, int mode) {
  GlRecStateGet()->setupMode = mode;
  return Rec(call).i(mode).done(0);
}
}  // namespace

int diDrawSetup() { return Setup("diDrawSetup", kDiSetupDefault); }
int diDrawSetupWire() { return Setup("diDrawSetupWire", kDiSetupWire); }
int diDrawSetupWireHidden() { return Setup("diDrawSetupWireHidden", kDiSetupWireHidden); }
int diDrawSetupWireThruFace() { return Setup("diDrawSetupWireThruFace", kDiSetupWireThruFace); }
int diDrawSetupEdgeLight() { return Setup("diDrawSetupEdgeLight", kDiSetupEdgeLight); }
int diDrawSetupFaceAll() { return Setup("diDrawSetupFaceAll", kDiSetupFaceAll); }
int diDrawSetupFaceOpaque() { return Setup("diDrawSetupFaceOpaque", kDiSetupFaceOpaque); }
int diDrawSetupFaceFrontAll() { return Setup("diDrawSetupFaceFrontAll", kDiSetupFaceFrontAll); }
int diDrawSetupFaceBackAll() { return Setup("diDrawSetupFaceBackAll", kDiSetupFaceBackAll); }
int diDrawSetupFaceTransFront() { return Setup("diDrawSetupFaceTransFront", kDiSetupFaceTransFront); }
int diDrawSetupFaceTransBack() { return Setup("diDrawSetupFaceTransBack", kDiSetupFaceTransBack); }
int diDrawSetupFaceFacetEdges() { return Setup("diDrawSetupFaceFacetEdges", kDiSetupFaceFacetEdges); }
int diDrawSetupFaceSilhouettes() { return Setup("diDrawSetupFaceSilhouettes", kDiSetupFaceSilhouettes); }
int diDrawSetupFaceSilhouettesHidden() {
  return Setup("diDrawSetupFaceSilhouettesHidden", kDiSetupFaceSilhouettesHidden);
}
int diDrawSetupFacetsOpaque() { return Setup("diDrawSetupFacetsOpaque", kDiSetupFacetsOpaque); }
int diDrawSetupFacetsThruFace() { return Setup("diDrawSetupFacetsThruFace", kDiSetupFacetsThruFace); }
int diDrawSetupFacetsTransFront() { return Setup("diDrawSetupFacetsTransFront", kDiSetupFacetsTransFront); }
int diDrawSetupFacetsTransBack() { return Setup("diDrawSetupFacetsTransBack", kDiSetupFacetsTransBack); }
int diDrawSetupHiddenSetup() { return Setup("diDrawSetupHiddenSetup", kDiSetupHiddenSetup); }
int diDrawSetupColorPickFace() { return Setup("diDrawSetupColorPickFace", kDiSetupColorPickFace); }

int diDrawSetupCullBack() {
  // The three cull calls share this field, so the last one wins: 1 for back, 2 for front, 0 for
  // none.
  DiSt().cull = 1;
  return Rec("diDrawSetupCullBack").done(0);
}
int diDrawSetupCullFront() {
  DiSt().cull = 2;
  return Rec("diDrawSetupCullFront").done(0);
}
int diDrawSetupCullNone() {
  DiSt().cull = 0;
  return Rec("diDrawSetupCullNone").done(0);
}
int diBackFacesSet(int on) {
  // The state keeps plain on or off while the log keeps the argument as given: a call with 5
  // stores true and records 5. diDepthMask works the same way.
  DiSt().backFaces = on != 0;
  return Rec("diBackFacesSet").i(on).done(0);
}
int diZbufferSet(int mode) {
  // A refused mode, 2 for example, leaves the stored one untouched, yet the call is still
  // recorded, closed with status 1.
  if (mode != 1 && mode != 3) {
    DiErrLog(kDispErrRange, "diZbufferSet", mode, 3);
    return Rec("diZbufferSet").i(mode).done(1);
  }
  DiSt().zbuffer = mode;
  return Rec("diZbufferSet").i(mode).done(0);
}
int diTmpZbufferOff() {
  // A flag apart from zbuffer, so the mode from diZbufferSet survives the pause. It does not
  // count: one diTmpZbufferOn ends any number of these calls.
  DiSt().tmpZbufferOff = 1;
  return Rec("diTmpZbufferOff").done(0);
}
int diTmpZbufferOn() {
  DiSt().tmpZbufferOff = 0;
  return Rec("diTmpZbufferOn").done(0);
}
int diDepthMask(int on) {
  DiSt().depthMask = on != 0;
  return Rec("diDepthMask").i(on).done(0);
}
// A plain query, which adds nothing to the draw log.
int diInqDepthMask() { return DiSt().depthMask ? 1 : 0; }
int diShadeModel(int model) {
  DiSt().shadeModel = model;
  return Rec("diShadeModel").i(model).done(0);
}
int diFinish() { return Rec("diFinish").done(0); }
int diFlush() { return Rec("diFlush").done(0); }
int diFlushLog() {
  DiSt().flushes += 1;
  return Rec("diFlushLog").done(0);
}
