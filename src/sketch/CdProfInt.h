#pragma once
// Internal to the folder: the pieces the 2D sketch's traversal, gathering,
// naming and editing files share (the active bin, reading a sketch's record
// after its class check).
#include "sketch/CdProf.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

namespace Halvern::Tarvo::Db::ProfInt {

inline JsObjBin* ProfBin() { return JgOm ? JgOm->activeBin : nullptr; }

// The sketch's record in place after the class check (a wrong class is
// reported by the object manager): null then.
inline JsCdProf* ProfRec(JsObjHandle* sketch) {
  if (!sketch || OmBinObjClassErr(ProfBin(), sketch, kCdProfClass) != 0) return nullptr;
  if (!sketch->obj->record || sketch->obj->size < static_cast<int>(sizeof(JsCdProf))) return nullptr;
  return static_cast<JsCdProf*>(sketch->obj->record);
}

// A copy of the sketch's record; 1 on a wrong class or a short record.
inline int ProfRead(JsObjHandle* sketch, JsCdProf* out) {
  const JsCdProf* r = ProfRec(sketch);
  if (!r) return 1;
  *out = *r;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::ProfInt
