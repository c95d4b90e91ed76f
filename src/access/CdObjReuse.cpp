// Object reuse: the stack of reuse levels, the start and finish of reusing
// one feature object, and the reset to the application's own version.
#include "access/CdObjReuse.h"

#include <cstring>

#include "access/CdAccessState.h"
#include "access/CdFtrLbl.h"
#include "access/CdObjMsg.h"
#include "access/CdObjName.h"
#include "access/CdObjVar.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"

using namespace Halvern::Tarvo::Db;

char JgFtrName[32] = {};

namespace {
constexpr int kVarFtrVersion = 84;
constexpr int kVarLblVersion = 88;
constexpr int kLblDefault = kCdFtrLblDefault;  // restores the default label version
constexpr int kLblNone = 253;                  // reads the current one without change
constexpr int kErrLevelFull = 534;
constexpr int kErrLevelEmpty = 535;
constexpr int kMsgReuseDone = 536;
constexpr int kFnReuseKeep = 47;
constexpr int kFnReuseShow = 48;

struct ReuseState {
  JsObjReuseEntry entries[kCdObjReuseLevels];
  int level = 0;
  int nesting = 0;
};

JsObjReuseEntry EmptyEntry(uint32_t version, int32_t grpPos, uint8_t lbl) {
  JsObjReuseEntry e{};
  e.index = -1;
  e.ftrVersion = version;
  e.grpPos = grpPos;
  e.lblVersion = lbl;
  return e;
}

ReuseState& State() {
  static ReuseState s = [] {
    ReuseState r;
    for (auto& e : r.entries) e = EmptyEntry(0, -1, kLblDefault);
    return r;
  }();
  return s;
}

JsObjReuseEntry& Cur() { return State().entries[State().level]; }

// The feature-label version: set (0..127, 255 the default) or read (253).
int LblVersion(int value) { return CdFtrLblVersion(value, nullptr); }

// Counts the call in for its life and puts the caller's active slot back
// (its bin as the slot holds it then: finishing may bind another bin there).
class CallScope {
 public:
  CallScope() {
    ++State().nesting;
    if (JgOm) slot_ = JgOm->activeSlot;
  }
  ~CallScope() {
    --State().nesting;
    if (!JgOm || slot_ < 0) return;
    JgOm->activeSlot = slot_;
    JgOm->activeBin = JgOm->bins[slot_];
    JgOmActiveVBOFile = -1;
  }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;
  bool outermost() const { return State().nesting == 1; }

 private:
  int slot_ = -1;
};

void CopyName(char* dst, size_t size, const char* src) { JkStrCpy(dst, src, static_cast<int>(size)); }

// The end of finishing: the application's own versions again.
void RestoreVersions() {
  JgFtrVersion = JgCadVersion;
  Cur().ftrVersion = static_cast<uint32_t>(JgCadVersion);
  LblVersion(kLblDefault);
  Cur().lblVersion = kLblDefault;
}

int Finish(const CallScope& call) {
  JsObjReuseEntry& e = Cur();
  if (call.outermost()) {
    JgFtrName[0] = '\0';
    e.ftrName[0] = '\0';
  }
  if (e.index >= 1) {
    if (OmBinSetTarget(e.binName, 1, 1) == 0) {
      JsObjHandle h{e.index, nullptr, 0};
      // A ring member's next link is below 1 at the ring's end too, so the
      // head is what tells whether the new definition took the object back.
      if (OmUpdHandle(&h) == 0 && h.obj->grpHead < 1 && h.obj->grpNext < 1 && h.obj->grpPrev < 1) {
        if (int st = OmDocNetDel(JgOm, ObjActiveBin(), &h); st != 0) return st;
      }
    }
    e.index = -1;
    e.binName[0] = '\0';
    e.grpPos = -1;
  }
  RestoreVersions();
  return 0;
}

// Puts a detached object back after its old previous member (the data
// deletion that followed the detach failed).
void Reattach(int head, int prev, JsObjHandle* h) {
  if (JgOm && JgOm->undoOn) return;  // rolled back by the caller's mark
  if (head >= 1 && prev >= 1) OmDocGrpIns(JgOm, ObjActiveBin(), head, h, prev);
}

// The object leaves its group before its data object goes, so that a
// detach that fails leaves the feature whole; a data deletion that fails
// puts the object back where it was.
int Start(int index) {
  if (int st = CdObjReuse(0, nullptr); st != 0) return st;
  JsObjHandle h{index, nullptr, 0};
  if (OmUpdHandleErr(&h) != 0) return 1;
  int grpPos = -1;
  if (JgDbObjCalls.ftrIsAsmFtr && JgDbObjCalls.ftrIsAsmFtr(&h)) {
    int next = -1;
    if (OmGrpNext(index, &next) == 0 && next >= 1 && next != index) {
      int head = -1;
      int pos = 0;
      if (OmGrpHead(index, &head) == 0 && OmGrpElemPos(head, index, &pos) == 0) grpPos = pos;
    }
  }
  OmUpdHandle(&h);
  const int head = h.obj->grpHead;
  const int prev = h.obj->grpPrev;
  const int mark = (JgOm && JgOm->undoOn) ? OmXnOpCnt() : -1;
  if (int st = OmDocGrpRem(JgOm, ObjActiveBin(), &h); st != 0) return st;
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodData, nullptr, nullptr);
  if (int st = ObjMsgSend(&h, &m); st != 0) {
    if (mark >= 0) OmXnUndoTo(mark);
    Reattach(head, prev, &h);
    return st;
  }
  JsOmName proxy{};
  OmNameProxy(&proxy, JgFtrName, static_cast<int>(sizeof JgFtrName));
  CdObjGetName(&h, &proxy);
  JkStrTrunc(JgFtrName, static_cast<int>(sizeof JgFtrName));
  JsObjReuseEntry& e = Cur();
  CopyName(e.ftrName, sizeof e.ftrName, JgFtrName);
  JsObjBin* bin = ObjActiveBin();
  CopyName(e.binName, sizeof e.binName, bin ? bin->name : "");
  e.index = index;
  e.grpPos = grpPos;
  int version = 0;
  if (CdObjVarGet(&h, kVarFtrVersion, &version) == 0) JgFtrVersion = version;
  e.ftrVersion = static_cast<uint32_t>(JgFtrVersion);
  uint8_t lbl = 0;
  if (CdObjVarGet(&h, kVarLblVersion, &lbl) == 0) {
    LblVersion(lbl);
    e.lblVersion = lbl;
  } else {
    e.lblVersion = kLblNone;
  }
  return 0;
}

int Forget(const CallScope& call) {
  JsObjReuseEntry& e = Cur();
  e.index = -1;
  e.grpPos = -1;
  e.binName[0] = '\0';
  if (call.outermost()) {
    e.ftrName[0] = '\0';
    JgFtrName[0] = '\0';
  }
  RestoreVersions();
  return 0;
}

int Push() {
  ReuseState& s = State();
  if (s.level >= kCdObjReuseTop) {
    JkErrLogNum(JkDbErrID(), kErrLevelFull, "CdObjReuse", 0);
    return kCdObjReuseFull;
  }
  const int lbl = LblVersion(kLblNone);
  JsObjReuseEntry& e = Cur();
  CopyName(e.ftrName, sizeof e.ftrName, JgFtrName);
  e.ftrVersion = static_cast<uint32_t>(JgFtrVersion);
  e.lblVersion = static_cast<uint8_t>(lbl);
  ++s.level;
  Cur() = EmptyEntry(static_cast<uint32_t>(JgFtrVersion), 0, static_cast<uint8_t>(lbl));
  JgFtrName[0] = '\0';
  return 0;
}

int Pop() {
  ReuseState& s = State();
  if (s.level <= 0) {
    JkErrLogNum(JkDbErrID(), kErrLevelEmpty, "CdObjReuse", 0);
    return kCdObjReuseEmpty;
  }
  --s.level;
  const JsObjReuseEntry& e = Cur();
  CopyName(JgFtrName, sizeof JgFtrName, e.ftrName);
  JgFtrVersion = static_cast<int>(e.ftrVersion);
  LblVersion(e.lblVersion);
  return 0;
}

}  // namespace

int CdObjReuse(int mode, int* value) {
  try {
    CallScope call;
    switch (mode) {
      case 1:
        if (!value) return DbErrLog(kDbErrNullArg, "CdObjReuse");
        if (*value < 0 || JgCdRollbackIsActive) return 0;
        return Start(*value);
      case 0: return JgCdRollbackIsActive ? 0 : Finish(call);
      case -1:
        if (!value) return DbErrLog(kDbErrNullArg, "CdObjReuse");
        *value = JgCdRollbackIsActive ? -1 : Cur().index;
        return 0;
      case -2: return JgCdRollbackIsActive ? 0 : Forget(call);
      case -3: return Push();
      case -4: return Pop();
      case -5:
        if (!value) return DbErrLog(kDbErrNullArg, "CdObjReuse");
        *value = Cur().grpPos;
        return 0;
      default: return 0;
    }
  } catch (...) {
    return DbErrCaught("CdObjReuse");
  }
}

int CdObjReuseZero() {
  try {
    if (!JgReuseZero) return 0;
    if (Cur().index >= 1) {
      if (ApBaseFunc keep = ApBaseGetFunction(ApBase(kFnReuseKeep)); keep && ApBaseCast<int()>(keep)() == 0) {
        if (int st = CdObjReuse(0, nullptr); st != 0) return st;
        if (ApBaseFunc show = ApBaseGetFunction(ApBase(kFnReuseShow)))
          ApBaseCast<int(int, const char*)>(show)(0, JkMsg(JkDbMsgID(), kMsgReuseDone));
      }
    }
    if (JgReuseZero) {
      JgFtrVersion = JgCadVersion;
      JgFtrName[0] = '\0';
      Cur().ftrVersion = static_cast<uint32_t>(JgCadVersion);
      Cur().ftrName[0] = '\0';
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjReuseZero");
  }
}

#ifdef TARVO_TEST_HOOKS
int CdObjReuseTestLevel() { return State().level; }
JsObjReuseEntry CdObjReuseTestEntry() { return Cur(); }
void CdObjReuseTestReset() {
  ReuseState& s = State();
  for (auto& e : s.entries) e = EmptyEntry(static_cast<uint32_t>(JgCadVersion), -1, kLblDefault);
  s.level = 0;
  s.nesting = 0;
  JgFtrName[0] = '\0';
}
#endif  // TARVO_TEST_HOOKS
