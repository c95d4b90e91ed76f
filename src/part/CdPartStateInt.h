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

// What NextLink answers for an object that cannot be refreshed.
constexpr int kNoObject = -2147483647 - 1;
// The next link (the group ring's grpNext) of the object at index in bin;
// kNoObject when it cannot be refreshed.
inline int NextLink(JsObjBin* bin, int index) {
  JsObjHandle h{index, nullptr, 0};
  if (index < 1 || !bin || OmUpdHandle_Bin(bin, &h) != 0 || !h.obj) return kNoObject;
  return h.obj->grpNext;
}

// How many members the chain from start (through next links) has before it
// ends: a link below 1, a link back to start, or a member that cannot be
// refreshed. A chain that runs into a ring missing its start is cut where
// the ring closes (Brent's cycle search), so every member counts once and
// the count never exceeds the objects of the bin.
int RingLength(JsObjBin* bin, int start);

// Calls visit(index) for each member of the chain from start, each once
// (RingLength), until it answers non-zero: that answer, else 0.
template <class Visit>
int RingWalk(JsObjBin* bin, int start, Visit&& visit) {
  const int n = RingLength(bin, start);
  int cur = start;
  for (int k = 0; k < n && cur >= 1; ++k) {
    const int next = NextLink(bin, cur);
    if (int st = visit(cur)) return st;
    if (next < 1 || next == start) break;
    cur = next;
  }
  return 0;
}

// The fields a state holds for its configuration (the box apart).
inline constexpr int32_t JsCdPart::*kStateFields[] = {
    &JsCdPart::idxBrep,  &JsCdPart::idxHistObjs,  &JsCdPart::idxHistDims,  &JsCdPart::idxHistFtrs,
    &JsCdPart::idxAssy2, &JsCdPart::idxAssyOwnAt, &JsCdPart::idxHoles,     &JsCdPart::idxExplicitBrep,
    &JsCdPart::idx2336,  &JsCdPart::idxVisu,      &JsCdPart::idxKernelPmi, &JsCdPart::idxCalcAttr,
};

// The answer of a call through an unset slot: logged, 1.
inline int NoService(const char* name) { return DbErrLog(kDbErrNoService, name); }

}  // namespace Halvern::Tarvo::Db::PartState
