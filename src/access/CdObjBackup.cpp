// Automatic backup of history objects.
#include "access/CdObjBackup.h"

#include "access/CdObjMsg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr uint8_t kAttached = 0x10;
constexpr uint8_t kBackupSkip = 0x20;
constexpr uint8_t kBackupObject = 0x80;
constexpr uint8_t kCopyKeepsBackup = 0x08 | 0x10 | 0x40;  // backup bits a copy takes from its source
constexpr uint8_t kCopyKeepsFlags = 0x40 | 0x80;          // header flag bits a copy takes
constexpr uint8_t kCopySets = kOmBackupTakesPart | kOmBackupDone | kOmBackupCopy;
constexpr int32_t kVarTopoIdx = 29;

bool AutoBackupTest(uint8_t b) {
  return (b & (kOmBackupTakesPart | kAttached | kBackupSkip)) != 0 || b >= kBackupObject;
}

int BackupCreate(int index, int source) {
  if (!JkDbBackupCreate) return DbErrLog(kDbErrInternal, "CdBackupCreate: no backup entries");
  return JkDbBackupCreate(index, source, nullptr);
}

int BackupUpdate(int index) {
  if (!JkDbBackupUpdate) return DbErrLog(kDbErrInternal, "CdBackupUpdate: no backup entries");
  return JkDbBackupUpdate(index, 0);
}

int AnyCb(JsObjHandle* h, JsObjMsg*) {
  JsObjHandle probe{h->idx, nullptr, 0};
  return CdObjIsAutoBackup(&probe) ? kOmTravStop : 0;
}

// Restores JgOmSparseExpandOff on every way out.
class SparseExpandOff {
 public:
  SparseExpandOff() : saved_(JgOmSparseExpandOff) { JgOmSparseExpandOff = 1; }
  ~SparseExpandOff() { JgOmSparseExpandOff = saved_; }
  SparseExpandOff(const SparseExpandOff&) = delete;
  SparseExpandOff& operator=(const SparseExpandOff&) = delete;

 private:
  int saved_;
};

int CopyToBackupBin(JsObjBin* bin, JsObjHandle* h) {
  JsObjHandle copy{-1, nullptr, 0};
  int st = OmObjCopyUtil(bin, h, 4, &copy, 0, 0);
  if (st != 0) return st;
  if (OmUpdHandle_NoSwap(h) != 0) return 1;  // adding may move headers
  JsOmObj* src = h->obj;
  JsOmObj* c = copy.obj;
  c->grpNext = src->grpNext;
  c->grpPrev = src->grpPrev;
  c->grpHead = src->grpHead;
  c->owner = src->owner;
  c->flags = static_cast<uint8_t>((c->flags & ~kCopyKeepsFlags) | (src->flags & kCopyKeepsFlags));
  c->backupFlags = static_cast<uint8_t>((src->backupFlags & kCopyKeepsBackup) | kCopySets);
  if (c->classId == kCdClsShell || c->classId == kCdClsFace) {
    int32_t code = kVarTopoIdx;
    int32_t none = -1;
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodVar, &code, &none);
    OmDocObjMsg(JgOm, bin, &copy, &m);
  }
  st = BackupCreate(copy.idx, h->idx);
  if (st != 0) {
    // An unlinked copy would be an orphan in the backup bin.
    JsObjHandle del{copy.idx, nullptr, 0};
    OmDocObjDel(JgOm, bin, &del);
    return st;
  }
  OmObjBackedUp(h);
  return 99;
}
}  // namespace

int CdObjIsAutoBackup(JsObjHandle* h) {
  if (!h || OmUpdHandle_NoSwap(h) != 0) return 0;
  return AutoBackupTest(h->obj->backupFlags) ? 1 : 0;
}

int CdObjIsAutoBackupIdx(int index) {
  JsObjHandle h{index, nullptr, 0};
  return CdObjIsAutoBackup(&h);
}

int CdObjIsAutoAttachIdx(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (OmUpdHandle_NoSwap(&h) != 0) return 0;
  return (h.obj->backupFlags & kAttached) != 0 ? 1 : 0;
}

int CdObjAnyAutoBackup(JsObjHandle* h) {
  try {
    if (!h) return 0;
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodTrav, nullptr, reinterpret_cast<const void*>(&AnyCb));
    return OmDocNetMsg(JgOm, ObjActiveBin(), h, &m) != 0 ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdObjAnyAutoBackup");
    return 0;
  }
}

int CdObjAutoBackup(int mode, void* ctx, intptr_t arg, JsObjHandle* h) {
  try {
    if (!h) return DbErrLog(kDbErrNullArg, "CdObjAutoBackup");
    if (OmUpdHandle_NoSwap(h) != 0) return 1;
    const uint8_t b = h->obj->backupFlags;
    if (JgOmAutoBackupOption != 0 && (JgOmAutoBackupOption <= 2 || b < kBackupObject)) return 0;
    if ((b & kOmBackupTakesPart) == 0 || (b & (kOmBackupCopy | kBackupSkip)) != 0) return 0;
    SparseExpandOff sparse;
    const bool backedUp = (b & kOmBackupDone) != 0;
    if (OmObjIsDisplay(h) && !backedUp) return 0;
    if (mode != 0) {
      int st = OmDocGrpRemForBackup(ctx, arg, h);
      if (st != 0) return st;
      st = backedUp ? BackupUpdate(h->idx) : BackupCreate(h->idx, -1);
      return st != 0 ? st : 99;
    }
    if (backedUp) return 0;
    auto* bin = static_cast<JsObjBin*>(ctx);
    if (!bin) return DbErrLog(kDbErrNullArg, "CdObjAutoBackup");
    return CopyToBackupBin(bin, h);
  } catch (...) {
    return DbErrCaught("CdObjAutoBackup");
  }
}
