// The view pick traversal: the target's path activated up to the object a
// view shows, the pick message sent to it in the pick mode of the record,
// and everything the pass changed put back.
#include <cstring>
#include <string>

#include "access/ActiveBinKeepScope.h"
#include "access/CdAsmCtx.h"
#include "access/CdObjAttr.h"
#include "access/CdObjClass.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "base/ApBase.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmMsg.h"
#include "pick/CdGroup.h"
#include "pick/CdPickPathAct.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "pick/CdPickTravCalls.h"

using namespace Halvern::Tarvo::Db;

JsCdPickTravCalls JgCdPickTravCalls = {};

namespace {
constexpr int kViewMax = 8;  // JgCdVuMax of the document blocks
constexpr int kClsFeature = 48;
constexpr uint32_t kMsgPick = 25;
constexpr int kHostPickHook = 223;   // asked first with (message, 0); non-zero: the pick is done
constexpr int kHostPickAfter = 224;  // told (message, status)
constexpr int kHostPickDone = 102;
constexpr int kTargetLevel = 4;
constexpr int kPathAll = -1;       // picked-path kind of mode 1
constexpr int kPathAbs = -2;       // of mode 2
constexpr int kPathParent = -3;    // of mode 3
constexpr size_t kGenAtMode = 56;  // the general attribute record's display byte
constexpr size_t kGenAtFlag = 73;

int gBusy = 0;  // a pass runs: a nested one returns at once

void Host(int n) {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(n))) ApBaseCast<int()>(f)();
}

// Mode 2's display of features: the message goes to the member of the
// feature's auxiliary group that is the active target.
int PickModeFtrDisp(JsObjHandle* h, JsObjMsg* m) {
  int aux = 0;
  if (!h || !JgDbObjCalls.ftrAuxFtrIdx || JgDbObjCalls.ftrAuxFtrIdx(h->idx, &aux) != 0 || aux < 1) return 0;
  int cur = aux;
  for (long steps = 0;; ++steps) {
    if (steps >= kCdGrpWalkMax) return JkErrLogFmt(JkOmErrID(), kOmErrEndlessGroup, "CdPickTravVu", 0), 1;
    int next = 0;
    if (OmGrpNext(cur, &next) != 0) return 1;
    if (next < 1 || next == aux) return 0;
    if (CdObjIsTarg(next)) return OmDocObjMsgIdx(JgOm, JgOm->activeBin, next, m);
    cur = next;
  }
}

// The target's general attribute record, sent at level 4 (undo off).
int SendGenAt(JsObjGenAt* at) {
  ActiveBinKeepScope keep;
  if (JgOm->bins[kTargetLevel]) {
    JgOm->activeBin = JgOm->bins[kTargetLevel];
    JgOm->activeSlot = kTargetLevel;
    JgOmActiveVBOFile = -1;
  }
  return CdObjGenAt(&JgTargObj->handle, 1, at);
}

uint8_t& GenAtByte(JsObjGenAt& at, size_t offset) { return reinterpret_cast<uint8_t*>(&at)[offset]; }

// What the pass changes, put back on every way out.
class Pass {
 public:
  explicit Pass(YeDispPubVars* v) : pickActive_(JgPickIsActive), level_(JgOm->activeSlot) {
    gBusy = 1;
    JgPickIsActive = 1;
    if (JgOm->bins[1]) bin1_ = JgOm->bins[1]->name;
    if (JgCdPickTravCalls.passState) JgCdPickTravCalls.passState(1);
    JgCdActHighLightFlag = 0;
    v->drawOp = 1;
    const DiWireAttr none{};
    if (v->fn.wireAt) v->fn.wireAt(&none);
    JkEscStart(-1);
    OmMethodGet(kClsFeature, kMsgPick, &ftrDisp_);
  }
  ~Pass() {
    JkEscEnd();
    if (genAtSent_) SendGenAt(&genAt_);
    if (!bin1_.empty()) OmBinSetTarget(bin1_.c_str(), 1, 0);
    if (JgOm && level_ >= 0 && level_ < 6 && JgOm->bins[level_]) {
      JgOm->activeBin = JgOm->bins[level_];
      JgOm->activeSlot = level_;
    }
    JgOmActiveVBOFile = -1;
    Host(kHostPickDone);
    gBusy = 0;
    if (JgCdPickTravCalls.passState) JgCdPickTravCalls.passState(0);
    JgPickIsActive = pickActive_;
    OmMethodSet(kClsFeature, kMsgPick, ftrDisp_);
  }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;
  // Mode 3: the target hidden for the pass (its display byte 255, flag 1),
  // its old display byte written back at the end.
  void HideTarget() {
    JsObjGenAt at{};
    if (SendGenAt(&at) != 0) return;
    const uint8_t old = GenAtByte(at, kGenAtMode);
    GenAtByte(at, kGenAtMode) = 255;
    GenAtByte(at, kGenAtFlag) = 1;
    at.dir = kJsObjGenAtWrite;
    SendGenAt(&at);
    GenAtByte(at, kGenAtMode) = old;
    genAt_ = at;
    genAtSent_ = true;
  }

 private:
  int pickActive_;
  int level_;
  std::string bin1_;
  JfOmMethodFn ftrDisp_ = nullptr;
  JsObjGenAt genAt_{};
  bool genAtSent_ = false;
};

void SetPath(JsPickRec* rec, std::initializer_list<int> head) {
  rec->path.count = 0;
  for (int w : head) rec->path.ent[rec->path.count++] = w;
}

int Traverse(int view, JsPickRec* rec, YeDispPubVars* v) {
  Pass pass(v);
  JK::AssyCtx::JkAssemCtxFork fork;
  if (JkEscCheck() != 0 || view < 0 || view >= kViewMax) return 0;
  const int count = JgTargObj->pathCount;
  const int* w = JgTargObj->path;
  const int p = CdPathFirstObj2(count, w);
  if (p <= 1) return 0;
  const int d = JgCdPickTravCalls.viewPickDepth ? JgCdPickTravCalls.viewPickDepth(view) : -1;
  int length = 0;
  switch (rec->mode) {
    case 1:
      length = count;
      SetPath(rec, {kPathAll});
      rec->appendTarget = 1;
      break;
    case 2:
      length = p < d ? (d < count ? d : count) : p;
      rec->buildPath = 1;
      rec->appendTarget = 0;
      OmMethodSet(kClsFeature, kMsgPick, PickModeFtrDisp);
      break;
    case 3:
      if (count <= p || count <= d) return 0;
      length = count - CdTargHasPar();
      pass.HideTarget();
      SetPath(rec, {kPathParent});
      rec->appendTarget = 0;
      break;
    default: return 0;
  }
  if (length < 2 || length > count) return 0;
  if (CdPickPathAct(length - 1, w) != 0) return 0;
  const int object = w[length - 1];
  if (rec->buildPath) {
    SetPath(rec, {kPathAbs});
    for (int i = 1; i <= length - 2; ++i) rec->path.ent[rec->path.count++] = w[i];
    if (rec->appendTarget) rec->path.ent[rec->path.count++] = object;
  }
  rec->hitCount = 0;
  rec->ftrDepth = -1;
  JsObjMsg m;
  JsObjMsgInit(&m, kMsgPick);
  m.arg1 = reinterpret_cast<uintptr_t>(rec);
  JsObjBin* bin = JgOm->activeBin;
  const int32_t dispWord = bin ? bin->dispWord : 0;
  if (JkEscCheck() == 0) {
    int st = 0;
    ApBaseFunc hook = ApBaseGetFunction(ApBase(kHostPickHook));
    if (hook) st = ApBaseCast<int(JsObjMsg*, int)>(hook)(&m, 0);
    if (!hook || st == 0) st = OmDocObjMsgIdx(JgOm, JgOm->activeBin, object, &m);
    if (ApBaseFunc after = ApBaseGetFunction(ApBase(kHostPickAfter))) ApBaseCast<int(JsObjMsg*, int)>(after)(&m, st);
  }
  if (bin) bin->dispWord = dispWord;
  return 0;
}
}  // namespace

int CdPickTravVu(int view, int, void* pickRec) {
  try {
    JsPickRec* rec = pickRec ? static_cast<JsPickRec*>(pickRec) : &JgPickStd;
    if (!JgOm || !JgOm->activeBin || JgOm->activeBin->name[0] == 0 || !JgTargObj) return 0;
    if (!OmBinIsEditable(JgTargObj->fileName, 0) || !JgCdDisplay || gBusy) return 0;
    if (JgInLowLevelEscape) return 0;
    return Traverse(view, rec, YeDispPubVars::get(nullptr));
  } catch (...) {
    gBusy = 0;
    return DbErrCaught("CdPickTravVu");
  }
}
