// Display indices of object records: revision on load, clearing, deletion,
// emptying and placeholders, and their transfer through the record stream.
#include "access/CdDispIdx.h"

#include "access/AccessHooks.h"
#include "access/CdObjMsg.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

using Halvern::Tarvo::Db::ObjActiveBin;

namespace {

constexpr uint8_t kBackup = kOmBackupTakesPart;
constexpr uint8_t kRebuildOnLoad = kOmBackupCopy;
constexpr uint8_t kBackupCarried = kBackup | 32 | 128;

// The per-vertex record of the triangulation, through its hook.
int DispIdxTriVtx2Create(int mode, int* index) {
  if (!JkDbTriVtx2Create) return DbErrLog(kDbErrNoService, "CdTriVtx2Create");
  return JkDbTriVtx2Create(mode, index) != 0 ? 1 : 0;
}

bool HasBackup(const JsOmObj* o) { return o && (o->backupFlags & kBackup) != 0; }
int ClassOf(const JsObjHandle* h) { return h && h->obj ? h->obj->classId : -1; }
// The owner's object through a refreshed handle (callers pass {index, null,
// 0} as often as a live one); null when the handle names no object.
const JsOmObj* OwnerObj(JsObjHandle* owner) { return OmUpdHandle(owner) == 0 ? owner->obj : nullptr; }

int TouchOnce(JsObjHandle* owner, int* touched) {
  if (touched && *touched) return 0;
  const int st = OmDocObjTouch(JgOm, ObjActiveBin(), owner);
  if (st == 0 && touched) *touched = 1;
  return st;
}

// Class of the object index names in the active bin; -1 when none.
int NamedClass(int index) {
  if (index < 1) return -1;
  JsObjHandle h{};
  if (OmBinObjGet(ObjActiveBin(), index, &h) != 0 || !h.obj) return -1;
  return h.obj->classId;
}

bool KindTakes(int kind, int cls, int index) {
  switch (kind) {
    case 0:
    case 1: return cls == 14 || cls == 74 || cls == 75;
    case 2: return cls == 14 || cls == 66 || cls == 157 || cls == 158;
    case 3: return cls == 14 || ((cls == 155 || cls == 160 || cls == 161) && !OmNetHasProblem(index));
    case 4: return cls == 14 || cls == 154 || (cls == kCdClsTriVtx2 && !OmNetHasProblem(index));
    case 5: return cls == 14 || cls == 151;
    default: return false;
  }
}

int SetBackupCb(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !msg) return 0;
  const int flags = static_cast<int>(msg->arg1);
  h->obj->backupFlags |= kBackup;
  h->obj->backupFlags |= static_cast<uint8_t>(flags & (32 | 128));
  return 0;
}

// The check of a read index, once the bin is in place. Its failure leaves
// the index without a display object, as it always has: not a failed load.
int ReviseStep(JsOmObj* owner, int32_t* field, int kind) {
  CdDispIdxRevise(owner, kind, field);
  return 0;
}

}  // namespace

int CdIoDispIdx(JsOmEncoder* s, JsOmObj* record, int kind, int* index) {
  if (!s || !index) return DbErrLog(kDbErrNullArg, "CdIoDispIdx");
  if (s->direction == 0) {
    if (OmIoInt(s, index) != 0 || s->status != 0) return s->status;
    // The index is checked against the object it names, and a placeholder
    // made, in the bin being read once all its objects are in place: read
    // here, it would be checked in another bin (or against objects not yet
    // read) and its placeholder made there.
    if (!record) {
      CdDispIdxRevise(record, kind, index);
    } else if (OmLoadDefer(record, index, ReviseStep, kind) != 0) {
      *index = kCdDispIdxNone;
    }
    return s->status;
  }
  int32_t stored = *index;
  if (stored > 0 && record && record->dispMarker == kOmDispTransient) stored = kCdDispIdxTransient;
  OmIoInt(s, &stored);
  return s->status;
}

int CdDispIdxRevise(JsOmObj* record, int kind, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdDispIdxRevise");
  if (JgDispIdxDisable || *index == kCdDispIdxCleared) return 0;
  if (*index != kCdDispIdxTransient && kind < 6) {
    if (kind == 1 && *index < 1) {
      *index = kCdDispIdxNone;
      return 0;
    }
    if (KindTakes(kind, NamedClass(*index), *index)) return 0;
    if (kind == 2) {
      *index = kCdDispIdxNone;
      return 0;
    }
  }
  if (record && (record->backupFlags & kRebuildOnLoad)) {
    *index = kCdDispIdxCleared;
    return 0;
  }
  *index = kCdDispIdxNone;
  if (kind != 4) {
    if (OmNullCreateReviseIdx(0, index, record) != 0) {
      *index = kCdDispIdxNone;
      return 1;
    }
    JsObjHandle made{*index, nullptr, 0};
    if (HasBackup(record) && OmUpdHandle(&made) == 0 && made.obj)
      made.obj->backupFlags |= static_cast<uint8_t>(record->backupFlags & kBackupCarried);
    return 0;
  }
  int made = kCdDispIdxNone;
  if (DispIdxTriVtx2Create(1, &made) != 0) return 1;
  *index = made;
  if (record) {
    record->flags |= 0x03;
    record->cache0 = 0;
    record->cache1 = 0;
    if (HasBackup(record)) return CdIoSetBackupFlags(made, record->backupFlags);
  }
  return 0;
}

int CdDispIdxClear(JsObjHandle* owner, int* index, int* touched) {
  if (!owner || !index) return DbErrLog(kDbErrNullArg, "CdDispIdxClear");
  if (*index < 1 && !(HasBackup(OwnerObj(owner)) && ClassOf(owner) != kCdClsNurbCurve && *index != kCdDispIdxCleared))
    return 0;
  const int st = TouchOnce(owner, touched);
  *index = kCdDispIdxCleared;
  return st;
}

namespace {

int DeleteTo(JsObjHandle* owner, int* index, int* touched, int after) {
  const int st = TouchOnce(owner, touched);
  if (*index >= 1 && OmObjIsDisplayIdx(*index)) OmDocNetDelIdx(JgOm, ObjActiveBin(), *index);
  *index = after;
  return st;
}

}  // namespace

int CdDispIdxDelete(JsObjHandle* owner, int* index, int* touched) {
  if (!owner || !index) return DbErrLog(kDbErrNullArg, "CdDispIdxDelete");
  if (*index < 1) return 0;
  return DeleteTo(owner, index, touched, kCdDispIdxCleared);
}

int CdDispIdxPermDelete(JsObjHandle* owner, int* index, int* touched) {
  if (!owner || !index) return DbErrLog(kDbErrNullArg, "CdDispIdxPermDelete");
  if (*index < 1 && !(HasBackup(OwnerObj(owner)) && *index != kCdDispIdxNone && *index != kCdDispIdxCleared)) return 0;
  return DeleteTo(owner, index, touched, kCdDispIdxNone);
}

int CdDispIdxZero(JsObjHandle* owner, int* index, int* touched) {
  if (!owner || !index) return DbErrLog(kDbErrNullArg, "CdDispIdxZero");
  const bool names = *index >= 1 && OmObjIsDisplayIdx(*index);
  if (!names && *index != kCdDispIdxCleared && *index != kCdDispIdxTransient) {
    if (TouchOnce(owner, touched) != 0 || OmNullCreateForDisplay(index) != 0) {
      *index = kCdDispIdxNone;
      return 1;
    }
    return 0;
  }
  if (*index < 1) return 0;
  if (OmDocObjZero(JgOm, ObjActiveBin(), *index) != 0) {
    *index = kCdDispIdxNone;
    return 1;
  }
  return 0;
}

int CdDispPlaceholder(JsObjHandle* owner, int kind, int* index) {
  if (!owner || !index) return DbErrLog(kDbErrNullArg, "CdDispPlaceholder");
  const bool backup = HasBackup(OwnerObj(owner));
  if (!(*index == kCdDispIdxCleared || (backup && *index < 1 && ClassOf(owner) != kCdClsNurbCurve))) return 0;
  if (OmDocObjTouch(JgOm, ObjActiveBin(), owner) != 0) return 1;
  int made = kCdDispIdxNone;
  if (kind != 0 ? DispIdxTriVtx2Create(0, &made) != 0 : OmNullCreateForDisplay(&made) != 0) return 1;
  *index = made;
  if (backup) return CdIoSetBackupFlags(made, owner->obj ? owner->obj->backupFlags : 0);
  return 0;
}

int CdIoSetBackupFlags(int index, int flags) {
  JsObjMsg m{};
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = static_cast<uintptr_t>(flags);
  m.arg2 = reinterpret_cast<uintptr_t>(&SetBackupCb);
  return OmNetMsgIdx(index, &m);
}
