// Handles: refreshing the header word from the index, class tests and the
// object state bits callers ask about.
#include "om/OmHandle.h"

#include <cstdio>

#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmStore.h"

namespace {
// report: a dead handle is logged too (the Err forms); a null handle is a
// bad argument in every form.
int Upd(JsObjBin* bin, JsObjHandle* h, bool report) {
  if (!h) return OmStoreErr(kOmErrBadArg, "null handle");
  JsObjBin* b = OmStoreBin(nullptr, bin);
  JsOmObj* o = OmStoreFind(b, h->idx);
  if (!o) {
    h->obj = nullptr;
    if (report) {
      char t[64];
      std::snprintf(t, sizeof(t), "index %d", h->idx);
      OmStoreErr(kOmErrNoObject, t);
    }
    return 1;
  }
  h->obj = o;
  return 0;
}

bool IsDisplayClass(int c) {
  return c == 14 || c == 66 || c == 74 || c == 75 || c == 151 || c == 154 || c == 155 || (c >= 157 && c <= 161);
}
}  // namespace

int OmUpdHandle(JsObjHandle* h) { return Upd(nullptr, h, false); }
int OmUpdHandleErr(JsObjHandle* h) { return Upd(nullptr, h, true); }
int OmUpdHandle_NoSwap(JsObjHandle* h) { return Upd(nullptr, h, false); }
int OmUpdHandleErr_NoSwap(JsObjHandle* h) { return Upd(nullptr, h, true); }
int OmUpdHandle_Fast(JsObjHandle* h) { return Upd(nullptr, h, false); }
int OmUpdHandle_Bin(JsObjBin* bin, JsObjHandle* h) {
  if (!bin) return OmStoreErr(kOmErrNoBin, "OmUpdHandle_Bin");
  return Upd(bin, h, false);
}
int OmUpdHandleErr_Bin(JsObjBin* bin, JsObjHandle* h) {
  if (!bin) return OmStoreErr(kOmErrNoBin, "OmUpdHandleErr_Bin");
  return Upd(bin, h, true);
}

int OmBinObjClass(JsObjBin* bin, JsObjHandle* h) {
  if (Upd(bin, h, false) != 0) return kOmNoClass;
  return h->obj->classId;
}

int OmBinObjClassIdx(JsObjBin* bin, int index) {
  JsObjHandle h{index, nullptr, 0};
  return OmBinObjClass(bin, &h);
}

int OmBinObjClassErr(JsObjBin* bin, JsObjHandle* h, int cls) {
  if (Upd(bin, h, true) != 0) return 1;
  if (h->obj->classId != cls) {
    char t[96];
    std::snprintf(t, sizeof(t), "index %d: class %d, expected %d", h->idx, h->obj->classId, cls);
    return OmStoreErr(kOmErrWrongClass, t);
  }
  return 0;
}

int OmBinObjCheck(JsObjBin* bin, JsObjHandle* h, int cls) {
  if (Upd(bin, h, false) != 0) return 1;
  return h->obj->classId == cls ? 0 : 1;
}

int OmBinObjInactive(JsObjBin* bin, JsObjHandle* h) {
  if (Upd(bin, h, false) != 0) return 0;
  return (h->obj->flags & 0x10) ? 1 : 0;
}

int OmObjInactiveIdx(int index) {
  JsObjHandle h{index, nullptr, 0};
  return OmBinObjInactive(nullptr, &h);
}

int OmObjInactiveIdx_Bin(JsObjBin* bin, int index) {
  if (!bin) {
    OmStoreErr(kOmErrNoBin, "OmObjInactiveIdx_Bin");
    return 0;
  }
  JsObjHandle h{index, nullptr, 0};
  return OmBinObjInactive(bin, &h);
}

int OmObjInactiveOrBackup(JsObjHandle* h) {
  if (Upd(nullptr, h, false) != 0) return 0;
  return ((h->obj->flags & 0x10) || (h->obj->backupFlags & kOmBackupCopy)) ? 1 : 0;
}

int OmObjIsDisplay(JsObjHandle* h) {
  if (Upd(nullptr, h, false) != 0) return 0;
  return IsDisplayClass(h->obj->classId) ? 1 : 0;
}

int OmObjIsDisplayIdx(int index) {
  JsObjHandle h{index, nullptr, 0};
  return OmObjIsDisplay(&h);
}

int OmBinObjGet(JsObjBin* bin, JsObjHandle* h) { return Upd(bin, h, true); }

int OmBinObjGet(JsObjBin* bin, int index, JsObjHandle* out) {
  if (!out) return OmStoreErr(kOmErrBadArg, "OmBinObjGet");
  *out = JsObjHandle{index, nullptr, 0};
  if (Upd(bin, out, true) != 0) {
    *out = JsObjHandle{-1, nullptr, 0};
    return 1;
  }
  return 0;
}

int OmBinObjLock(JsObjBin* bin, JsObjHandle* h, int* saved) {
  if (Upd(bin, h, true) != 0) return 1;
  if (saved) *saved = h->obj->lockCount;
  ++h->obj->lockCount;
  return 0;
}

int OmBinObjUnLock(JsObjBin* bin, JsObjHandle* h, int* saved) {
  if (Upd(bin, h, true) != 0) return 1;
  if (saved)
    h->obj->lockCount = *saved;
  else if (h->obj->lockCount > 0)
    --h->obj->lockCount;
  return 0;
}

int OmObjLockErr(JsObjHandle* h) { return OmBinObjLock(nullptr, h, nullptr); }

int OmMemSwapIn(JsObjHandle* h) { return Upd(nullptr, h, true); }

int OmNetSwapOut(JsObjHandle* h, int) {
  // Records stay in memory; swapping out only checks the object and counts.
  if (Upd(nullptr, h, true) != 0) return 1;
  if (h->obj->bin && h->obj->bin->store) ++h->obj->bin->store->swapOutCount;
  return 0;
}

int OmObjProcIdx(JsObjHandle* h) {
  if (Upd(nullptr, h, false) != 0) return 0;
  return h->obj->procIdx;
}

int OmNetSetProcIdx(int index, int value) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = static_cast<uintptr_t>(static_cast<intptr_t>(value));
  m.arg2 = reinterpret_cast<uintptr_t>(&OmSetProcIdx);
  return OmNetMsgIdx(index, &m);
}
