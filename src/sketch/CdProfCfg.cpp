// The 2D sketch's suppression per configuration (methods 124 and 125) and
// the data-level upgrade of its dimensions, geometry and datums.
#include <cmath>
#include <cstring>

#include "feature/CdCfgKeyItem.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "curve/CdGeom.h"
#include "sketch/CdProfMsgInt.h"
#include "sketch/CdProfTrav.h"
#include "sketch/CdSketchCfg.h"
#include "core/JkList.h"
#include "om/OmArray.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "om/OmStore.h"
#include "settings/CdExprEval.h"

using namespace Halvern::Tarvo::Db::ProfMsg;

namespace {

constexpr int kOmModeNoUndo = 2;  // the object manager's state word while no upgrade records undo

// Data-level steps: a traversal of one group of the sketch with a callback.
struct LevelStep {
  int below;                        // runs for a data level below this
  int (*run)(JsObjHandle* sketch);  // the step
};

// The dimension upgrade one walk applies, and its name for the log.
struct DimStep {
  int (*step)(JsObjHandle* dim);  // the upgrade, null while not installed
  const char* name;               // what the log names
};

int DimCb(JsObjHandle* dim, JsObjMsg* msg) {
  const auto* s = reinterpret_cast<const DimStep*>(msg->arg1);
  if (OmBinObjClass(Bin(), dim) == kClsGrpHead) return 0;
  if (!s->step) return DbErrLog(kDbErrNoService, s->name);
  return s->step(dim) != 0 ? 1 : 0;
}

int DimWalk(JsObjHandle* sketch, int (*step)(JsObjHandle*), const char* name) {
  DimStep s{step, name};
  return CdProfTravCb(sketch, CdProfTravDim, DimCb, &s);
}

int Step0(JsObjHandle* s) { return DimWalk(s, JgCdProfCalls.dimStrConvert, "data level 1: CdDimStrConvert"); }
int Step1(JsObjHandle* s) { return DimWalk(s, JgCdProfCalls.dimVerAng, "data level 2: CdDimVerAng"); }
int Step2(JsObjHandle* s) { return DimWalk(s, JgCdProfCalls.dimVerAngUpd, "data level 3: CdDimVerAngUpd"); }
int Step3(JsObjHandle* s) { return DimWalk(s, JgCdProfCalls.dimUpgrade4, "data level 4: the dimension upgrade"); }

int GeomCb(JsObjHandle* m, JsObjMsg* msg) { return CdGeomUpdateCb(m, reinterpret_cast<void*>(msg->arg1)); }
int Step4(JsObjHandle* s) { return CdProfTravCb(s, CdProfTravGeom, GeomCb, nullptr); }

int DatumCb(JsObjHandle* m, JsObjMsg*) {
  if (OmBinObjClass(Bin(), m) == kClsGrpHead) return 0;
  const uint8_t one = 1;
  return CdObjVarSet(m, 9, &one) != 0 ? 1 : 0;
}
int DatumsOnly(JsObjHandle* s, JsObjMsg* msg) { return ToGrp(SkRec(s)->dtmGrp, msg); }
int Step5(JsObjHandle* s) { return CdProfTravCb(s, DatumsOnly, DatumCb, nullptr); }

constexpr LevelStep kSteps[] = {{1, Step0}, {2, Step1}, {3, Step2}, {4, Step3}, {5, Step4}, {6, Step5}};

}  // namespace

int CdProfDataLevelUpd(JsObjHandle* sketch) {
  if (!sketch) return DbErrLog(kDbErrNullArg, "CdProfDataLevelUpd");
  try {
    if (OmBinObjClassErr(Bin(), sketch, kCdProfClass) != 0 || !sketch->obj->record || sketch->obj->size < kSize)
      return 1;
    if (SkRec(sketch)->dataLevel >= kCdProfDataLevel) return 0;
    JsObjDoc* doc = JgOm;
    const int savedUndo = doc->undoOn;
    if (Bin() != doc->bins[kCdTargSlot] && doc->state != kOmModeNoUndo && !Module().recordOff) doc->undoOn = 1;
    int st = Touch(sketch);
    for (const LevelStep& step : kSteps) {
      if (st != 0) break;
      if (OmUpdHandle(sketch) != 0) {
        st = 1;
        break;
      }
      if (SkRec(sketch)->dataLevel >= step.below) continue;
      st = step.run(sketch);
    }
    if (st == 0 && OmUpdHandle(sketch) == 0) SkRec(sketch)->dataLevel = kCdProfDataLevel;
    doc->undoOn = savedUndo;
    return st;
  } catch (...) {
    return DbErrCaught("CdProfDataLevelUpd");
  }
}

namespace Halvern::Tarvo::Db::ProfMsg {

using Cfg2 = SketchCfg::Handlers<R, Touch>;
int SuppState(JsObjHandle* h, JsObjMsg* msg) { return Cfg2::SuppState(h, msg); }
int CfgRequest(JsObjHandle* h, JsObjMsg* msg) { return Cfg2::CfgRequest(h, msg); }

}  // namespace Halvern::Tarvo::Db::ProfMsg
