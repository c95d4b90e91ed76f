#pragma once
// Internal to the folder: what the 3D sketch's files share (the active bin,
// the record after its class check, the touch, walking a group).
#include "sketch/CdProf3.h"
#include "common/DbMsg.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

namespace Halvern::Tarvo::Db::Prof3Int {

using R = JsCdProf3;
constexpr int kSize = static_cast<int>(sizeof(R));

inline JsObjBin* Prof3Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The sketch's record in place after the class check (a wrong class is
// reported by the object manager): null then, and for a null handle or a
// short record.
inline R* Prof3Rec(JsObjHandle* sketch) {
  if (!sketch) {
    DbErrLog(kDbErrNullArg, "3D sketch");
    return nullptr;
  }
  if (OmBinObjClassErr(Prof3Bin(), sketch, kCdProf3Class) != 0) return nullptr;
  if (!sketch->obj || !sketch->obj->record || sketch->obj->size < kSize) return nullptr;
  return static_cast<R*>(sketch->obj->record);
}

// The record of a handle the object manager already checked.
inline R* Rec3(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

// The touch of the handlers and operations; the handle is brought up to
// date (the record may move). 0 or 1.
inline int Touch3(JsObjHandle* h) { return OmDocObjTouch(JgOm, Prof3Bin(), h) != 0 ? 1 : 0; }

// The class check (reported) and the touch of the writing handlers; 0 or 1.
inline int CheckTouch3(JsObjHandle* h) {
  if (OmBinObjClassErr(Prof3Bin(), h, kCdProf3Class) != 0) return 1;
  return Touch3(h);
}

// The message to every member of a group (nothing below 1); the first
// non-zero status.
inline int Grp3(int group, JsObjMsg* msg) { return group >= 1 ? OmDocGrpMsgIdx(JgOm, Prof3Bin(), group, msg) : 0; }
// The message to the object at index (nothing below 1).
inline int Obj3(int index, JsObjMsg* msg) { return index >= 1 ? OmDocObjMsgIdx(JgOm, Prof3Bin(), index, msg) : 0; }

}  // namespace Halvern::Tarvo::Db::Prof3Int
