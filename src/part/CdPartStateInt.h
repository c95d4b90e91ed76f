#pragma once
// Internal to the folder: the pieces the part's state, configuration,
// service and traversal files share (the checked part record, a part and
// its current state loaded together, the group walk, the missing-service
// answer).
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "part/CdPart.h"

namespace Halvern::Tarvo::Db::PartState {

inline JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

// The record of a live part at h in bin (refreshed); null for another
// class or a short record. Err logs the class error, Quiet does not.
inline JsCdPart* RecQuiet(JsObjBin* bin, JsObjHandle* h) {
  if (!h || !bin || OmBinObjCheck(bin, h, kCdClsPart) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < kCdPartSize) return nullptr;
  return static_cast<JsCdPart*>(h->obj->record);
}
inline JsCdPart* RecErr(JsObjBin* bin, JsObjHandle* h) {
  if (!h || !bin || OmBinObjClassErr(bin, h, kCdClsPart) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < kCdPartSize) return nullptr;
  return static_cast<JsCdPart*>(h->obj->record);
}
inline JsCdPart* RecIdx(int index) {
  JsObjHandle h{index, nullptr, 0};
  return index >= 1 ? RecQuiet(ActiveBin(), &h) : nullptr;
}

// A part and its current state, loaded in the active bin.
struct Loaded {
  JsObjHandle part{-1, nullptr, 0};   // the part (the owner when a state was given)
  JsCdPart* p = nullptr;              // its record
  JsObjHandle state{-1, nullptr, 0};  // the current state (the part itself when it shows none)
  JsCdPart* s = nullptr;              // its record
};
// Loads both for h; 1 (class error logged unless quiet) when h is no part
// or either cannot be loaded.
int Load(JsObjHandle* h, Loaded* out, bool quiet);

// Marks the part or state at h changed (CdDocPartTouch) and gives its
// record again; null when that fails.
JsCdPart* Touch(JsObjHandle* h);

// The message to each member of a group (below 1: nothing, 0).
inline int Group(int group, JsObjMsg* msg) { return OmDocGrpMsgIdx(JgOm, ActiveBin(), group, msg); }

// The answer of a call through an unset slot: logged, 1.
inline int NoService(const char* name) { return DbErrLog(kDbErrNoService, name); }

}  // namespace Halvern::Tarvo::Db::PartState
