// The drawing of one viewport: the global display state saved and put back
// on every way out, the display mode brought into force, the clipping, the
// background, the render passes over the viewport's display object and the
// overlays.
#include <string>

#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "access/CdTargTrav.h"
#include "base/ApBase.h"
#include "common/DbDisplaySwitch.h"
#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "disp/DispClip.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "display/CdDispAxes.h"
#include "display/CdDispClip.h"
#include "display/CdDispMode.h"
#include "display/CdDispRndr.h"
#include "display/CdDispTrav.h"
#include "display/CdDraw.h"
#include "display/CdDrawPasses.h"
#include "display/CdObjDisp.h"
#include "display/CdVport.h"
#include "display/CdLite.h"
#include "display/CdVportCalls.h"
#include "display/CdVuDispObj.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "settings/YeDbVars.h"

int JgCdOutOfTargetScope = 0;
int JgCdRedrawTargDim = -1;

namespace {

constexpr int kDimFlat = 2;       // CdTargDim of a 2D target
constexpr int kDrawKindWire = 5;  // the display's draw kind that forces wireframe
constexpr int kModeWire = 1;
constexpr int kModeShaded = 2;
constexpr int kModeHidden = 3;
constexpr int kHostRedrawDone = 102;
constexpr int kHostSketchOverlay1 = 185;
constexpr int kHostSketchOverlay2 = 201;
constexpr int kDrawOpDraw = 1;

void Host(int n) {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(n))) ApBaseCast<int()>(f)();
}

YeDbPubVars& Pub() { return YeDbPubVars::get(nullptr); }

// The document's mode put in force by the mode table, with the depth
// buffer on; a mode outside the table is logged and changes nothing.
void ModeInForce(int mode) { CdDispModeSet(mode, 0, 1); }

void Background(YeDispPubVars* v) {
  if (!CdTargIsSheet()) {
    if (!v->echoOnly && v->fn.background) {
      v->fn.background(0, 1, JgColorEnv.bgKind, &JgColorEnv.modelBack[0], &JgColorEnv.modelBack[1]);
    }
    if (!v->colorPick) {
      diDrawSetupFacetsOpaque();
      if (CdDispRndrIs(kModeShaded) && CdTargIsPart() && JgCdDisplay) diDShadowDraw();
    }
    return;
  }
  if (v->echoOnly) return;
  if (v->fn.background) v->fn.background(0, 1, 0, &JgColorEnv.sheetBack, &JgColorEnv.modelBack[1]);
  if (JgPrintNoBackground) return;
  diDrawSetupFacetsOpaque();
  if (JgCdVportCalls.drawingViewsDisp && JgTargObj) JgCdVportCalls.drawingViewsDisp(&JgTargObj->handle, 0);
}

// The triad twice (facets, then wires) and the view-scale label.
void Overlays(YeDispPubVars* v, int vport) {
  if (v->colorPick || v->overlayOff[0] || v->overlayOff[1]) return;
  DiViewport* cur = v->curVport >= 0 && v->curVport < 12 ? &v->vports[v->curVport] : nullptr;
  const uint8_t overlay = cur ? cur->overlay : 0;
  if (cur) cur->overlay = 0;
  const bool sketch = CdTargIsProf() != 0;
  const bool plain = !sketch && !CdTargIsProf3() && !CdTargIsSheet() && !v->sectionVportActive;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 0) {
      diDrawSetupFacetsOpaque();
    } else {
      diDrawSetupWire();
    }
    if (sketch) {
      const float scale = v->triadScale;
      if (pass == 0) v->triadScale = 1.0f;
      CdDispTriadDraw(0);
      v->triadScale = scale;
      if (CdDispRndrIsAct()) {
        Host(kHostSketchOverlay1);
        Host(kHostSketchOverlay2);
      }
    } else if (plain) {
      CdDispTriadDraw(1);
    }
  }
  CdDispScaleLabelDraw(vport);
  if (cur) cur->overlay = overlay;
}

// What the redraw changes and puts back on every way out.
class Saved {
 public:
  explicit Saved(YeDispPubVars* v)
      : v_(v),
        dim_(CdTargDim()),
        mode_(Pub().dispMode),
        inRedraw_(JgInRedraw),
        active_(JgDisplayIsActive),
        rotate_(Jg3DRotationCenterDisp),
        outOfScope_(JgCdOutOfTargetScope),
        section_(DynSection::isEnabled()),
        antiAlias_(JgAntiAliasLevel),
        level_(JgOm->activeSlot) {
    if (JgOm->bins[1]) bin1_ = JgOm->bins[1]->name;
    JkEscStart(-1);
    JgDispEscape = 0;
    JgDisplayIsActive = 1;
    JgInRedraw = 1;
  }
  ~Saved() {
    JgDispEscape = JgEscapeFlag;
    JkEscEnd();
    if (JgOm) {
      if (!bin1_.empty()) OmBinSetTarget(bin1_.c_str(), 1, 0);
      if (level_ >= 0 && level_ < 6 && JgOm->bins[level_]) {
        JgOm->activeBin = JgOm->bins[level_];
        JgOm->activeSlot = level_;
      }
    }
    JgOmActiveVBOFile = -1;
    JgCdRedrawTargDim = -1;
    v_->sectionVportActive = 0;
    DynSection::setEnabled(section_);
    Pub().dispMode = mode_;
    JgDisplayIsActive = active_;
    Jg3DRotationCenterDisp = rotate_;
    JgCdOutOfTargetScope = outOfScope_;
    JgInRedraw = inRedraw_;
    Host(kHostRedrawDone);
    JgAntiAliasLevel = antiAlias_;
  }
  Saved(const Saved&) = delete;
  Saved& operator=(const Saved&) = delete;
  int dim() const { return dim_; }
  int inRedraw() const { return inRedraw_; }
  // The mode in force once the base mode was put back: the one restored.
  void keepMode(int mode) { mode_ = mode; }

 private:
  YeDispPubVars* v_;
  int dim_;
  int mode_;
  int inRedraw_;
  int active_;
  int rotate_;
  int outOfScope_;
  int section_;
  int antiAlias_;
  int level_;
  std::string bin1_;  // the bin of level 1, empty when none
};

int Body(YeDispPubVars* v, int vport) {
  ++JgRedrawAttempted;
  if (!JgCdDisplay || vport < 0 || vport >= JgCdVuMax || vport >= 12) return 0;
  v->curVport = vport;
  v->curView = &v->vports[vport].view;
  // Labels grow with the counter of one drawing, not of every redraw.
  v->labelCount = 0;
  if (!JgTargObj || !JgOm || !JgOm->activeBin || JgOm->activeBin->name[0] == 0) return 0;
  if (!OmBinIsEditable(JgTargObj->fileName, 0)) return 0;
  Saved saved(v);
  CdTargLiteAct();
  if (JgEscapeFlag) return 0;
  YeDbPubVars& pub = Pub();
  if (pub.dispMode != pub.baseDispMode) ModeInForce(pub.baseDispMode);
  const int mode = pub.dispMode;
  saved.keepMode(mode);
  CdDispTravClip(v->activeVport, 1, 1);
  if (JgEscapeFlag) return 0;
  JgCdRedrawTargDim = saved.dim() == kDimFlat ? -1 : 0;
  if (v->outOfScopeReset) JgCdOutOfTargetScope = 0;
  Background(v);
  JsObjHandle rec{-1, nullptr, 0};
  if (CdVuGetDispObj(vport, &rec) != 0) return 0;
  if (CdTargIsPlan()) JgAntiAliasLevel = 0;
  if (CdDispRndrIsShade() && !CdDispRndrIs(kModeHidden) && v->drawKind == 0) CdLiteDefault();
  v->drawOp = kDrawOpDraw;
  const int32_t dispWord = JgOm->activeBin->dispWord;
  JgInRedraw = saved.inRedraw();
  if (JgEscapeFlag) return 0;
  const bool forceWire = v->drawKind == kDrawKindWire;
  if (forceWire) {
    pub.baseDispMode = pub.dispMode;
    pub.dispMode = kModeWire;
    v->renderStyle = 4;
    diZbufferSet(1);
  }
  if (vport == v->sectionVport) {
    v->sectionVportActive = 1;
    DynSection::setEnabled(0);
  }
  if (vport != v->activeVport) Jg3DRotationCenterDisp = 0;
  if (v->echoOnly) {
    CdDrawEcho(&rec);
  } else {
    CdDrawObjAll(&rec);
  }
  if (JgOm->activeBin) JgOm->activeBin->dispWord = dispWord;
  Overlays(v, vport);
  if (forceWire) ModeInForce(mode);
  JgCdRedraw = 1;
  return 0;
}

}  // namespace

int CdVportRedrawBody(int vport) {
  try {
    return Body(YeDispPubVars::get(nullptr), vport);
  } catch (...) {
    return DbErrCaught("CdVportRedrawBody");
  }
}
