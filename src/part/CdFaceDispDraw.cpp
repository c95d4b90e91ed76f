// The drawing of faces: the skip test, the shaded draw of messages 6, 114
// and 117 (isolines, facets with the back-face cone test and the shader
// choice, shaded edges) and the wire draw of message 93.
#include <cstring>

#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "disp/DispShader.h"
#include "disp/DispText.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispState.h"
#include "display/CdDraw.h"
#include "display/CdObjDisp.h"
#include "display/CdSetWireAt.h"
#include "display/CdTargLimits.h"
#include "dispdata/CdMatlShdr.h"
#include "drawtable/CdDispTol.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdFaceDisp.h"
#include "part/CdFaceDispInt.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdFaceFacet.h"
#include "pick/CdPickListObj.h"
#include "pick/CdPickState.h"
#include "settings/DbPartDispSettings.h"

using namespace Halvern::Tarvo::Db::FaceDisp;
using Halvern::Tarvo::Db::ObjMsgFwdLinked;
using Halvern::Tarvo::Db::FaceEdge::ClassOfIdx;

int JgCdFaceErefMat = -1;

namespace {

using R = JsCdFace;
constexpr int kTranspByte = 35;     // the transparency byte of the surface attribute
constexpr int kSmallSphere = 1;     // the small-object measure of a sphere radius
constexpr int kSmallIso = 12;       // the small-object measure of a radius for isolines
constexpr int kShaderDefault = 6;   // the default shader (and the analysis shader's return)
constexpr int kShaderHilite = 7;    // a highlighted face
constexpr int kShaderHilite50 = 8;  // a highlighted face while the highlight flag is 50
constexpr int kHighLightFlag50 = 50;
constexpr int kCompRenderAnalysis = 4;  // the component render mode of the analysis shader
constexpr int kRenderShaded = 1;
constexpr int kRenderHidden = 3;
constexpr int kRenderNoShader = 4;
constexpr int kTexNameSize = 128;      // the shader name a material is switched on with
constexpr int kVarShellMaterial = 29;  // the shell's texture map

// The face counts as highlighted in a highlight traversal.
bool Highlighted(const YeDispPubVars* pv, int idx) { return pv && pv->hilite && CdPickListRecordObj(idx) != 0; }

// What a highlighted face changes for the length of its draw: the highlight
// level, the sub-object switch and the edge draw handler; all put back on
// every exit.
class HiliteScope {
 public:
  explicit HiliteScope(bool on) : on_(on), lvl_(JgCdActHighLightLvl), all_(JgCdDispAllSubObj) {
    if (!on_) return;
    ++JgCdActHighLightLvl;
    JgCdDispAllSubObj = 1;
    if (JgCdFaceDispCalls.edgeHiDraw &&
        OmMethodUpdate(kCdClsEdge, kOmMethodDisp, JgCdFaceDispCalls.edgeHiDraw, &edge_) == 0)
      swapped_ = true;
  }
  ~HiliteScope() {
    if (!on_) return;
    if (swapped_) OmMethodUpdate(kCdClsEdge, kOmMethodDisp, edge_, nullptr);
    JgCdActHighLightLvl = lvl_;
    JgCdDispAllSubObj = all_;
  }
  HiliteScope(const HiliteScope&) = delete;
  HiliteScope& operator=(const HiliteScope&) = delete;

 private:
  bool on_;
  int lvl_;
  int all_;
  bool swapped_ = false;
  JfOmMethodFn edge_ = nullptr;
};

// The shaders and textures switched on for the facets, switched off again
// at scope end.
class ShaderScope {
 public:
  explicit ShaderScope(bool analysis9) : analysis9_(analysis9) {}
  ~ShaderScope() {
    if (texture) diTxtrDisable();
    if (shader) {
      diShaderOff();
      if (analysis9_) diShaderOn(kShaderDefault);
    }
  }
  ShaderScope(const ShaderScope&) = delete;
  ShaderScope& operator=(const ShaderScope&) = delete;
  bool texture = false;
  bool shader = false;

 private:
  bool analysis9_;
};

// A material switched on with the name of its shader: 0 when it was.
int MaterialOn(int tmap, ShaderScope& s) {
  if (tmap < 1) return 1;
  char name[kTexNameSize] = {};
  if (CdShdrGetTexName(tmap, name, sizeof name) != 0) return 1;
  diShdrMaterialOn(tmap, name);
  s.shader = true;
  return 0;
}

// Step 8: the shader for the facets.
void ChooseShader(const R& r, const JsCdFaceDispState& st, bool hi, ShaderScope& s) {
  if (YgCdFaceSkipHi || st.analysisNoShader) return;
  if (!hi && (JgCdCompRender == kCompRenderAnalysis || st.analysisShader)) {
    diShdrAnalysisOn();
    s.shader = true;
    return;
  }
  if (st.dynSectNoShader) return;
  if (hi) {
    diDrawSetupCullNone();
    diShaderOn(JgCdActHighLightFlag == kHighLightFlag50 ? kShaderHilite50 : kShaderHilite);
    s.shader = true;
    diShdrSetHilite(0);
    if (r.idx_tmap < 1) return;
    const TMapData d(r.idx_tmap);
    if (d.decal()) {
      int id = 0;
      if (diTxtrDecalEnable(d.mode1, d.mode2, 1, d.repeat, d.alpha, 0, d.file, &id) == 0) s.texture = true;
      diShdrSetHilite(1);
    }
    return;
  }
  if (RndrIs(kRenderNoShader) == 1 || JgAsAlnColorCode) return;
  if (JgCdErefDisp && JgCdFaceErefMat >= 1 && MaterialOn(JgCdFaceErefMat, s) == 0) return;
  if (r.idx_tmap >= 1 && RndrIs(kRenderHidden) != 1 && !st.outOfScope && MaterialOn(r.idx_tmap, s) == 0) return;
  if (st.materialSwitch && !st.outOfScope && r.idx_shell >= 1) {
    JsObjHandle shell{r.idx_shell, nullptr, 0};
    int32_t mat = -1;
    if (CdObjVarGet(&shell, kVarShellMaterial, &mat) == 0 && mat >= 1 && MaterialOn(mat, s) == 0) return;
  }
  diShaderOn(kShaderDefault);
  s.shader = true;
}

// Step 7: true when the face faces away from the viewer.
bool FacesAway(const R& r, const JsCdFaceDispState& st) {
  if (YgCdFaceSkipCheckBack || st.backFaces || JgCdActOpenShellFlag || JgCdTransShell || st.noConeTest) return false;
  double d[3] = {0, 0, 0};
  if (CdTargViewDir(d) != 0) return false;
  const double dot = d[0] * r.cone_axis[0] + d[1] * r.cone_axis[1] + d[2] * r.cone_axis[2];
  return -dot > r.cone_limit;
}

// Steps 5 to 8: the facets with their colour and shader.
int DrawFacets(JsObjHandle* h, JsObjMsg* msg, const JsCdFaceDispState& st, bool hi) {
  R r = *Face(h);
  uint8_t rgb[3];
  std::memcpy(rgb, r.surf_at.front, 3);
  int stop = 0;
  if (st.analysisColour && CdFacePlnHiAnaylzColor(rgb, h, &stop) != 0) std::memcpy(rgb, r.surf_at.front, 3);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  DiFaceAttr at{};
  CdFaceVboAttr(h, rgb, &at);
  if (pv && pv->fn.faceAt) pv->fn.faceAt(&at);
  JsObjHandle data{-1, nullptr, 0};
  if (CdFaceFctData(h, &data) != 0) return 0;
  const int cls = ClassOfIdx(data.idx);
  if (cls == kCdClsTriStrip) {
    double values[8];
    CdFaceInqFacets(h, CdTolFctDsp(), values);
  } else if (cls != kCdClsFacetSet) {
    return 0;
  }
  if (OmUpdHandle(h) != 0) return 1;
  r = *Face(h);
  if (FacesAway(r, st)) return 0;
  ShaderScope s(st.analysis9 != 0);
  ChooseShader(r, st, hi, s);
  return OmDocObjMsgIdx(JgOm, JgOm->activeBin, data.idx, msg);
}

// Step 9: the face's edges through its first loop, in the shaded-edge colour
// and width where the display shows shaded edges.
int DrawEdges(JsObjHandle* h, JsObjMsg* msg, const JsCdFaceDispState& st) {
  if (st.drawMode != 2 || !JgCdDispAllSubObj) return 0;
  if (RndrIs(kRenderShaded) != 1 && !JgShadeEdgeDisp && !st.shadedEdges) return 0;
  const R r = *Face(h);
  JsWireAt wire{r.colour, r.edge_style, JgEdgeThickness, 0};
  CdShadeEdgeAt(&wire);
  if (CdSetWireAt) CdSetWireAt(&wire, r.layer);
  if (r.idx_first_loop < 1) return 0;
  return OmDocObjMsgIdx(JgOm, JgOm->activeBin, r.idx_first_loop, msg);
}

// Messages 6, 114 and 117.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const int skip = CdFaceSkipTest(h);
  if (skip > 0) return 0;
  JsCdFaceDispState st{};
  if (State(&st) != 0) return 1;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const bool hi = Highlighted(pv, h->idx);
  HiliteScope scope(hi);
  if (int s = ObjMsgFwdLinked(h, msg)) return s;
  if (OmUpdHandle(h) != 0) return 1;
  const R r = *Face(h);
  const JsWireAt wire{r.colour, r.edge_style, JgEdgeThickness, 0};
  if (CdSetWireAt) CdSetWireAt(&wire, r.layer);
  if (skip == 0) {
    if (st.drawMode == 2 && (RndrIs(kRenderShaded) == 1 || st.renderCond)) {
      if (r.iso_on && diDispSkipSmall(r.sphere[3], kSmallIso) == 0 && CdFaceIsoBuild(h) == 0 && OmUpdHandle(h) == 0) {
        const int disp = Face(h)->idx_disp;
        if (disp >= 1) OmDocObjMsgIdx(JgOm, JgOm->activeBin, disp, msg);
      }
    } else if (st.drawMode == 1 && RndrIs(kRenderShaded) != 1) {
      if (int s = DrawFacets(h, msg, st, hi)) return s;
    }
    if (OmUpdHandle(h) != 0) return 1;
  }
  return DrawEdges(h, msg, st);
}

// Message 93: the face as wire once its isolines can be made.
int DrawWire(JsObjHandle* h, JsObjMsg*) {
  const int disp = Face(h)->idx_disp;
  if (disp < 1 || ClassOfIdx(disp) == kCdClsNullDisp) return 0;
  if (CdFaceIsoBuild(h) != 0) return 0;
  CdDrawWire(h);
  return 0;
}

}  // namespace

int CdFaceSkipTest(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdFaceSkipTest");
  try {
    const R* p = Face(h);
    if (!p) return kCdFaceSkip;
    const R r = *p;
    if (!diDispIsVisible(r.mode) || r.idx_brep < 1) return kCdFaceSkip;
    if (CdShdEchoSkipDisp(h->idx)) return kCdFaceSkip;
    JsCdFaceDispState st{};
    if (State(&st) != 0) return kCdFaceSkip;
    const uint8_t transp = reinterpret_cast<const uint8_t*>(&r.surf_at)[kTranspByte];
    if (transp > 0 && st.transSkip) return kCdFaceSkip;
    if (!JgCdRefineAll && diDispSkipSmall(r.sphere[3], kSmallSphere)) return kCdFaceSkip;
    const float box[6] = {float(r.box[0]), float(r.box[1]), float(r.box[2]),
                          float(r.box[3]), float(r.box[4]), float(r.box[5])};
    if (diDispSkipOffScreen(r.sphere, box)) return kCdFaceSkip;
    if (diDrawTransCheck(kCdFaceClass) || st.edgesOnly) return kCdFaceSkipFaces;
    return 0;
  } catch (...) {
    DbErrCaught("CdFaceSkipTest");
    return kCdFaceSkip;
  }
}

void CdFaceDispDrawSetup(int cls) {
  using Halvern::Tarvo::Db::FaceEdge::Guarded;
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispEdges}) OmMethodSet(cls, m, Guarded<R, Draw>);
  OmMethodSet(cls, kOmMethodDrawWire, Guarded<R, DrawWire>);
}
