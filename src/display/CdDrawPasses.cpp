// The render pass pipeline: the pass selection by render style and target,
// the passes' drawing state, the nesting guard and the closing step.
#include "display/CdDrawPasses.h"

#include <cstring>

#include "access/CdAsmCtx.h"
#include "access/CdObjClass.h"
#include "access/CdScope.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "disp/DispClip.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "disp/DispShader.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispAttrSet.h"
#include "display/CdDispDegrade.h"
#include "display/CdDispRndr.h"
#include "display/CdDispTrav.h"
#include "display/CdDraw.h"
#include "display/CdShdEchoFade.h"
#include "display/CdDrawPassInt.h"
#include "display/CdObjDisp.h"
#include "display/CdUndercut.h"
#include "gl/YeGL.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "pick/CdPickState.h"
#include "settings/DbPartDispSettings.h"

// Turns one draw request into an ordered series of passes and runs them until one returns
// non-zero. CdDrawPasses guards against nesting, resets the per-run flags of the shared display
// variables and hands over to Select, which picks a pass list by target, object class and render
// style. Each pass tests the degradation level and its own flags, puts its drawing state and
// message phase in force, then draws through CdDrawPassObj, so the set-up has to come before the
// draw. The passes share the YeDispPubVars record and some globals; what a pass overrides for
// itself is mostly held by scope objects that put it back.
int JgCdOutOfScopeDisp = 0;
int JgVBOPartDisp = 1;

namespace Halvern::Tarvo::Db::DrawPass {
namespace {

constexpr int kHostPostStyle = 6;  // after a style's passes (request)
constexpr int kHostPreDraw = 7;    // before each pass's drawing (request)
constexpr int kHostPostDraw = 8;   // after it (request)
constexpr int kHostCmdName = 80;   // the host's current command name (16 characters)
constexpr int kHostRefresh = 230;
constexpr int kHostRefreshOutOfScope = 2;

constexpr int kStyleShaded = 1;
constexpr int kStyleFacetEdges = 2;
constexpr int kStyleWire = 4;
constexpr int kStyleHidden = 5;
constexpr int kStyleAnalysis = 6;

constexpr int kStageOutside = 0;
constexpr int kStageInside = 1;
constexpr int kStageSilhouette = 2;

constexpr int kPhaseFaces = 1;
constexpr int kPhaseEdges = 2;

constexpr int kShdrFace = 6;
constexpr int kShdrAnalysis = 10;
constexpr int kShdrSilhouette = 12;
constexpr int kShdrFacetEdges = 13;

constexpr int kCtxTransShell = 4;
constexpr int kRenderTransShell = 9;
constexpr int kAnalysisUndercut = 10;
constexpr int kDepthAlways = 519;      // GL_ALWAYS
constexpr int kClsFadeA = kCdClsBrep;  // the classes whose message 116 fades
constexpr int kClsFadeB = 42;
constexpr uint32_t kMsgFade = 116;
constexpr uint32_t kMsgFaces = 114;

// Levels of the degradation at which passes drop.
constexpr int kLevelAntiAliasOff = 1;
// The levels add up, apart from the shaded-edge one, which Wire tests for equality. At level 3,
// for example, anti-aliasing is off and the see-through passes return at once, while wires with
// their edge setting and faces still draw; at 5 the face passes drop too.
constexpr int kLevelNoSeeThru = 2;
constexpr int kLevelNoShadedEdges = 4;
constexpr int kLevelNoFaces = 5;

int gNesting = 0;         // pipelines running: a nested request only draws
char gSheetCmd[16] = {};  // the host's command name at the last sheet redraw

YeDispPubVars* Pv() { return YeDispPubVars::get(nullptr); }
int Level() { return JgCdDispDegradeLevel; }

// A host function that is not registered counts as the answer 0, so the hooks are optional. The
// callers here drop the answer, so a hook cannot stop the pipeline through it.
int Host(int n, int request) {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(n))) return ApBaseCast<int(int)>(f)(request);
  return 0;
}

bool FadeShell() { return CdShdEchoFadeShellCheck(-1) != 0; }

// Each flag counts only together with its own switch in JgVisualEnv. CdDrawPasses clears seeThru2
// at the start of a run, so the second pair holds only if something drawn since then has set the
// flag.
bool SeeThru(const YeDispPubVars* v) {
  return (v->seeThru && JgVisualEnv.seeThrough) || (v->seeThru2 && JgVisualEnv.seeThrough2);
}

// The object is given with its record and is of one of the classes.
int ObjClass(const JsObjHandle* h) {
  // 0 stands for no class: no handle, a handle without its record, or no active bin. The lookup
  // gets a copy so that the caller's handle stays as it was.
  if (!h || !h->obj || !JgOm || !JgOm->activeBin) return 0;
  JsObjHandle copy = *h;
  return OmBinObjClass(JgOm->activeBin, &copy);
}

// With the level at 1 or above anti-aliasing is off for the pass.
class AntiAliasOff {
 public:
  // The old level is saved even when nothing changes, so the destructor can restore it
  // unconditionally. Scopes may nest: inside FacetGroup at level 1 or above, the scope in Facets
  // saves 0 and puts 0 back, and only the outer one brings the real level back.
  AntiAliasOff() : saved_(JgAntiAliasLevel) {
    if (Level() >= kLevelAntiAliasOff) JgAntiAliasLevel = 0;
  }
  ~AntiAliasOff() { JgAntiAliasLevel = saved_; }
  AntiAliasOff(const AntiAliasOff&) = delete;
  AntiAliasOff& operator=(const AntiAliasOff&) = delete;

 private:
  int saved_;
};

int Obj(const Req& r) { return CdDrawPassObj(r.request, r.object, r.depth); }

// A face pass drawn and then checked against the frame time.
int Checked(const Req& r, int minimum) {
  // The drawing's own status goes first; the frame-time check runs only after a pass that went on.
  const int st = Obj(r);
  if (st != 0) return st;
  return CdDispDegradeCheck(minimum);
}

int FacesOpaque(const Req& r) {
  if (Level() >= kLevelNoFaces) return 0;
  diDrawSetupFaceOpaque();
  PhaseFaces();
  diShaderOn(kShdrFace);
  return Checked(r, kLevelNoFaces);
}

int FacesTrans(const Req& r, bool back) {
  const YeDispPubVars* v = Pv();
  if (Level() >= kLevelNoFaces) return 0;
  // With echoOnly set the pass always draws. Otherwise it needs something transparent
  // (transparency or sketchShade) and a display that is not single-pass: transparency 1 with
  // singlePass 1 draws nothing.
  if (!v->echoOnly && !((v->transparency || v->sketchShade) && !v->singlePass)) return 0;
  if (back) {
    diDrawSetupFaceTransBack();
  } else {
    diDrawSetupFaceTransFront();
  }
  PhaseFaces();
  diShaderOn(kShdrFace);
  return Checked(r, kLevelNoFaces);
}

// A facet pass in its set-up, without a shader, anti-aliasing off from
// level 1.
int Facets(const Req& r, int (*setup)()) {
  AntiAliasOff aa;
  setup();
  PhaseFaces();
  diShaderOff();
  return Checked(r, kLevelNoFaces);
}

int FacetsOpaque(const Req& r) { return Level() >= kLevelNoFaces ? 0 : Facets(r, diDrawSetupFacetsOpaque); }

int FacetsTransBack(const Req& r) {
  if (Level() >= kLevelNoFaces || !Pv()->facetTrans) return 0;
  return Facets(r, diDrawSetupFacetsTransBack);
}

// Draws with the facet transparency or when forced; otherwise only checks.
int FacetsTransFront(const Req& r) {
  const YeDispPubVars* v = Pv();
  // The forced flag overrides the level as well: at level 5 with facetFrontForced set the facets
  // are still drawn. The skipped case still returns the check's status, so this pass can stop the
  // pipeline without drawing.
  if (!((Level() < kLevelNoFaces && v->facetTrans) || v->facetFrontForced)) return CdDispDegradeCheck(kLevelNoFaces);
  return Facets(r, diDrawSetupFacetsTransFront);
}

int FacetsSeeThru(const Req& r) {
  if (Level() >= kLevelNoSeeThru) return 0;
  if (!SeeThru(Pv()) && !FadeShell()) return 0;
  AntiAliasOff aa;
  int st = 0;
  {
    // The inner block ends the fade scope before the frame-time check, so the classes have their
    // own handlers for message 116 back by then.
    const FadeScope fade;
    diDrawSetupFacetsThruFace();
    PhaseFaces();
    diShaderOff();
    st = Obj(r);
  }
  if (st != 0) return st;
  return CdDispDegradeCheck(kLevelNoSeeThru);
}

int WireSeeThru(const Req& r) {
  const YeDispPubVars* v = Pv();
  if (Level() >= kLevelNoSeeThru || v->renderStyle == kStyleWire) return 0;
  // See-through wires also run without the see-through switches when the skip filter and the
  // filtered echo are both on. Unlike the facet version, a fade shell alone does not start this
  // pass.
  if (!SeeThru(v) && !(v->skipFilter && v->filtEcho)) return 0;
  diDrawSetupWireThruFace();
  PhaseEdges();
  diShaderOff();
  int st = 0;
  {
    const FadeScope fade;
    st = Obj(r);
  }
  if (st != 0) return st;
  return CdDispDegradeCheck(kLevelNoSeeThru);
}

int Wire(const Req& r) {
  const YeDispPubVars* v = Pv();
  if (JgAntiAliasLevel == 1 && v->singlePass) return 0;
  AntiAliasOff aa;
  // Saved before the level test because edges go off for this pass only. The test is for level 4
  // exactly; at level 5, where the faces are dropped, the user's edge setting stays in force.
  CdValueScopeRestore<int> edges(&JgShadeEdgeDisp, JgShadeEdgeDisp);
  if (Level() == kLevelNoShadedEdges) JgShadeEdgeDisp = 0;
  diDrawSetupWire();
  // Reads JgShadeEdgeDisp after the line that may have cleared it, so at level 4 a single edge
  // gets the light set-up even if edges are switched on. It follows diDrawSetupWire so that its
  // state is the last one set.
  if (ObjClass(r.object) == kCdClsEdge && CdDispRndrIs(1) == 0 && JgShadeEdgeDisp == 0 && diDispIsHilite() == 0) {
    diDrawSetupEdgeLight();
  }
  // GL_ALWAYS lets every fragment pass the depth test, so the model's depths do not hide the
  // sketch's wires. It has to come after the wire set-up; the hidden style keeps the depth test it
  // was given.
  if (SketchTarget() && JgCdOutOfScopeDisp && v->renderStyle != kStyleHidden) YeGLDepthFunc(kDepthAlways);
  PhaseEdges();
  diShaderOff();
  return Checked(r, kLevelNoShadedEdges);
}

bool HiddenRuns() {
  const YeDispPubVars* v = Pv();
  // A face switch of -1 wins over everything, sheets included. Any other value lets a sheet run
  // the hidden passes, even 0, which stops them for other targets.
  if (v->faceSwitch == -1) return false;
  if (CdTargIsSheet()) return true;
  return v->faceSwitch != 0 && v->renderStyle != kStyleWire && !v->singlePass;
}

int HiddenWire(const Req& r) {
  if (!HiddenRuns()) return 0;
  YeDispPubVars* v = Pv();
  // The hidden style is in force only while this pass draws. Later passes test renderStyle again,
  // so it has to be back before they run.
  CdValueScopeRestore<int32_t> style(&v->renderStyle, v->renderStyle);
  v->renderStyle = kStyleHidden;
  diDrawSetupWireHidden();
  PhaseEdges();
  diShaderOff();
  return Obj(r);
}

// The silhouette set-up: style 5 and the silhouette stage for the pass.
int SilhouetteDraw(const Req& r, bool hidden, bool drawObject) {
  YeDispPubVars* v = Pv();
  CdValueScopeRestore<int32_t> style(&v->renderStyle, v->renderStyle);
  CdValueScopeRestore<int32_t> stage(&v->passStage, v->passStage);
  diShaderOff();
  v->renderStyle = kStyleHidden;
  v->passStage = kStageSilhouette;
  if (hidden) {
    diDrawSetupFaceSilhouettesHidden();
  } else {
    diDrawSetupFaceSilhouettes();
  }
  PhaseFaces();
  if (JgGeomShdrEnable) diShdrOn(kShdrSilhouette);
  if (drawObject) return Obj(r);
  // The object is not drawn here. The host's two hooks run with the echo request (1) instead of
  // the caller's, so any drawing is left to the host.
  Host(kHostPreDraw, 1);
  Host(kHostPostDraw, 1);
  return 0;
}

int HiddenSilhouettes(const Req& r) { return HiddenRuns() ? SilhouetteDraw(r, true, true) : 0; }

int Silhouettes(const Req& r) {
  const YeDispPubVars* v = Pv();
  // In component render only the silhouette flag decides. CdDrawPasses clears that flag at the
  // start of a run, so it must have been set during the same run, before this pass is reached.
  const bool runs = v->compRender ? v->silhouette != 0 : (v->renderStyle == kStyleHidden || CdTargIsSheet());
  return runs ? SilhouetteDraw(r, false, true) : 0;
}

int HiliteSilhouettes(const Req& r) { return JgHilightMode == 2 ? SilhouetteDraw(r, false, false) : 0; }

int HiddenFill(const Req& r) {
  YeDispPubVars* v = Pv();
  if (!v->compRender && v->renderStyle != kStyleHidden && !CdTargIsSheet()) return 0;
  CdValueScopeRestore<int32_t> style(&v->renderStyle, v->renderStyle);
  v->renderStyle = kStyleHidden;
  diShaderOn(kShdrFace);
  diDrawSetupHiddenSetup();
  PhaseFaces();
  return Obj(r);
}

int Analysis(const Req& r) {
  diBackFacesSet(1);
  diDrawSetupFaceAll();
  PhaseFaces();
  if (Pv()->analysisShader) {
    diShaderOn(kShdrAnalysis);
  } else if (CdDispAnalzIs(kAnalysisUndercut)) {
    CdDrawUndercutInit(r.request, r.object, r.depth);
  } else {
    diShdrAnalysisOn();
  }
  // The status is kept rather than returned at once so that back faces are switched off again
  // after a stopped drawing too.
  const int st = Obj(r);
  diBackFacesSet(0);
  return st;
}

// The transparent shell of a shaded sketch: the back and then the front of
// its faces in draw context 4, drawn in render mode 9.
int TransShell(const Req& r) {
  YeDispPubVars* v = Pv();
  if (v->singlePass) return 0;
  // All three values are saved before anything is changed, which covers the early return between
  // the two halves. Pop is declared after them, so the face override is removed first and only
  // then do the values come back.
  CdValueScopeRestore<int> comp(&JgCdCompRender, JgCdCompRender);
  CdValueScopeRestore<uint8_t> compFlag(&v->compRender, v->compRender);
  CdValueScopeRestore<int32_t> ctx(&v->drawContext, v->drawContext);
  // The configured transparent-shell attribute as the face override, else
  // render mode 9 by component render.
  struct Pop {
    bool pushed = false;
    ~Pop() {
      if (pushed) CdDispAttrSet(nullptr);
    }
  } pop;
  if (v->sketchShade) {
    if (JgCdTransShellSurfAtSet) {
      CdDispAttrSet(&JgCdTransShellSurfAt);
      pop.pushed = true;
    } else {
      v->compRender = 1;
      JgCdCompRender = kRenderTransShell;
    }
  }
  diDrawSetupFaceTransBack();
  PhaseFaces();
  v->drawContext = kCtxTransShell;
  diShaderOn(kShdrFace);
  int st = Obj(r);
  if (st != 0) return st;
  diDrawSetupFaceTransFront();
  // Set again after the front set-up so that the front half draws in context 4 whatever that
  // set-up leaves there.
  v->drawContext = kCtxTransShell;
  st = Obj(r);
  return st;
}

// With the level at 1 or above anti-aliasing is off for the group.
int FacetGroup(const Req& r) {
  AntiAliasOff aa;
  if (Level() < kLevelNoFaces) {
    const int st = Facets(r, diDrawSetupFacetsOpaque);
    if (st != 0) return st;
  }
  // The list order is the drawing order: the blended back facets follow the opaque ones, and the
  // hidden wires and silhouettes come last. The anti-aliasing scope above spans the whole list,
  // wires included.
  for (int (*pass)(const Req&) : {FacetsTransBack, FacetsSeeThru, Wire, WireSeeThru, HiddenWire, HiddenSilhouettes}) {
    const int st = pass(r);
    if (st != 0) return st;
  }
  return 0;
}

int PostStyle(const Req& r) {
  Host(kHostPostStyle, r.request);
  return 0;
}

int FacesTransBack(const Req& r) { return FacesTrans(r, true); }
int FacesTransFront(const Req& r) { return FacesTrans(r, false); }

using Pass = int (*)(const Req&);

// Passes run strictly in list order, and each reads the level and the display flags when its turn
// comes, so what an earlier pass changes can still drop a later one.
int Run(const Req& r, std::initializer_list<Pass> passes) {
  for (Pass p : passes) {
    const int st = p(r);
    if (st != 0) return st;
  }
  return 0;
}

int WireStyle(const Req& r) {
  // Host hook 6 comes before the facets and wires here, while the hidden, analysis, sheet and
  // shaded styles call it last.
  return Run(r, {SectToolStart, DynSectionPass, PostStyle, FacetsOpaque, FacetsTransBack, Wire, FacetsTransFront});
}

int HiddenStyle(const Req& r) {
  return Run(r, {SectToolStart, DynSectionPass, HiddenFill, FacetGroup, Silhouettes, FacetsTransFront, PostStyle});
}

int AnalysisStyle(const Req& r) {
  return Run(r, {SectToolStart, Analysis, DynSectionPass, FacetGroup, FacetsTransFront, PostStyle});
}

int SheetStyle(const Req& r) {
  // Opaque faces go first so that the transparent ones blend over them. Back faces come before
  // front faces with the facets, wires and silhouettes in between, so the front faces blend over
  // all of those.
  return Run(r, {SectToolStart, DynSectionPass, HiddenFill, FacesOpaque, FacesTransBack, FacetGroup, Silhouettes,
                 FacesTransFront, FacetsTransFront, PostStyle});
}

int ShadedStyle(const Req& r) {
  YeDispPubVars* v = Pv();
  // RealTimeEcho sets rteBoolean to -1 when it fails or is dropped by the level. That value holds
  // for the rest of this style's passes, and the caller's value returns at the end.
  CdValueScopeRestore<int32_t> boolean(&v->rteBoolean, v->rteBoolean);
  int st = 0;
  // The section start and the real-time echo exclude each other: with the dynamic section on, no
  // echo is run. Either one can stop the style before any face is drawn.
  if (DynSection::isEnabled()) {
    st = SectToolStart(r);
  } else {
    st = RealTimeEcho(Req{kCdDrawReqObj, r.object, r.depth});
  }
  if (st != 0) return st;
  st = FacesOpaque(r);
  if (st != 0) return st;
  return Run(
      r, {FacesTransBack, HiliteSilhouettes, DynSectionPass, FacetGroup, FacesTransFront, FacetsTransFront, PostStyle});
}

int FacetEdgesStyle(const Req& r) {
  Host(kHostPostStyle, r.request);
  diDrawSetupFaceFacetEdges();
  PhaseFaces();
  diShaderOn(kShdrFacetEdges);
  const int st = Obj(r);
  if (st != 0) return st;
  return Run(r, {FacetsOpaque, Wire});
}

// A curve or an edge: the wire passes; in a sketch drawn out of its scope
// while a sketch entity is highlighted, only the host's refresh.
int CurveOrEdge(const Req& r) {
  if (SketchTarget() && JgCdOutOfScopeDisp) {
    const int flag = JgCdActHighLightFlag;
    if (flag == 2 || flag == 3 || flag == 20) {
      Host(kHostRefresh, kHostRefreshOutOfScope);
      return 0;
    }
  }
  return Run(r, {Wire, HiddenWire});
}

int OutOfScopeSketch(const Req& r) {
  YeDispPubVars* v = Pv();
  // The flag makes TransShell use the configured shell attribute or render mode 9, and it is
  // cleared before the remaining passes. If one of the first three passes stops, it stays 1 on
  // return and the closing step of CdDrawPasses clears it.
  v->sketchShade = 1;
  int st = Run(r, {SectToolStart, TransShell, DynSectionPass});
  if (st != 0) return st;
  v->sketchShade = 0;
  Host(kHostPostStyle, r.request);
  return Run(r, {FacetsOpaque, FacetsTransBack, FacetsSeeThru, Wire, HiddenWire, HiddenSilhouettes, FacetsTransFront});
}

// Sheets and component render: the sheet style, with the dynamic section
// off for a sheet and the section started when the sheet command begins.
int SheetOrComponents(const Req& r) {
  YeDispPubVars* v = Pv();
  const int section = DynSection::isEnabled();
  const bool sheet = CdTargIsSheet() != 0;
  if (sheet) {
    // With the section off, SectToolStart and DynSectionPass, which the sheet style also lists,
    // return 0 at once. The state read above is put back after the style.
    DynSection::setEnabled(0);
    v->sheetRedraw = 1;
    if (ApBaseFunc f = ApBaseGetFunction(ApBase(kHostCmdName))) {
      char name[17] = {};
      ApBaseCast<int(char*)>(f)(name);
      name[16] = 0;
      // Comparing 16 characters takes in the terminator, so only the exact name matches. A change
      // from another command to CdShtCmd starts the section once; the next sheet redraw under the
      // same command finds the name already stored and does not.
      if (std::strncmp(name, "CdShtCmd", 16) == 0 && std::strncmp(gSheetCmd, "CdShtCmd", 16) != 0) diSectStart();
      std::memcpy(gSheetCmd, name, sizeof gSheetCmd);
    }
  }
  const int st = SheetStyle(r);
  if (sheet) DynSection::setEnabled(section);
  return st;
}

int Select(const Req& r) {
  YeDispPubVars* v = Pv();
  // In this mode only a draw-all request draws, and it is passed on as a plain object request, so
  // the host's hooks receive 0 instead of 2. Other requests end here with 0.
  if (v->analysisOnly) return r.request == kCdDrawReqAll ? Analysis(Req{kCdDrawReqObj, r.object, r.depth}) : 0;
  const int cls = ObjClass(r.object);
  // The order of these tests matters: a single curve or edge gets only wire passes in any render
  // style and on any target, so this has to come before the style and sheet choices.
  if (cls != 0 && (CdObjIsCrv(cls) || cls == kCdClsEdge)) return CurveOrEdge(r);
  if (SketchTarget() && JgCdOutOfScopeDisp && v->renderStyle == kStyleShaded) return OutOfScopeSketch(r);
  // Draw kind 5 follows the render style even on a sheet or in component render. Alignment
  // colouring is tested after facet edges, wire and hidden, so it replaces only the styles that
  // would otherwise end up shaded.
  if ((!v->compRender && !CdTargIsSheet()) || v->drawKind == 5) {
    if (v->renderStyle == kStyleFacetEdges) return FacetEdgesStyle(r);
    if (v->renderStyle == kStyleWire) return WireStyle(r);
    if (v->renderStyle == kStyleHidden) return HiddenStyle(r);
    if (v->renderStyle == kStyleAnalysis || JgAsAlnColorCode) return AnalysisStyle(r);
    return ShadedStyle(r);
  }
  return SheetOrComponents(r);
}

}  // namespace

void PhaseFaces() { Pv()->msgPhase = kPhaseFaces; }
void PhaseEdges() { Pv()->msgPhase = kPhaseEdges; }

bool SketchTarget() { return CdTargIsProf() != 0 || CdTargIsProf3() != 0; }

FadeScope::FadeScope() {
  if (!FadeShell()) return;
  const int classes[2] = {kClsFadeA, kClsFadeB};
  for (int k = 0; k < 2; ++k) {
    JfOmMethodFn fn = nullptr;
    // A class without a handler for message 114 is skipped and keeps its own for 116. The restore
    // object is made before Set, so it holds the handler that was there before.
    if (OmMethodGet(classes[k], kMsgFaces, &fn) != 0) continue;
    kept_[k].emplace(classes[k], kMsgFade);
    kept_[k]->Set(fn);
  }
}

}  // namespace Halvern::Tarvo::Db::DrawPass

using namespace Halvern::Tarvo::Db::DrawPass;

namespace Halvern::Tarvo::Db::DrawPass {
namespace {
// The object's class answers the message.
bool Answers(JsObjHandle* object, uint32_t method) {
  // Answers yes when it cannot tell, so that the message is still sent and the delivery deals with
  // the object.
  if (!JgOm || !JgOm->activeBin) return true;
  JsObjHandle copy = *object;
  const int cls = OmBinObjClass(JgOm->activeBin, &copy);
  if (cls <= 0) return true;  // the delivery reports the object
  JfOmMethodFn fn = nullptr;
  return OmMethodGet(cls, static_cast<int>(method), &fn) == 0 && fn != nullptr;
}

// The pass's display message to the object. A class that has no handler for
// the pass's message draws nothing in it, except in the edge pass, where an
// object that draws only in the plain display pass (message 6) gets that.
int PassDisp(JsObjHandle* object, int depth) {
  JsObjMsg probe;
  CdDispObjInitMsg(&probe, nullptr);
  // The probe is built only to learn which number the current phase and context give. In a wire
  // pass (phase 2) that is normally 117: a class that handles only 6 falls through to the plain
  // message below, while in a face pass (114) the same class returns 0, so it is not drawn once
  // per pass.
  if (probe.method == kCdDispMethod || Answers(object, probe.method)) return CdObjDisp(object, depth);
  if (probe.method != kCdDispMsgEdges || !Answers(object, kCdDispMethod)) return 0;
  YeDispPubVars* v = Pv();
  CdValueScopeRestore<int32_t> phase(&v->msgPhase, v->msgPhase);
  CdValueScopeRestore<int32_t> ctx(&v->drawContext, v->drawContext);
  CdValueScopeRestore<int32_t> filt(&v->filtEcho, v->filtEcho);
  // All three have to be cleared, since the message number follows the filtered echo first, then
  // the context, then the phase; one left set could give something other than 6.
  v->msgPhase = 0;
  v->drawContext = 0;
  v->filtEcho = 0;
  return CdObjDisp(object, depth);
}
}  // namespace
}  // namespace Halvern::Tarvo::Db::DrawPass

int CdDrawPassObj(int request, JsObjHandle* object, int depth) {
  Host(kHostPreDraw, request);
  if ((request == kCdDrawReqObj || request == kCdDrawReqAll) && object) {
    const int st = PassDisp(object, depth);
    if (st != 0) return st;
  }
  Host(kHostPostDraw, request);
  return 0;
}

int CdDrawPasses(int request, JsObjHandle* object, int depth) {
  try {
    if (JgDispUpdOff) return 0;
    // A handler that asks for drawing during a pass arrives here. It returns before the closing
    // step is set up, so the outer run's stage, phase and context stay intact.
    if (gNesting != 0) return CdDrawPassObj(request, object, depth);
    YeDispPubVars* v = Pv();
    // The closing step runs on every way out.
    struct Close {
      YeDispPubVars* v;
      ~Close() {
        --gNesting;
        diDrawSetupWire();
        v->passStage = kStageOutside;
        v->msgPhase = 0;
        v->drawPhase = 0;
        v->drawContext = 0;
        v->sketchShade = 0;
        // RealTimeEcho reads transPrevFrame before the shaded faces are drawn, when the current
        // frame's transSeen is not yet known, so it works from the frame before.
        v->transPrevFrame = v->transSeen;
      }
    };
    gNesting = 1;
    // Made right after the count is raised, so the two stay balanced. When something throws, this
    // runs before the catch block, and the next request is not taken for a nested one.
    Close close{v};
    diClipPln(DynSection::isEnabled());
    v->passStage = kStageInside;
    v->seeThru2 = 0;
    v->silhouette = 0;
    v->transSeen = 0;
    // Stale shaders are deleted before any pass can switch one on.
    if (v->shadersStale) {
      diShdrDelAllShaders();
      v->shadersStale = 0;
    }
    return Select(Req{request, object, depth});
  } catch (...) {
    return DbErrCaught("CdDrawPasses");
  }
}

int CdDrawObj(JsObjHandle* object) { return CdDrawPasses(kCdDrawReqObj, object, 0); }
int CdDrawObjDepth(JsObjHandle* object, int depth) { return CdDrawPasses(kCdDrawReqObj, object, depth); }
int CdDrawEcho(JsObjHandle* object) { return CdDrawPasses(kCdDrawReqEcho, object, 0); }
int CdDrawPick() { return CdDrawPasses(kCdDrawReqPick, nullptr, 0); }

int CdDrawObjAll(JsObjHandle* object) {
  try {
    JK::AssyCtx::JkAssemCtxFork fork;
    struct Degrade {
      Degrade() { CdDispDegradeStart(); }
      ~Degrade() { CdDispDegradeCheck(0); }
    } degrade;
    // The draw-all request matters beyond the object itself: outside the section tool's echo mode,
    // DynSectionPass makes caps for this request only. On return the degradation check runs first
    // and its status is dropped, then the context fork ends.
    return CdDrawPasses(kCdDrawReqAll, object, 0);
  } catch (...) {
    return DbErrCaught("CdDrawObjAll");
  }
}
