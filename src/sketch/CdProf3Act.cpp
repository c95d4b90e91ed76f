// Message 34 of the 3D sketch: becoming the editing target carries the
// sketch's settings into the editor's switches (solving, automatic
// constraints and dimensions, tolerance, attributes); being left writes them
// back. The active bin's modified word is put back on every path.
#include "access/CdAccessState.h"
#include "access/CdObjState.h"
#include "sketch/CdPat.h"
#include "sketch/CdProf3MsgInt.h"
#include "sketch/CdProfMsg.h"
#include "core/JkGlobals.h"
#include "dimeval/JsDimAttr.h"
#include "display/CdDispAttr.h"
#include "feature/CdDmat.h"
#include "geom/GeomTol.h"
#include "om/OmName.h"
#include "settings/CdUnit.h"
#include "sketch/CnsState.h"

using namespace Halvern::Tarvo::Db::Prof3Int;
using namespace Halvern::Tarvo::Db::Prof3Msg;

namespace {

constexpr int kGeomPurposeSketch3 = 3;
constexpr int kHostColorSwitch = 112;   // int(const char* id, int on): the status colour switch shown
constexpr int kHostLeave = 200;         // int(JsObjHandle*): the sketch is left; 1 refuses
constexpr int kHostLeaveStep = 127;     // int(): a step of leaving
constexpr int kHostStale = 58;          // int(int): the sketch's equations are newer
constexpr int kHostEditMode = 183;      // int(int): the editor's mode
constexpr uint8_t kHeadDeleted = 0x10;  // head flag value 16: marked deleted
constexpr int kColorKeep = 0x0E;        // bits 1 to 3 of JgC2ColorCode survive leaving
constexpr const char* kColorId = "ID_$CdDispC2ColorCode";

int NoService(const char* name) { return DbErrLog(kDbErrNoService, name); }

bool Gone(int index) {
  if (index < 1) return true;
  JsObjHandle o{index, nullptr, 0};
  return OmUpdHandle(&o) != 0 || (o.obj->flags & kHeadDeleted);
}

// Steps 5 and 6: the point and dimension attributes, made again when gone;
// a root sketch loads the globals from them, one with a parent stores the
// globals into them.
int Attributes(JsObjHandle* h) {
  const bool store = Rec3(h)->parent >= 1;
  if (Gone(Rec3(h)->pat)) {
    int pat = -1;
    if (CdPatCreateGlobal(kCdProf3Class, OmNameGet(&Rec3(h)->name), &pat) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    Rec3(h)->pat = pat;
  }
  JsObjHandle pat{Rec3(h)->pat, nullptr, 0};
  if ((store ? CdPatSet(&pat, &JgCdPntAt) : CdPatGet(&pat, &JgCdPntAt)) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  if (Gone(Rec3(h)->dmat)) {
    int dmat = -1;
    if (CdDmatCreateGlobal(kCdDmatPlain, OmNameGet(&Rec3(h)->name), &dmat) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    Rec3(h)->dmat = dmat;
  }
  JsObjHandle dm{Rec3(h)->dmat, nullptr, 0};
  if ((store ? CdDmatSet(&dm, &JgCdDimAttr) : CdDmatGet(&dm, &JgCdDimAttr)) != 0) return 1;
  return OmUpdHandle(h) != 0 ? 1 : 0;
}

int BlankDims(JsObjHandle* h, int second, const char* op) {
  if (!JgCdProfCalls.blankDim) return NoService(op);
  if (JgCdProfCalls.blankDim(h, 0) != 0 || JgCdProfCalls.blankDim(h, second) != 0) return 1;
  return OmUpdHandle(h) != 0 ? 1 : 0;
}

int Enter(JsObjHandle* h) {
  Prof3Module& mod = Module3();
  // 1.
  R* r = Rec3(h);
  r->active = 1;
  mod.pending = 1;
  JgLblMethod = r->lblMethod;
  JgGeomPurpose = kGeomPurposeSketch3;
  // 2.
  const uint8_t s = r->settings;
  JgC2SolveEnabled = (s & kCdProf3SolveOff) ? 0 : 1;
  JgCnsOnFly = (s & kCdProf3AutoConOff) ? 0 : 1;
  JgDimOnFly = (s & kCdProf3AutoDimOff) ? 0 : 1;
  // 3.
  mod.delayForced = 0;
  if (s & kCdProf3SolveOff) {
    mod.delayForced = JgCnsDelaySolve == 0 ? 1 : 0;
    JgCnsDelaySolve = 1;
  }
  // 4.
  JgTolPoint = r->tol;
  JgCdWireAt = r->at;
  JgCdWireAt.last = 0;
  // 5, 6.
  if (Attributes(h) != 0) return 1;
  // 7.
  if (Rec3(h)->parent >= 1 && BlankDims(h, 2, "3D sketch activation: CdProfBlankDim") != 0) return 1;
  // 8.
  if (CdObjSuppress(h, 0) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  // 9.
  if (!JgCdRegenIsActive) {
    if (CdProf3IsSolved2(h) == 0)
      JgC2ColorCode |= 1;
    else
      JgC2ColorCode &= ~1;
    CallHost(kHostColorSwitch, kColorId, JgC2ColorCode == 0 || JgC2ColorCode == 4 ? 1 : 0);
    if (OmUpdHandle(h) != 0) return 1;
  }
  return 0;
}

int Leave(JsObjHandle* h, bool passing) {
  Prof3Module& mod = Module3();
  // 1.
  if (!passing) Rec3(h)->active = 0;
  // 2.
  if (!JgCdXlatorActive && mod.pending && !JgCdRegenIsActive) {
    mod.pending = 0;
    if (CallHost(kHostLeave, h) == 1) return 1;
    if (OmUpdHandle(h) != 0) return 1;
  }
  // 3.
  JgLblMethod = JgDefaultLblMethod;
  Rec3(h)->unit = static_cast<uint8_t>(JgCfLin.id);
  Rec3(h)->at = JgCdWireAt;
  if (!JgCdRegenIsActive) {
    CallHost(kHostLeaveStep);
    if (OmUpdHandle(h) != 0) return 1;
  }
  // 4.
  R* r = Rec3(h);
  uint8_t s = r->settings & kCdProf3NotSolved;
  if (!JgC2SolveEnabled) s |= kCdProf3SolveOff;
  if (!JgCnsOnFly) s |= kCdProf3AutoConOff;
  if (!JgDimOnFly) s |= kCdProf3AutoDimOff;
  if (!JgCdWeakDim) s |= kCdProf3WeakDimOff;
  r->settings = s;
  // 5.
  if (mod.delayForced) JgCnsDelaySolve = JgCnsDelaySolve != 0 ? 0 : (JgCdWeakDim ? 1 : 0);
  // 6.
  CallHost(kHostStale, 0);
  if (OmUpdHandle(h) != 0) return 1;
  if (Rec3(h)->parent >= 1 && !passing && BlankDims(h, 3, "3D sketch deactivation: CdProfBlankDim") != 0) return 1;
  CallHost(kHostEditMode, 1);
  JgC2ColorCode &= kColorKeep;
  return OmUpdHandle(h) != 0 ? 1 : 0;
}

}  // namespace

namespace Halvern::Tarvo::Db::Prof3Msg {

int Activation(JsObjHandle* h, JsObjMsg* msg) {
  JsObjBin* bin = Prof3Bin();
  if (!bin) return DbErrLog(kDbErrBadArg, "3D sketch method 34: no active bin");
  const int32_t savedWord = bin->modified;
  int st = 0;
  if (OmBinObjClassErr(bin, h, kCdProf3Class) != 0 || Touch3(h) != 0) st = 1;
  if (st == 0) st = msg->arg1 ? Leave(h, msg->arg5 != 0) : Enter(h);
  bin->modified = savedWord;
  return st;
}

}  // namespace Halvern::Tarvo::Db::Prof3Msg
