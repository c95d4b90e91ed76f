// The 2D sketch's suppression per configuration (methods 124 and 125) and
// the data-level upgrade of its dimensions, geometry and datums.
#include <cmath>
#include <cstring>

#include "access/CdCfgKeyItem.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "classes/CdCfgExpr.h"
#include "classes/CdGeom.h"
#include "classes/CdProfMsgInt.h"
#include "classes/CdProfTrav.h"
#include "core/JkList.h"
#include "om/OmArray.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "om/OmStore.h"
#include "settings/CdExprEval.h"

using namespace Halvern::Tarvo::Db::ProfMsg;

namespace {

constexpr uint8_t kStateCfg = 0x02;  // state bit 1: suppression held per configuration
constexpr int kOmModeNoUndo = 2;     // the object manager's state word while no upgrade records undo
constexpr uint8_t kCollected = 2;    // the suppressed byte of a sketch collected for a configuration
constexpr int kOpIntKey = 1, kOpStore = 2, kOpRead = 3, kOpStoreFor = 4, kOpDrop = 5;
constexpr int kRequestKeepByte = 13;  // the request's byte that keeps the flag and expression read before

// The suppressed byte written (after a touch) only when it changes.
int WriteSuppressed(JsObjHandle* h, int flag) {
  if (SkRec(h)->suppressed == static_cast<uint8_t>(flag)) return 0;
  if (Touch(h) != 0) return 1;
  SkRec(h)->suppressed = static_cast<uint8_t>(flag);
  return 0;
}

// State bit 1 cleared (touching when set) and the key-item chain dropped.
int DropChain(JsObjHandle* h) {
  if (SkRec(h)->state & kStateCfg) {
    if (Touch(h) != 0) return 1;
    SkRec(h)->state = static_cast<uint8_t>(SkRec(h)->state & ~kStateCfg);
  }
  int32_t chain = SkRec(h)->keyItem;
  if (CdObjTouchNetDel(h, &chain) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  SkRec(h)->keyItem = chain;
  return 0;
}

// A key item of the chain for key: value and text.
int SetKeyItem(JsObjHandle* h, int key, int value, const char* text) {
  int32_t chain = SkRec(h)->keyItem;
  if (CdObjKeyItemSet(h, &chain, key, value, text) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  if (chain != SkRec(h)->keyItem) {
    if (Touch(h) != 0) return 1;
    SkRec(h)->keyItem = chain;
  }
  return 0;
}

// Data-level steps: a traversal of one group of the sketch with a callback.
struct LevelStep {
  int below;                       // runs for a data level below this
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

// 124: the suppression state. The block carries the set flag (dir), the
// configuration, the per-configuration flag (s1) and the suppressed flag
// (s2).
int SuppState(JsObjHandle* h, JsObjMsg* msg) {
  auto* b = reinterpret_cast<JsCfgSuppState*>(msg->arg1);
  if (!b) return DbErrLog(kDbErrNullArg, "2D sketch method 124");
  if (b->dir == 0) {
    b->s1 = (SkRec(h)->state & kStateCfg) ? 1 : 0;
    if (b->s1 && b->cfg >= 0) {
      int flag = 0;
      const char* text = nullptr;
      if (CdObjCfgSuppFlagGet(SkRec(h)->keyItem, b->cfg, &flag, &text) != 0) return 1;
      b->s2 = flag;
    } else {
      b->s2 = SkRec(h)->suppressed == 1 ? 1 : 0;
    }
    return 0;
  }
  if (!b->s1) return DropChain(h);
  if (!(SkRec(h)->state & kStateCfg)) {
    if (Touch(h) != 0) return 1;
    SkRec(h)->state |= kStateCfg;
  }
  if (b->cfg >= 0) return SetKeyItem(h, b->cfg, b->s2, nullptr);
  return WriteSuppressed(h, b->s2 ? 1 : 0);
}

// 125: the configuration operations.
int CfgRequest(JsObjHandle* h, JsObjMsg* msg) {
  auto* q = reinterpret_cast<JsCfgRequest*>(msg->arg1);
  if (!q) return DbErrLog(kDbErrNullArg, "2D sketch method 125");
  if (SkRec(h)->suppressed == kCollected && q->mode == kOpStore && q->list) {
    auto* list = static_cast<JsListObj*>(q->list);
    const int32_t idx = h->idx;
    if (JkListIns(list, list->count, &idx) != 0) return 1;
  }
  if (!(SkRec(h)->state & kStateCfg)) return 0;
  switch (q->mode) {
    case kOpIntKey: {
      int32_t chain = SkRec(h)->keyItem;
      if (CdObjKeyItemIntSet(h, &chain, q->stateId) != 0) return 1;
      if (OmUpdHandle(h) != 0) return 1;
      SkRec(h)->keyItem = chain;
      return 0;
    }
    case kOpStore:
      return SetKeyItem(h, q->stateId, SkRec(h)->suppressed == 1 ? 1 : 0, CdCfgInhExpr(h));
    case kOpRead: {
      int flag = 0;
      const char* text = nullptr;
      if (CdObjCfgSuppFlagGet(SkRec(h)->keyItem, q->stateId, &flag, &text) != 0) return 1;
      if (CdCfgStoreExpr(h, text, &flag) != 0) return 1;
      return WriteSuppressed(h, flag);
    }
    case kOpStoreFor: {
      const auto* bytes = reinterpret_cast<const uint8_t*>(q);
      const bool keep = bytes[kRequestKeepByte] != 0;
      int flag = SkRec(h)->suppressed == 1 ? 1 : 0;
      const char* text = CdCfgInhExpr(h);
      if (!keep) {
        const char* read = nullptr;
        if (CdObjCfgSuppFlagGet(SkRec(h)->keyItem, q->stateId, &flag, &read) != 0) return 1;
        if (read) text = read;
      }
      return SetKeyItem(h, static_cast<int>(msg->arg2), flag, text);
    }
    case kOpDrop:
      return DropChain(h);
    default:
      return 0;
  }
}

}  // namespace Halvern::Tarvo::Db::ProfMsg
