// The component record behind a handle, the bin it lives in and the mark
// that keeps the run-time fields out of undo copies, for the folder's
// operations and handlers.
#include "assembly/CdCompRec.h"

#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

JsCdComp* CdCompRecOf(JsObjBin* bin, JsObjHandle* h, bool quiet) {
  if (!h) return nullptr;
  if (!bin) bin = JgOm ? JgOm->activeBin : nullptr;
  const int st = quiet ? OmBinObjCheck(bin, h, kCdCompClass) : OmBinObjClassErr(bin, h, kCdCompClass);
  if (st != 0 || !h->obj || !h->obj->record || h->obj->size < kCdCompSizeRev5) return nullptr;
  return static_cast<JsCdComp*>(h->obj->record);
}

JsObjBin* CdCompBinOf(const JsObjHandle* h) {
  if (h && h->obj && h->obj->bin) return h->obj->bin;
  return JgOm ? JgOm->activeBin : nullptr;
}

int CdCompTouch(JsObjHandle* h) {
  JsObjBin* bin = CdCompBinOf(h);
  if (CdDocCompTouch(JgOm, bin, h) != 0) return 1;
  return OmUpdHandle_Bin(bin, h) != 0 ? 1 : 0;
}
