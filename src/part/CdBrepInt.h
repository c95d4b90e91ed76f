#pragma once
// Internal to the folder: the pieces every brep file uses (the checked
// record of a brep, marking it changed, bounded walks over its groups and
// shell chains, the escape poll of long walks).
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "part/CdBrep.h"

namespace Halvern::Tarvo::Db::Brep {

inline JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

// The record of a live brep object at h in the active bin, h refreshed;
// null for another class or a short record. Quiet: the class check is
// made with OmBinObjCheck; BrepErr logs the class error.
inline JsCdBrep* BrepQuiet(JsObjHandle* h) {
  if (!h || !ActiveBin() || OmBinObjCheck(ActiveBin(), h, kCdBrepClass) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < static_cast<int>(sizeof(JsCdBrep))) return nullptr;
  return static_cast<JsCdBrep*>(h->obj->record);
}
inline JsCdBrep* BrepErr(JsObjHandle* h) {
  if (!h || !ActiveBin() || OmBinObjClassErr(ActiveBin(), h, kCdBrepClass) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < static_cast<int>(sizeof(JsCdBrep))) return nullptr;
  return static_cast<JsCdBrep*>(h->obj->record);
}

// Marks the brep changed and gives its record again (the mark may move it);
// null when the mark fails.
inline JsCdBrep* BrepTouch(JsObjHandle* h) {
  if (OmDocObjTouch(JgOm, ActiveBin(), h) != 0 || OmUpdHandle(h) != 0) return nullptr;
  return static_cast<JsCdBrep*>(h->obj->record);
}

// The members of a group (the group's first member; below 1 none) in ring
// order: count and a JkMemAlloc array the caller frees (null when empty).
// The manager's walk stops a damaged ring.
int GroupList(int group, int* count, int** members);

// The number of members of a group (0 for none, or when it cannot be counted).
int GroupCount(int group);

// One poll of the escape check of long walks: 1 when the walk must stop.
int EscPoll();

// The shell after shell in its shape's chain (variable 347); -1 at the end
// or when it cannot be read.
int NextShell(int shell);

// The bound of a walk along a shell chain: the brep's shell count, so that a
// chain that cycles elsewhere ends.
int ChainBound(const JsCdBrep* r);

}  // namespace Halvern::Tarvo::Db::Brep

namespace Halvern::Tarvo::Db::Brep {
// The class's method-5 handler: to the edge group only, or to all six groups.
void SetNetHandler(bool edgesOnly);
}  // namespace Halvern::Tarvo::Db::Brep
