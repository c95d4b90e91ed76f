// The handlers of backup records (class 191), their reader and writer
// (two integers; a record under the manager's write mark writes its copy
// as -1) and the registrar.
#include <cstdio>

#include "assembly/CdAssyHnd.h"
#include "assembly/CdBackup.h"
#include "assembly/CdBackupInt.h"
#include "assembly/CdCfgInt.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "feature/CdFixIdx.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Backup;

namespace {

using R = JsCdBackupRec;
constexpr int kVarCopy = 51;          // the backup copy
constexpr int kVarLive = 378;         // the live object
constexpr int kOmMsgClassName = 136;  // the object manager's text of the class
constexpr int kClsEdge = 46;

// Checks nothing itself. The handlers that use it are registered through Guarded, which hands the
// expected record size to GuardedRun.
R* Stored(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

// Takes an int pointer where the other handlers take a message, so it cannot go through Guarded
// and is registered as it stands. It never looks at the record.
int StoredSize(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdBackup method 0");
  *size = kCdBackupSize;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Stored(h);
  const char* cls = JkMsg(JkOmMsgID(), kOmMsgClassName);
  JsObjHandle c{r.idxObj, nullptr, 0};
  char line[256];
  // The long heading needs a copy that can still be resolved. For an emptied or dangling index
  // only the class text and the record's own index are printed; both stored indices follow in
  // either case, even when they are -1.
  if (r.idxObj < 1 || OmUpdHandle(&c) != 0 || !c.obj) {
    std::snprintf(line, sizeof(line), "%s (%d)\n", cls, h->idx);
  } else {
    const char* name = OmObjClassName(static_cast<int>(c.obj->classId));
    std::snprintf(line, sizeof(line), "%s (%d) - %s <%d %d> %s\n", cls, h->idx, name ? name : "", c.obj->carried[0],
                  c.obj->carried[1], (c.obj->flags & 0x40) ? "head" : "");
  }
  CdPrtLine(msg, line);
  std::snprintf(line, sizeof(line), "   idx_obj = %d\n", r.idxObj);
  CdPrtLine(msg, line);
  std::snprintf(line, sizeof(line), "   idx_mod = %d\n", r.idxMod);
  CdPrtLine(msg, line);
  return 0;
}

// Both indices have to follow their objects to the new numbering. The record is touched before
// they are changed in place, and if the copy's mapping fails the live index is not tried.
int Remap(JsObjHandle* h, JsObjMsg*) {
  auto* w = static_cast<R*>(Cfg::TouchRec(h));
  if (!w) return 1;
  return OmIdxMap1(&w->idxObj) != 0 || OmIdxMap1(&w->idxMod) != 0 ? 1 : 0;
}

// Only methods 4 and 10 are passed on, and only to the copy. The live object is never reached
// through its backup record, so what such a message does to the record's net leaves the part's
// object out.
int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Stored(h);
  if (r.idxObj < 1) return 0;
  if (msg->method == 4 || msg->method == 10) return OmNetMsgIdx(r.idxObj, msg);
  return 0;
}

int IdxCheck(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Stored(h);
  if (CdFixIdx(h, -1, &r->idxObj) != 0) return 1;
  // Read again after each CdFixIdx: the call gets the handle and may change the record, so the
  // earlier pointer must not be relied on.
  r = Stored(h);
  if (CdFixIdx(h, -1, &r->idxMod) != 0) return 1;
  r = Stored(h);
  // Runs only with the corruption check on. The class is looked up in the record's own bin, and
  // just an edge copy gets the message passed on.
  if (JgDbCorruptionCheck && r->idxObj >= 1 && OmBinObjClassIdx(h->obj->bin, r->idxObj) == kClsEdge)
    return OmNetMsgIdx(r->idxObj, msg);
  return 0;
}

// The sign of the code chooses the direction: -51 reads the copy and 51 writes it, while -378 and
// 378 do the same for the live object. An unknown code is set to 0 and returns 0, which happens
// before the value pointer is tested.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdBackup method 27");
  const int which = *code < 0 ? -*code : *code;
  auto* value = reinterpret_cast<int32_t*>(msg->arg2);
  if (which != kVarCopy && which != kVarLive) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdBackup method 27: no value");
  if (*code < 0) {
    *value = which == kVarCopy ? Stored(h)->idxObj : Stored(h)->idxMod;
    return 0;
  }
  // Only a write touches the record, so a query leaves it unmarked.
  auto* w = static_cast<R*>(Cfg::TouchRec(h));
  if (!w) return 1;
  (which == kVarCopy ? w->idxObj : w->idxMod) = *value;
  return 0;
}

// The handler is a template argument, so each use makes a plain function that fits the method
// table and runs its handler through GuardedRun.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return Assy::GuardedRun(h, msg, kCdBackupSize, "CdBackup handler", F);
}

int ReviseNone(intptr_t, JsOmObj*) { return 0; }

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  msg->arg2 = reinterpret_cast<uintptr_t>(JkMsg(JkOmMsgID(), kOmMsgClassName));
  return 0;
}

}  // namespace

// The record field by field; a record under the write mark keeps its copy
// out of the stream (-1).
int CdBackupIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  // Cleared before any test, so a failing call does not leave the caller with an old encoder
  // pointer.
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdBackupIo");
  try {
    const bool reading = ctx == nullptr;
    // A null ctx means reading. Only a writer has to bring a full record; when reading, the record
    // comes from OmEncodeInit.
    if (!reading && (!head->record || head->size < kCdBackupSize))
      return DbErrLog(kDbErrBadArg, "CdBackupIo: short record");
    uint8_t version = 0;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, kCdBackupSize, &e, &r) != 0) return 1;
    // The stream value goes through a local so that the mark changes only what is written: {40,
    // 12} goes out as -1, 12 while memory keeps 40.
    int32_t copy = r->idxObj;
    // The mark does not fit a positive signed 32-bit integer, hence the comparison as unsigned.
    if (!reading && static_cast<uint32_t>(head->backupRec) == kCdBackupWriteMark) copy = -1;
    OmIoInt(e, &copy);
    r->idxObj = reading ? copy : r->idxObj;
    // The copy comes first and the live index second in both directions. Swapping the two calls
    // would misread stored records.
    OmIoInt(e, &r->idxMod);
    return OmEncodeEnd(ctx, e, kCdBackupSize, outRec, outSize, outEnc) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdBackupIo");
  }
}

void CdClass191Setup() {
  constexpr int c = kCdClsBackup;
  OmReviseSet(c, ReviseNone, kCdBackupRevision, kCdBackupSize);
  OmIoSet(c, CdBackupIo);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetMsg>);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassName>);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<IdxCheck>);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
}
