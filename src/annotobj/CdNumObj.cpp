// The number object's remap after a copy or merge, with its label, and its
// value message.
#include "annotobj/CdNumObj.h"

#include <cstdint>

#include "annot/CdNum.h"
#include "common/DbMsg.h"
#include "core/JkScope.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"

namespace {

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || h->obj->size < static_cast<int>(sizeof(JsCdNum)))
    return DbErrLog(kDbErrBadArg, "CdNum method 2");
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  if (OmDocObjTouch(JgOm, bin, h) != 0 || OmUpdHandle(h) != 0) return 1;
  auto* r = static_cast<JsCdNum*>(h->obj->record);
  for (int32_t* f : {&r->ref, &r->text, &r->point, &r->inData}) OmIdxMap(f);
  if (r->dim >= 1) {
    OmIdxMap(&r->dim);
  } else if (r->dim < -1) {
    int32_t k = -r->dim;
    OmIdxMap(&k);
    r->dim = k > 1 ? -k : k;
  }
  JkValueSet<int> uidCheck(&JgUidChkList, 1);
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Method 41: after the application's refresh, the value, the sub-class as
// the kind and, when set, the unit in word 7.
int Num(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = msg ? reinterpret_cast<JsObjNumRec*>(msg->arg2) : nullptr;
  if (!h || !out) return DbErrLog(kDbErrNullArg, "CdNum method 41");
  int sub = 0;
  double value = 0.0;
  if (CdNumInq(h, &sub, &value) != 0) return 1;
  out->value = value;
  out->kind = sub;
  if (const int unit = CdNumGetUnit(h->idx); unit >= 0) out->pad = unit;
  return 0;
}

}  // namespace

void CdNumObjClassSetup() {
  CdNumClassSetup();
  OmMethodSet(kCdNumClass, kOmMethodRemap, Remap);
  OmMethodSet(kCdNumClass, kOmMethodNum, Num);
}
