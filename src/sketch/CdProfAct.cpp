// Message 34 of the 2D sketch: becoming the editing target carries the
// sketch's settings into the editor's switches; being left writes them
// back. The active bin's modified word is put back on every path.
#include <cmath>

#include "access/CdObjClass.h"
#include "access/CdObjLink.h"
#include "access/CdObjState.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "feature/CdPrfOpenVer.h"
#include "sketch/CdPat.h"
#include "sketch/CdProfMsgInt.h"
#include "common/DbDisplaySwitch.h"
#include "core/JkGlobals.h"
#include "curve/CdCurveState.h"
#include "dimeval/DimUnit.h"
#include "dimeval/JsDimAttr.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "display/CdTargLimits.h"
#include "display/CdVuPnt.h"
#include "feature/CdDmat.h"
#include "geom/GeomTol.h"
#include "access/CdAccessState.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "pick/CdWiInput.h"
#include "pick/CdLayer.h"
#include "settings/CdUnit.h"
#include "sketch/CnsState.h"

using namespace Halvern::Tarvo::Db::ProfMsg;

namespace {

// Host functions of the application base.
constexpr int kHostEditMode = 182;    // the sketch editor's mode (1)
constexpr int kHostStale = 58;        // the sketch's equations are newer than its regeneration
constexpr int kHostEnter = 57;        // a sketch was entered
constexpr int kHostConvert = 184;     // an old sketch is converted
constexpr int kHostConvertTol = 186;  // ... at the point tolerance
constexpr int kHostShowStatus = 198;  // the sketch's solving status is shown
constexpr int kHostLeave = 199;       // the sketch is left; 1 refuses
constexpr int kHostInqCoord = 64;     // a named query of the host
constexpr int kHostBlockLeft = 144;   // a block sketch was left (its parent)
constexpr int kHostSketchLeft = 142;  // a sketch was left (index, modification count, 0)
constexpr int kHostLeaveSteps[] = {124, 125, 121, 122, 120, 126, 127};

constexpr int kGeomPurposeSketch = 3;
constexpr int kVarUnit = 6;           // the parent's length unit
constexpr int kVarEqnTime = 35;       // the equation set's last change
constexpr int kVarBlockInPlace = 37;  // the block reference's edit-in-place switch
constexpr int kMassMetric = 12;
constexpr int kMassImperial = 14;
constexpr int kPathDepthBlock = 3;  // a block sketch target lies deeper than this
constexpr uint8_t kNewSketchConverted = 3;
constexpr double kLimEps = 1e-12;
constexpr double kNewTolScale = 1e-6;
constexpr int kConvertMode = 2;
// Leave carries these two bits over from the old settings; the others are rebuilt from the
// editor's switches.
constexpr uint8_t kSettingsKeptOnLeave = kCdProfNotSolved | kCdProfSolvedState2;
constexpr uint8_t kHeadDeleted = 0x10;  // head flag bit 4: marked deleted

bool OnSheet(const R& r) {
  if (r.parent < 1) return false;
  const int cls = OmBinObjClassIdx(Bin(), r.parent);
  return cls == kClsSheetFmt || cls == kClsSheetFmt2;
}

// A service the table lacks: logged, 1.
int NoService(const char* name) { return DbErrLog(kDbErrNoService, name); }

// A block sketch that is the current target at a path depth above 3 tells
// the block reference at the path's last level.
void TellBlockRef(JsObjHandle* h, int value) {
  if (!SkRec(h)->blockFlag || CdTargIdx() != h->idx || !JgTargObj) return;
  // A path count of 3 returns here; at 4 the block reference is taken from path[3].
  if (JgTargObj->pathCount <= kPathDepthBlock) return;
  const int ref = JgTargObj->path[JgTargObj->pathCount - 1];
  if (OmBinObjClassIdx(Bin(), ref) == kClsBlockRef) CdObjVarSetIdx(ref, kVarBlockInPlace, &value);
}

// Step 8: an attribute object that no longer resolves (or is marked
// deleted) made again.
bool Gone(int index) {
  if (index < 1) return true;
  JsObjHandle o{index, nullptr, 0};
  // The handle starts with a null obj, so the flags are read only once OmUpdHandle has answered 0.
  return OmUpdHandle(&o) != 0 || (o.obj->flags & kHeadDeleted);
}

// Decides the direction of the copy. A sketch with a parent that is not a sheet format takes the
// editor's current attributes into its own objects; one without a parent, or on a sheet format,
// loads the editor from them. Missing objects are made first, so that there is something to copy
// to or from.
int Attributes(JsObjHandle* h, bool onSheet) {
  const bool write = SkRec(h)->parent >= 1 && !onSheet;
  if (Gone(SkRec(h)->pat)) {
    int pat = -1;
    if (CdPatCreateGlobal(kCdProfClass, OmNameGet(&SkRec(h)->name), &pat) != 0) return 1;
    // The handle is renewed before SkRec is used again, since creating an object may have changed
    // what it refers to. Enter and Leave renew it after their calls in the same way, and a call
    // added there needs it too.
    if (OmUpdHandle(h) != 0) return 1;
    SkRec(h)->pat = pat;
  }
  JsObjHandle pat{SkRec(h)->pat, nullptr, 0};
  if ((write ? CdPatSet(&pat, &JgCdPntAt) : CdPatGet(&pat, &JgCdPntAt)) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  if (Gone(SkRec(h)->dmat)) {
    int dmat = -1;
    if (CdDmatCreateGlobal(kCdDmatPlain, OmNameGet(&SkRec(h)->name), &dmat) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    SkRec(h)->dmat = dmat;
  }
  JsObjHandle dm{SkRec(h)->dmat, nullptr, 0};
  if ((write ? CdDmatSet(&dm, &JgCdDimAttr) : CdDmatGet(&dm, &JgCdDimAttr)) != 0) return 1;
  return OmUpdHandle(h) != 0 ? 1 : 0;
}

// Step 12: the equation set holds a variable 35 later than the sketch's
// last regeneration.
int EquationsNewer(const R& r) {
  if (r.eqn < 1 || OmBinObjClassIdx(Bin(), r.eqn) != kClsEqnSet) return 0;
  int32_t t = 0;
  return CdObjVarGetIdx(r.eqn, kVarEqnTime, &t) == 0 && t > r.tRegen ? 1 : 0;
}

// The settings hold off bits, so each switch starts as the inverse of its bit. Weak dimensions
// also need solving and on-the-fly dimensions both on. delayToggle ends up 1 only if this call
// changed JgCnsDelaySolve: with weak dimensions on, a nonzero delay becomes 0; with solving off, a
// zero delay becomes 1. In other cases the delay stays untouched.
void SolverSwitches(uint8_t settings) {
  ProfModule& mod = Module();
  JgC2SolveEnabled = (settings & kCdProfSolveOff) ? 0 : 1;
  JgCnsOnFly = (settings & kCdProfAutoConOff) ? 0 : 1;
  JgDimOnFly = (settings & kCdProfAutoDimOff) ? 0 : 1;
  JgCdWeakDim = 0;
  mod.delayToggle = 0;
  if (JgC2SolveEnabled && JgDimOnFly) {
    JgCdWeakDim = (settings & kCdProfWeakDimOff) ? 0 : 1;
    if (JgCdWeakDim == 1) {
      mod.delayToggle = JgCnsDelaySolve != 0 ? 1 : 0;
      JgCnsDelaySolve = 0;
    }
  } else if (!JgC2SolveEnabled) {
    mod.delayToggle = JgCnsDelaySolve == 0 ? 1 : 0;
    JgCnsDelaySolve = 1;
  }
}

// Runs the numbered steps in order and stops at the first one that fails, with a nonzero status.
// The order matters: the units are set before the mass unit is chosen from them, and the
// data-level upgrade runs before the conversion and the rebuild.
int Enter(JsObjHandle* h) {
  ProfModule& mod = Module();
  // 1.
  int unit = SkRec(h)->unit;
  const bool onSheet = OnSheet(*SkRec(h));
  SkRec(h)->active = 1;
  // Lets Leave send its notice to the host; Leave clears the flag first, so one entering gives at
  // most one notice.
  mod.entered = 1;
  if (onSheet) {
    if (!JgCdProfCalls.fmtGetSheet) return NoService("2D sketch activation: CdDarwingFmtGetSheet");
    int sheet = -1;
    if (JgCdProfCalls.fmtGetSheet(SkRec(h)->parent, &sheet) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
  }
  // 2.
  const R& r = *SkRec(h);
  JgTolPoint = r.tol;
  // With tol 0.01, newFlag 1 gives 1e-8, while 0 gives 0.01, and so does 3, the value set on
  // conversion, because its bit 1 is up.
  JgDcm2Tol = (r.newFlag != 0 && !(r.newFlag & 0x02)) ? r.tol * kNewTolScale : r.tol;
  CallHost(kHostEditMode, 1);
  // 3.
  if (SkRec(h)->parent > 0) {
    uint8_t parentUnit = 0;
    // The parent's unit wins over the sketch's own, which stays if the parent's cannot be read.
    // Leave stores the current unit in the sketch, so the parent's choice can end up in its
    // record.
    if (CdObjVarGetIdx(SkRec(h)->parent, kVarUnit, &parentUnit) == 0) unit = parentUnit;
    if (OmUpdHandle(h) != 0) return 1;
  }
  CdCfSetLin(unit);
  dmUnitSet(unit, JgCfLin.factor, JgCfLin.name, 1.0);
  CdCfSetMass(CdCfIsMetric() ? kMassMetric : kMassImperial);
  // 4.
  JgLblMethod = SkRec(h)->lblMethod;
  JgGeomPurpose = kGeomPurposeSketch;
  JgCdLnUseLim = SkRec(h)->lnUseLim;
  JgCdConstruct = SkRec(h)->constrMode;
  if (!JgDisplayIsActive) CallHost(kHostEnter);
  if (OmUpdHandle(h) != 0) return 1;
  // 5.
  if (std::fabs(SkRec(h)->lim[1] - SkRec(h)->lim[0]) < kLimEps) {
    // Limits whose first pair has no width count as not set yet and are brought up to date here.
    if (CdTargUpdLim2(nullptr) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
  }
  // 6.
  SolverSwitches(SkRec(h)->settings);
  // 7.
  CdWiPntActPickSet(nullptr);
  CdDblGlobalSet(SkRec(h)->gridSpc);
  JgCdWireAt = SkRec(h)->at;
  // Zeroed in the editor's copy, not in the sketch. Leave stores that copy back whole.
  JgCdWireAt.last = 0;
  // 8.
  if (Attributes(h, onSheet) != 0) return 1;
  // 9.
  if (SkRec(h)->parent >= 1 && SkRec(h)->blockFlag == 0 && !JgDisplayIsActive) {
    if (!JgCdProfCalls.blankDim) return NoService("2D sketch activation: CdProfBlankDim");
    if (JgCdProfCalls.blankDim(h, 0) != 0 || JgCdProfCalls.blankDim(h, 2) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
  }
  // 10.
  if (onSheet) {
    JsWireAt at{kCdByLayerColor, kCdByLayerType, kCdByLayerWidth, 0};
    if (CdLayerWireAtGet(nullptr, SkRec(h)->layer, &at.color, &at.lineType, &at.width) != 0) return 1;
  }
  // 11.
  if (CdVuPntSet(diIsSpcRefPnt() ? nullptr : SkRec(h)->refPnt) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  // 12.
  if (!JgDisplayIsActive) {
    if (CdObjSuppress(h, 0) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    CallHost(kHostStale, EquationsNewer(*SkRec(h)));
    // A sketch already at the current data level gets 0 at once. A nonzero status is passed on as
    // it is.
    const int up = CdProfDataLevelUpd(h);
    if (up != 0) return up;
    if (OmUpdHandle(h) != 0) return 1;
    if (JgMacAutoCoin && !JgInRegenProc && SkRec(h)->newFlag == 0) {
      // Set before the host is called, so a further entry finds a nonzero newFlag and does not
      // convert the sketch again.
      SkRec(h)->newFlag = kNewSketchConverted;
      CallHost(kHostConvert, h->idx);
      CallHost(kHostConvertTol, h->idx, JgTolPoint, kConvertMode);
      if (OmUpdHandle(h) != 0) return 1;
    }
    if (CdPrfOpenVerRebuild() != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
  }
  // 13.
  if (!JgCdRegenIsActive && !JgDisplayIsActive) {
    // Bit 0 of the colour code marks an unsolved sketch; the other bits are kept. Leave clears it
    // again.
    if (CdProfIsSolved2(h) == 0)
      JgC2ColorCode |= 1;
    else
      JgC2ColorCode &= ~1;
    CallHost(kHostShowStatus, h->idx);
    if (OmUpdHandle(h) != 0) return 1;
    TellBlockRef(h, 1);
  }
  return 0;
}

// A temporary leave keeps the sketch active and does not call blankDim, but it still writes the
// unit, attributes and settings back.
int Leave(JsObjHandle* h, bool temporary) {
  ProfModule& mod = Module();
  // 1.
  if (!temporary) SkRec(h)->active = 0;
  if (!JgCdXlatorActive && mod.entered && !JgCdRegenIsActive && !JgDisplayIsActive) {
    mod.entered = 0;
    if (CallHost(kHostLeave, h->idx) == 1) return 1;
    if (OmUpdHandle(h) != 0) return 1;
  }
  // 2.
  JgLblMethod = JgDefaultLblMethod;
  SkRec(h)->unit = JgCfLin.id;
  SkRec(h)->at = JgCdWireAt;
  // 3.
  if (!JgCdRegenIsActive && !JgDisplayIsActive) {
    for (int n : kHostLeaveSteps) CallHost(n);
    CallHost(kHostInqCoord, "WrFmInqCoord");
    if (OmUpdHandle(h) != 0) return 1;
  }
  // 4.
  R* r = SkRec(h);
  // Starts from the two kept bits and adds one off bit for each switch that is down, the reverse
  // of SolverSwitches. If only JgCnsOnFly is 0, the result is the kept bits plus
  // kCdProfAutoConOff.
  uint8_t s = r->settings & kSettingsKeptOnLeave;
  if (!JgC2SolveEnabled) s |= kCdProfSolveOff;
  if (!JgCnsOnFly) s |= kCdProfAutoConOff;
  if (!JgDimOnFly) s |= kCdProfAutoDimOff;
  if (!JgCdWeakDim) s |= kCdProfWeakDimOff;
  r->settings = s;
  // 5.
  if (mod.delayToggle) JgCnsDelaySolve = JgCdWeakDim == 0 ? 1 : 0;
  // 6.
  if (!JgDisplayIsActive) {
    CallHost(kHostStale, 0);
    if (SkRec(h)->parent >= 1 && SkRec(h)->blockFlag == 0 && !temporary) {
      if (!JgCdProfCalls.blankDim) return NoService("2D sketch deactivation: CdProfBlankDim");
      if (JgCdProfCalls.blankDim(h, 0) != 0 || JgCdProfCalls.blankDim(h, 3) != 0) return 1;
      if (OmUpdHandle(h) != 0) return 1;
    }
    if (CdTargIsBlock()) {
      JsObjHandle par{-1, nullptr, 0};
      CdObjGetPar(h, &par);
      CallHost(kHostBlockLeft, par.idx);
    } else {
      CallHost(kHostSketchLeft, h->idx, static_cast<int>(SkRec(h)->modCnt), 0);
    }
    CallHost(kHostEditMode, 1);
    JgC2ColorCode &= ~1;
    if (OmUpdHandle(h) != 0) return 1;
  }
  // 7.
  if (!JgCdRegenIsActive && !JgDisplayIsActive) TellBlockRef(h, 0);
  return 0;
}

}  // namespace

namespace Halvern::Tarvo::Db::ProfMsg {

// A nonzero arg1 leaves the sketch and 0 enters it; a nonzero arg5 makes the leave temporary.
int Activation(JsObjHandle* h, JsObjMsg* msg) {
  JsObjBin* bin = Bin();
  if (!bin) return DbErrLog(kDbErrBadArg, "2D sketch method 34: no active bin");
  // The touch and the steps below can change this word. Saving it before them and restoring it
  // afterwards, on failure too, keeps a mere activation from counting as a modification.
  const int32_t savedWord = bin->modified;
  int st = 0;
  // While the display is active, the class check and the touch are left out and the steps run
  // directly.
  if (!JgDisplayIsActive) {
    if (OmBinObjClassErr(bin, h, kCdProfClass) != 0 || Touch(h) != 0) st = 1;
  }
  if (st == 0) st = msg->arg1 ? Leave(h, msg->arg5 != 0) : Enter(h);
  bin->modified = savedWord;
  return st;
}

}  // namespace Halvern::Tarvo::Db::ProfMsg
