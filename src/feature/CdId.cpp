// The ids of an object: the first word of its inherited id sub-object
// (class 73) of one kind.
#include "feature/CdId.h"

#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"

int CdIdGet(int index, int kind, int* value) {
  if (!value) return DbErrLog(kDbErrNullArg, "CdIdGet");
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  JsObjHandle owner{index, nullptr, 0};
  JsObjHandle sub{-1, nullptr, 0};
  if (OmBinObjGetInhSub(bin, &owner, kCdClsIdSub, kind, &sub) != 0) return 1;
  if (sub.idx < 1) return kCdIdNone;
  if (OmUpdHandleErr(&sub) != 0) return 1;
  if (!sub.obj->record || sub.obj->size < static_cast<int>(sizeof(int))) return 1;
  *value = *static_cast<const int*>(sub.obj->record);
  return 0;
}
