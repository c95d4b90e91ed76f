#pragma once
// The small helpers the alignment files share: the active bin, the class
// check, the record, the change mark, the error-log scope and the walk to
// an input's pick path. Internal to the library.
#include "assembly/CdAlign.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "input/JkInpEnt.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace Halvern::Tarvo::Db::Align {

inline JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
// The bin the object lives in (the active bin when the handle names none).
inline JsObjBin* BinOf(JsObjHandle* h) { return h && h->obj && h->obj->bin ? h->obj->bin : Bin(); }
inline JsCdAlign* Rec(JsObjHandle* h) { return static_cast<JsCdAlign*>(h->obj->record); }
// 0 when h is a live alignment with a whole record, in the bin its handle
// names (a handler's) or else the active bin, the handle refreshed; else 1,
// logged.
inline int Check(JsObjHandle* h, const char* op) {
  if (!h) return DbErrLog(kDbErrNullArg, op);
  JsObjBin* bin = BinOf(h);
  if (!bin || OmBinObjClassErr(bin, h, kCdAlignClass) != 0) return DbErrLog(kDbErrBadArg, op);
  if (OmUpdHandle_Bin(bin, h) != 0 || !h->obj->record || h->obj->size < kCdAlignSize) return DbErrLog(kDbErrBadArg, op);
  return 0;
}
// Marks the object changed and refreshes the handle: 0, or 1 when refused.
inline int Touch(JsObjHandle* h) {
  if (OmDocObjTouch(JgOm, BinOf(h), h) != 0) return 1;
  return OmUpdHandle_Bin(BinOf(h), h) != 0 ? 1 : 0;
}

// Keeps the error log off for the life of a scope.
class ErrOff {
 public:
  ErrOff() { JkErrDisable(); }
  ~ErrOff() { JkErrEnable(); }
  ErrOff(const ErrOff&) = delete;
  ErrOff& operator=(const ErrOff&) = delete;
};

// The pick path of the n-th input of class cls of the input list, walked
// from the list's start into path: 0, or 1 when a step of the walk fails
// (path then as far as it got).
inline int NthInpPath(int list, int cls, int n, JsPickPath* path) {
  int first = -1;
  int next = -1;
  int restart = 1;
  for (int k = 0; k < n; ++k)
    if (JkInpPathUtil(&first, &next, list, cls, &restart, path, nullptr) != 0) return 1;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::Align
