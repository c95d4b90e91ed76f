#pragma once
// Internal to the folder: what the files of the data-level update share (the
// step's traversal request, the calls through its call table and the steps
// that live in the topic files).
#include "common/DbMsg.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmTypes.h"
#include "part/CdPartUpd.h"
#include "part/CdPartUpdSlots.h"

namespace Halvern::Tarvo::Db::PartUpd {

// A part traversal of CdPartTrav.h.
using Trav = int (*)(JsObjHandle* part, JsObjMsg* msg);

// The request every step hands to its traversal: method 11, depth 250, end
// -1, the callback and its data in arg1.
inline JsObjMsg Request(JfOmTravCb cb, void* data = nullptr) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(data);
  m.arg2 = reinterpret_cast<uintptr_t>(cb);
  return m;
}

// The traversal with the callback of a slot: 1 (logged by name) while the
// slot is unset, else the traversal's answer.
inline int TravSlot(Trav trav, JsObjHandle* part, JfOmTravCb cb, const char* name) {
  if (!cb) return DbErrLog(kDbErrNoService, name);
  JsObjMsg m = Request(cb);
  return trav(part, &m);
}

// Step 16: feature uids handed to the alignments (CdPartUpdFtr.cpp).
int UpdAlignFtr(JsObjHandle* part);
// Step 19: backup parents, then the not-geometry flags (CdPartUpdFtr.cpp).
int UpdBackupPar(JsObjHandle* part);
// Step 23: annotations, frozen bar, configurations, PMI manager
// (CdPartUpdCfg.cpp).
int UpdAnnoCfgPmi(JsObjHandle* part);
// Step 25: components into the second component group (CdPartUpdCfg.cpp).
int UpdAssy2(JsObjHandle* part);
// Step 27: explicit components and stale links (CdPartUpdClean.cpp).
int UpdStaleLinks(JsObjHandle* part);
// Step 28: explicit-brep and attribute clean-up (CdPartUpdClean.cpp).
int UpdCleanup(JsObjHandle* part);

}  // namespace Halvern::Tarvo::Db::PartUpd
