#pragma once
// The small helpers the alignment files share: the active bin, the class
// check, the record and the change mark. Internal to the library.
#include "assembly/CdAlign.h"
#include "common/DbMsg.h"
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
  if (OmUpdHandle_Bin(bin, h) != 0 || !h->obj->record || h->obj->size < kCdAlignSize)
    return DbErrLog(kDbErrBadArg, op);
  return 0;
}
// Marks the object changed and refreshes the handle: 0, or 1 when refused.
inline int Touch(JsObjHandle* h) {
  if (OmDocObjTouch(JgOm, BinOf(h), h) != 0) return 1;
  return OmUpdHandle_Bin(BinOf(h), h) != 0 ? 1 : 0;
}

}  // namespace Halvern::Tarvo::Db::Align
