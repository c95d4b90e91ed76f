// State accessors of history objects.
#include "access/CdObjState.h"

#include <optional>

#include "access/ActiveSlotScope.h"
#include "access/CdAccessState.h"
#include "access/CdObjMsg.h"
#include "access/CdObjName.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "access/InactiveReadScope.h"
#include "access/UndoOffScope.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kVarExplicit = 78;
constexpr int kVarFtrVersion = 84;
constexpr int kVarAppVersion = 103;
constexpr int kVarReplayGroup = 366;
constexpr int kFnNewerFile = 73;
constexpr int kNameListObj = 4;
constexpr int kTargNameCap = 32;
constexpr int kNoteCap = 128;

int Send(JsObjHandle* h, uint32_t method, const void* a1, const void* a2, const char* op) {
  return ObjMsgSendOp(h, method, a1, a2, op);
}

int SendIdx(int index, uint32_t method, const void* a1, const void* a2, uint8_t flag, const char* op) {
  try {
    JsObjMsg m;
    ObjMsgMake(&m, method, a1, a2);
    m.flag = flag;
    return OmDocObjMsgIdx(JgOm, ObjActiveBin(), index, &m);
  } catch (...) {
    return DbErrCaught(op);
  }
}

int Regen(JsObjHandle* h, const JsObjRegenCtx& ctx, bool raise, const char* op) {
  JsObjRegenCtx c = ctx;
  const int saved = JgCdRegenIsActive;
  if (raise) JgCdRegenIsActive = 1;
  const int st = Send(h, kOmMethodRegen, &c, nullptr, op);
  JgCdRegenIsActive = saved;
  return st;
}

int NetSend(int index, uint32_t method, const void* a1) {
  JsObjMsg m;
  ObjMsgMake(&m, method, a1, nullptr);
  return OmNetMsgIdx(index, &m);
}

// The active target's name for the newer-file note: the target's name
// (CdTargName), else, for a target without an object, its root name; at
// most 32 characters.
void TargName(char* out, int size) {
  out[0] = '\0';
  JsTargObj* t = JgTargObj;
  if (!t) return;
  JkSprintf(out, size, "%s", t->handle.idx > 0 ? CdTargName() : t->rootName);
}
}  // namespace

int CdObjSuppress(JsObjHandle* h, int flag) { return Send(h, kOmMethodSuppress, &flag, nullptr, "CdObjSuppress"); }

int CdObjLockEditGet(JsObjHandle* h, uint8_t* lock) {
  if (!lock) return DbErrLog(kDbErrNullArg, "CdObjLockEditGet");
  *lock = 0;
  return Send(h, kOmMethodLockEdit, nullptr, lock, "CdObjLockEditGet");
}

int CdObjLockEditSet(JsObjHandle* h, int value) {
  return Send(h, kOmMethodLockEdit, &value, nullptr, "CdObjLockEditSet");
}

int CdObjIsFrozen(int index) {
  if (index < 1) return 0;
  int32_t value = 0;
  JsObjHandle h{index, nullptr, 0};
  Send(&h, kOmMethodFrozen, nullptr, &value, "CdObjIsFrozen");
  return value;
}

int CdObjFrozenSet(int index, int value) {
  if (index < 1) return 0;
  JsObjHandle h{index, nullptr, 0};
  return Send(&h, kOmMethodFrozen, &value, nullptr, "CdObjFrozenSet");
}

int CdObjRegen2(JsObjHandle* h, int flag) {
  JsObjRegenCtx ctx{};
  ctx.flag = static_cast<uint8_t>(flag);
  return Regen(h, ctx, true, "CdObjRegen2");
}

int CdObjRegen(JsObjHandle* h) { return CdObjRegen2(h, 0); }

int CdObjRegenIdx(int index) {
  if (index < 1) return 0;
  JsObjHandle h{index, nullptr, 0};
  return CdObjRegen2(&h, 0);
}

int CdObjRegen_SkipXform(JsObjHandle* h) {
  JsObjRegenCtx ctx{};
  ctx.skipXform = 1;
  return Regen(h, ctx, false, "CdObjRegen_SkipXform");
}

int CdObjLastMod(int index) { return SendIdx(index, kOmMethodLastMod, nullptr, nullptr, 0, "CdObjLastMod"); }

int CdObjInqLastMod(int index, uint32_t* stamp) {
  if (!stamp) return DbErrLog(kDbErrNullArg, "CdObjInqLastMod");
  *stamp = 0;
  return SendIdx(index, kOmMethodLastMod, stamp, stamp, 0, "CdObjInqLastMod");
}

int CdObjMsgIdxSend(int index, uint32_t* stamp) {
  if (!stamp) return DbErrLog(kDbErrNullArg, "CdObjMsgIdxSend");
  *stamp = 0;
  return SendIdx(index, kOmMethodLastMod, stamp, stamp, 1, "CdObjMsgIdxSend");
}

int CdObjLastRegen(int index) { return SendIdx(index, kOmMethodLastRegen, nullptr, nullptr, 0, "CdObjLastRegen"); }

int CdObjInqLastRegen(int index, uint32_t* stamp) {
  if (!stamp) return DbErrLog(kDbErrNullArg, "CdObjInqLastRegen");
  return SendIdx(index, kOmMethodLastRegen, stamp, stamp, 0, "CdObjInqLastRegen");
}

int CdObjStartMod(int index) { return SendIdx(index, kOmMethodStartMod, nullptr, nullptr, 0, "CdObjStartMod"); }

int CdObjStartModGet(int index, uint32_t* stamp) {
  if (!stamp) return DbErrLog(kDbErrNullArg, "CdObjStartModGet");
  *stamp = 0;
  return SendIdx(index, kOmMethodStartMod, stamp, stamp, 0, "CdObjStartModGet");
}

int CdObjIsMod(int index, intptr_t a, intptr_t b) {
  return SendIdx(index, kOmMethodIsMod, reinterpret_cast<const void*>(a), reinterpret_cast<const void*>(b), 0,
                 "CdObjIsMod");
}

int CdObjCvtLbl(int index, int slot, int flag, int noUndo) {
  try {
    std::optional<ActiveSlotScope> slotScope;
    if (slot >= 0) slotScope.emplace(slot);
    std::optional<UndoOffScope> undo;
    if (noUndo) undo.emplace();
    const int32_t word = flag == 0 ? 1 : 0;
    return NetSend(index, kOmMethodCvtLbl, &word);
  } catch (...) {
    return DbErrCaught("CdObjCvtLbl");
  }
}

int CdObjToFrac(int index) {
  try {
    ActiveSlotScope slot(0);
    UndoOffScope undo;
    return NetSend(index, kOmMethodToFrac, nullptr);
  } catch (...) {
    return DbErrCaught("CdObjToFrac");
  }
}

int CdObjIsExplicit(JsObjHandle* h) {
  try {
    if (!h || OmUpdHandle(h) != 0) return 0;
    uint8_t value = 0;
    InactiveReadScope read(nullptr, h);
    CdObjVarGet(h, kVarExplicit, &value);
    return value;
  } catch (...) {
    DbErrCaught("CdObjIsExplicit");
    return 0;
  }
}

int CdObjIsExplicitIdx(int index) {
  JsObjHandle h{index, nullptr, 0};
  return CdObjIsExplicit(&h);
}

int CdObjInReplayList(int index) {
  try {
    const int targ = CdTargIdx();
    if (targ < 1) return 0;
    ActiveSlotScope slot(kCdTargSlot);
    int32_t group = -1;
    JsObjHandle t{targ, nullptr, 0};
    CdObjVarGet(&t, kVarReplayGroup, &group);
    int result = 0;
    JsObjHandle h{index, nullptr, 0};
    OmObjInGrp(&h, group, &result);
    return result;
  } catch (...) {
    DbErrCaught("CdObjInReplayList");
    return 0;
  }
}

int CdObjVersionCheck(JsObjHandle* h) {
  try {
    if (!h) {
      DbErrLog(kDbErrNullArg, "CdObjVersionCheck");
      return 0;
    }
    int32_t version = 0;
    CdObjVarGet(h, kVarAppVersion, &version);
    if (version == 0) CdObjVarGet(h, kVarFtrVersion, &version);
    if (version <= JgCadVersion) return 0;
    char name[kTargNameCap];
    TargName(name, sizeof(name));
    if (name[0] == '\0') return 1;
    char note[kNoteCap];
    JkSprintf(note, sizeof(note), "%s%s", name, OmActiveFile());
    UndoOffScope undo;
    ActiveSlotScope slot(0);
    JsObjBin* bin = ObjActiveBin();
    JsObjHandle list{kNameListObj, nullptr, 0};
    int pos = -1;
    // The once-per-file note lives in the name list that object 4 heads.
    if (bin && OmObjInactiveIdx(kNameListObj) == 0 && OmUpdHandle(&list) == 0 &&
        list.obj->classId == kOmClassNameList && OmBinNameListGet(bin, &list, note, &pos) != 0) {
      OmDocNameListIns(JgOm, bin, &list, note, -1, 8);
      if (ApBaseFunc f = ApBaseGetFunction(ApBase(kFnNewerFile))) ApBaseCast<int()>(f)();
      JkErrLogFmt(JkDbErrID(), kDbErrNewerVersion, "", 0, name, version / 100.0);
    }
    return 1;
  } catch (...) {
    DbErrCaught("CdObjVersionCheck");
    return 0;
  }
}
