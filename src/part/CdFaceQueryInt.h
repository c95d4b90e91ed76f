#pragma once
// What the face's operation files share: the checked face record (class
// error reported or not), a copy of it by index, and the sphere of its box.
// Internal to the folder.
#include "om/OmTypes.h"
#include "part/CdFace.h"

namespace Halvern::Tarvo::Db::FaceQ {

// The record of the live face at h in the active bin (h refreshed); null for
// another class or a short record. FaceErr reports the class error,
// FaceQuiet does not.
const JsCdFace* FaceErr(JsObjHandle* h);
const JsCdFace* FaceQuiet(JsObjHandle* h);
// A copy of the record of face index; false when it is none.
bool FaceCopy(int index, JsCdFace* out, bool report);
// sphere := the display library's sphere of box.
void SphereOfBox(JsCdFace* r);
// Method 20 of the face (CdFaceTt.cpp).
int FaceTtAdd(JsObjHandle* h, JsObjMsg* msg);

}  // namespace Halvern::Tarvo::Db::FaceQ
