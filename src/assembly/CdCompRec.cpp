// The component record behind a handle, the bin it lives in and the mark
// that keeps the run-time fields out of undo copies, for the folder's
// operations and handlers.
#include "assembly/CdCompRec.h"

#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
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

int CdCompEnsureMat(JsObjHandle* h, int32_t JsCdComp::*field, const char* who) {
  JsObjBin* bin = CdCompBinOf(h);
  const JsCdComp* c = CdCompRecOf(bin, h);
  if (!c) return 1;
  if (c->*field >= 1) return 0;
  if (!JgDbObjCalls.matCreate) return DbErrLog(kDbErrNoService, who);
  int made = -1;
  if (JgDbObjCalls.matCreate(&JgIdentMat3, -1, &made) != 0 || made < 1) return 1;
  if (OmUpdHandle_Bin(bin, h) != 0 || CdCompTouch(h) != 0) {
    OmDocNetDelIdx(JgOm, bin, made, 0);
    return 1;
  }
  static_cast<JsCdComp*>(h->obj->record)->*field = made;
  return 0;
}
