// The passes of the render pipeline that cut and echo: the section tool's
// depth layers, the dynamic-section pass with its caps, and the real-time
// echo of a shaded view.
#include <cmath>
#include <cstring>
#include <string>

#include <GL/gl.h>

#include "access/ActiveBinKeepScope.h"
#include "access/CdMatrix.h"
#include "access/CdPathAct.h"
#include "access/CdScope.h"
#include "access/CdTarg.h"
#include "access/CdUid.h"
#include "access/CdXform.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "core/JkScope.h"
#include "disp/DispClip.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "disp/DispShader.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "display/CdDispAttrSet.h"
#include "display/CdDispDegrade.h"
#include "display/CdDrawPassInt.h"
#include "display/CdDrawPasses.h"
#include "display/CdObjDisp.h"
#include "display/DisplayHooks.h"
#include "gl/YeGL.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"

namespace Halvern::Tarvo::Db::DrawPass {
namespace {

constexpr int kLayers = 6;          // depth layers of the tool and base images
constexpr int kModeEcho = 3;        // dynamic section: the section tool's echo
constexpr int kModePlanes = 4;      // dynamic section: one cap per plane
constexpr int kLevelNoSection = 3;  // degradation level that drops the section and the echo
constexpr int kCheckCap = 3;        // minimum level of the cap's checks
constexpr int kStyleWire = 4;
constexpr int kTargetLevel = 4;    // the target's bin slot
constexpr int kDepthLequal = 515;  // GL_LEQUAL
constexpr int kShdrFace = 6;
constexpr int kShdrEchoBase = 3;
constexpr int kShdrEchoBool = 30;
constexpr uint32_t kMsgFaces = 114;
constexpr int kHostEchoTool = 89;  // the echo tool's display object record
constexpr int kBoolBackFaces = 3;  // Boolean kind that culls back faces
constexpr double kMatSame = 1e-12;

YeDispPubVars* Pv() { return YeDispPubVars::get(nullptr); }

void Uniform(const char* name, int v) {
  if (DspShdrActive) DspShdrActive->setUniform(name, v);
}

// The display message 114 to an object of the active bin.
int SendFaces(JsObjHandle* h) {
  if (!JgOm || !h) return 1;
  JsObjMsg m;
  JsObjMsgInit(&m, kMsgFaces);
  return OmDocObjMsg(JgOm, JgOm->activeBin, h, &m);
}

// Makes the document's root bin (slot 0) the active one.
void EnterRoot() {
  if (!JgOm || !JgOm->bins[0]) return;
  JgOm->activeBin = JgOm->bins[0];
  JgOm->activeSlot = 0;
  JgOmActiveVBOFile = -1;
}

void TargetMatrix() {
  if (JgTargObj) diMatSetAct(&JgTargObj->mat);
  ++JgCdModActMat;
}

// Up to six depth layers: each draws (nonzero stops), then the next layer
// is started after layers 0 to 4. The layers drawn.
template <class Draw, class Next>
int Layers(Draw draw, Next next, int* status) {
  int n = 0;
  *status = 0;
  for (; n < kLayers; ++n) {
    *status = draw(n);
    if (*status != 0) break;
    if (n < kLayers - 1) next(n);
  }
  return n;
}

// The tool's depth layers: message 114 to the tool object of the root bin.
int ToolLayers(JsObjHandle* tool) {
  ActiveBinKeepScope keep;
  EnterRoot();
  diRTEToolSaveStart();
  int st = 0;
  const int n = Layers(
      [&](int) {
        Uniform("yeuRead", 1);
        Uniform("yeuWrite", 1);
        return tool ? SendFaces(tool) : 0;
      },
      [](int layer) { diRTEToolSaveNext(layer); }, &st);
  diRTEToolSaveEnd(n);
  return st;
}

// The object's base depth layers, the colour buffer cleared between them.
int BaseLayers(const Req& r) {
  diRTEBaseSaveStart();
  glClear(GL_COLOR_BUFFER_BIT);
  int st = 0;
  const int n = Layers(
      [&](int) {
        Uniform("yeuRead", 1);
        Uniform("yeuWrite", 1);
        return r.object ? CdObjDisp(r.object, r.depth) : 0;
      },
      [](int layer) {
        diRTEBaseSaveNext(layer);
        glClear(GL_COLOR_BUFFER_BIT);
      },
      &st);
  diRTEBaseSaveEnd(n);
  return st;
}

JsObjHandle ToolOf(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (JgOm && JgOm->bins[0]) OmBinObjGet(JgOm->bins[0], &h);
  return h;
}

// The section tool's depth layers, then the base layers of the object with
// the target's bin active.
int SectToolLayers(const Req& r) {
  YeDispPubVars* v = Pv();
  const DiSectionState& s = v->dynSection;
  if (s.toolIdx < 0 || s.baseIdx < 0 || !JgOm) return 0;
  const int savedVbo = JgVBOPartDisp;
  const int32_t savedPartDisp = v->partDisp;
  JsObjBin* level4 = JgOm->bins[kTargetLevel];
  std::string name = level4 ? level4->name : "";
  ActiveBinKeepScope keep;
  JsObjHandle tool = ToolOf(s.toolIdx);
  int st = ToolLayers(&tool);
  if (st == 0 && level4) {
    JgOm->activeBin = level4;
    JgOm->activeSlot = kTargetLevel;
    JgOmActiveVBOFile = -1;
    int found = 0;
    // A part with an open shell cannot be capped: it is drawn without the
    // part vertex buffers.
    const auto scan = JgDbDispPartCalls.partShellCompScan;
    if (r.object && scan && scan(r.object->idx, 1, &found) == 0 && found) {
      JgVBOPartDisp = 0;
      v->partDisp = 1;
    }
    st = BaseLayers(r);
  }
  JgVBOPartDisp = savedVbo;
  v->partDisp = savedPartDisp;
  if (JgOm->bins[kTargetLevel] != level4 && !name.empty()) OmBinSetTarget(name.c_str(), kTargetLevel, 0);
  return st;
}

// The section tool's back faces drawn through the echo's face attribute.
int ToolBackFaces() {
  YeDispPubVars* v = Pv();
  diDrawSetupFaceBackAll();
  YeGLDepthFunc(kDepthLequal);
  diDrawSetupCullFront();
  YeGLBlend(1);
  YeGLBlendFuncTrans();
  diShaderOn(kShdrFace);
  Uniform("yeuRTEchoStencil", 2);
  JsPathEnv env{};
  CdPathEnvGet(&env);
  int st = 0;
  {
    ActiveBinKeepScope keep;
    EnterRoot();
    JsSurfAt at = JgCdEchoFaceAt[0];
    const uint8_t prop[8] = {0, 15, 65, static_cast<uint8_t>(100 - v->echoOpacity), 20, 90, 90, 30};
    std::memcpy(at.prop, prop, sizeof prop);
    std::memcpy(at.front, &v->echoColor, 3);
    std::memcpy(at.back, &v->echoColor, 3);
    std::memset(at.third, 255, sizeof at.third);
    CdDispAttrSet(&at);
    JsObjHandle tool = ToolOf(v->dynSection.toolIdx);
    st = SendFaces(&tool);
    CdDispAttrSet(nullptr);
  }
  CdPathEnvSet(&env);
  YeGLDepthFunc(kDepthLequal);
  Uniform("yeuRTEchoStencil", 0);
  return st;
}

int Draw(const Req& r) { return CdDrawPassObj(r.request, r.object, r.depth); }

int StencilPass(const Req& r) {
  diDrawSetupFaceAll();
  diShaderOn(kShdrFace);
  diSectSetup(1);
  diClipSetBuff(1);
  int st = Draw(r);
  if (st == 0) st = CdDispDegradeCheck(kCheckCap);
  if (st != 0) return st;
  diSectSetup(2);
  diClipSetBuff(2);
  st = Draw(r);
  if (st == 0) st = CdDispDegradeCheck(kCheckCap);
  return st;
}

// One section cap: the stencil of the cut, then the cap inside the
// section's box (in the target's frame when the target's path gives it).
int SectionCap(const Req& r) {
  YeDispPubVars* v = Pv();
  if (v->renderStyle == kStyleWire) return 0;
  struct Guard {
    YeDispPubVars* v;
    uint8_t comp;
    ~Guard() {
      v->compRender = comp;
      diShaderOff();
      diClipSetBuff(0);
    }
  } guard{v, v->compRender};
  v->compRender = 0;
  if (v->dynSection.mode == kModeEcho) {
    diClipSetBuff3(1);
    ToolBackFaces();
    diDrawSetupFacetsTransFront();
    YeGLDepthTest(0);
    diClipSetBuff3(3);
    diShaderOff();
    diProfSectCap();
    diSectStart();
    diClipPln(1);
    const int st = StencilPass(r);
    diDrawSetupFacetsTransFront();
    YeGLDepthTest(0);
    diClipSetBuff(5);
    diShaderOff();
    diProfSectCap();
    return st;
  }
  int st = StencilPass(r);
  if (st != 0) return st;
  {
    // The cap draw may replace the part's face handler; it comes back.
    const CdMethodScopeRestore partFaces(kCdClsPart, kMsgFaces);
    const JkValueSet<uint8_t> cap(&v->sectionCap, 1);
    st = Draw(r);
  }
  if (st == 0) st = CdDispDegradeCheck(kCheckCap);
  if (st != 0) return st;
  if (v->echoOpacity == 100 && v->dynSection.capIndex == 0 && r.request == kCdDrawReqAll) {
    diDrawSetupFacetsOpaque();
  } else {
    diDrawSetupFacetsTransFront();
  }
  diClipSetBuff(5);
  double box[6];
  DynSection::boundingBox(box);
  if (JgOm && JgOm->bins[kTargetLevel] && JgTargObj) {
    JsPathEnv env{};
    CdPathEnvGet(&env);
    {
      ActiveBinKeepScope keep;
      JgOm->activeBin = JgOm->bins[kTargetLevel];
      JgOm->activeSlot = kTargetLevel;
      JgOmActiveVBOFile = -1;
      if (CdPickPathUpdate(JgTargObj->pathCount, JgTargObj->path) == 0) {
        JsMat3 m{};
        if (diMatGetAct(&m) == 0) CdXformBox(&m, box);
      }
    }
    CdPathEnvSet(&env);
  }
  return diSectCap(0, box);
}

// The echo of the section tool, then a cap when tool, base and cap are set.
int SectionEcho(const Req& r) {
  YeDispPubVars* v = Pv();
  const DiSectionState& s = v->dynSection;
  const int st = ToolBackFaces();
  if (st == 0 && s.toolIdx >= 1 && s.baseIdx >= 1 && s.capIndex >= 1 && !v->skipFilter) SectionCap(r);
  if (JgGraphicCardType == 1 && SketchTarget()) diProfSectDisable();
  return 0;
}

}  // namespace

int SectToolStart(const Req& r) {
  if (!DynSection::isEnabled()) return 0;
  if (Pv()->dynSection.mode == kModeEcho) {
    diProfSectEnable();
    return SectToolLayers(r);
  }
  diSectSetup(3);
  return 0;
}

int DynSectionPass(const Req& r) {
  YeDispPubVars* v = Pv();
  if (!DynSection::isEnabled() || JgCdDispDegradeLevel >= kLevelNoSection) return 0;
  const int mode = v->dynSection.mode;
  if (mode == kModeEcho) return SectionEcho(r);
  if (r.request != kCdDrawReqAll || v->skipFilter) return 0;
  if (mode == kModePlanes) {
    const int saved = JgActClipPln;
    int st = 0;
    for (int i = 0; i < 3 && st == 0; ++i) {
      if (!DynSection::plane2IsOn(i)) continue;
      JgActClipPln = i;
      st = SectionCap(r);
    }
    JgActClipPln = -1;
    diClipPln(1);
    JgActClipPln = saved;
    return st;
  }
  if (SectionCap(r) == 0) diClipPln(1);
  return 0;
}

int RealTimeEcho(const Req& r) {
  YeDispPubVars* v = Pv();
  if (!v->rteEnabled || !(v->rteBaseViewDepth || v->rteBoolean > 0)) return 0;
  if (JgCdDispDegradeLevel >= kLevelNoSection) {
    v->rteBoolean = -1;
    return 0;
  }
  int st = 0;
  const bool viewDepth = v->rteBaseViewDepth && v->transPrevFrame;
  if (viewDepth) {
    diDrawSetupFaceAll();
    const uint8_t saved = v->viewDepthFlag;
    v->viewDepthFlag = 0;
    st = diOSRViewDepth(r.object ? r.object->idx : 0, v->rteFrame);
    v->viewDepthFlag = saved;
    if (st != 0) {
      v->rteBoolean = -1;
      return st;
    }
  }
  JsObjHandle tool{0, nullptr, 0};
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(kHostEchoTool))) ApBaseCast<int(JsObjHandle*)>(f)(&tool);
  JsObjHandle* toolObj = tool.idx >= 1 ? &tool : nullptr;
  {
    ActiveBinKeepScope keep;
    EnterRoot();
    TargetMatrix();
    st = ToolLayers(toolObj);
  }
  if (st == 0) {
    // The base layers again only when the object or the view changed.
    // An object without a uid counts as the zero uid.
    JsUid uid{};
    if (!r.object || CdObjUid(r.object, &uid) != 0) uid = JsUid{};
    bool same = false;
    if (uid.id0 == v->rteUid[0] && uid.id1 == v->rteUid[1] && uid.seq == v->rteUid[2]) {
      double mat[16] = {};
      diShdrMat_ProjModelView(mat);
      same = true;
      for (int k = 0; k < 16; ++k) same = same && std::fabs(mat[k] - v->rteMat[k]) <= kMatSame;
      if (!same) std::memcpy(v->rteMat, mat, sizeof mat);
    } else {
      v->rteUid[0] = uid.id0;
      v->rteUid[1] = uid.id1;
      v->rteUid[2] = uid.seq;
    }
    if (!same) {
      st = BaseLayers(r);
      if (st == 0) {
        diRTEBaseSaveStart();
        diShaderOn(kShdrEchoBase);
        if (DspShdrActive) DspShdrActive->setTexture2D("yeuMap", v->rteDepthMap, 0);
        Uniform("yeuRead", 1);
        Uniform("yeuWrite", 2);
        const int n = Layers([&](int) { return r.object ? CdObjDisp(r.object, r.depth) : 0; },
                             [](int layer) {
                               diRTEBaseSaveNext(layer);
                               Uniform("yeuRead", 2);
                             },
                             &st);
        diRTEBaseSaveEnd(n);
      }
    }
  }
  if (st == 0) {
    diDrawSetupFaceBackAll();
    YeGLDepthFunc(kDepthLequal);
    if (v->rteBoolean == kBoolBackFaces) {
      diDrawSetupCullBack();
    } else {
      diDrawSetupCullFront();
    }
    v->composeFlag = 1;
    diShaderOn(kShdrFace);
    Uniform("yeuRTEchoStencil", 2);
    {
      ActiveBinKeepScope keep;
      EnterRoot();
      TargetMatrix();
      if (viewDepth) {
        diDrawSetupFaceFrontAll();
        diShaderOn(kShdrEchoBool);
        Uniform("yeuBoolean", v->rteBoolean);
        st = toolObj ? SendFaces(toolObj) : 0;
        if (st == 0) diShaderOn(kShdrFace);
      } else {
        st = toolObj ? SendFaces(toolObj) : 0;
      }
    }
    v->composeFlag = 0;
    YeGLDepthFunc(kDepthLequal);
    Uniform("yeuRTEchoStencil", 0);
  }
  if (st != 0) v->rteBoolean = -1;
  return st;
}

}  // namespace Halvern::Tarvo::Db::DrawPass
