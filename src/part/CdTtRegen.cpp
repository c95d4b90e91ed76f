// The shared topology table made again from an object's body.
#include "part/CdTtRegen.h"

#include <cstring>

#include "access/CdObjLink.h"
#include "common/DbMsg.h"
#include "common/DbTtShared.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "common/DbClasses.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "part/CdTtClear.h"
#include "part/CdTtFromBrep.h"
#include "table/TopTabLife.h"

// Both entry points go through MakeCurrent, which keeps one shared table keyed by body index and
// bin name and reads a body only when that key differs. CdTtRegen resolves an object to its body
// first and obeys the switch; CdTtCurrent takes a brep index, ignores the switch and counts a hold
// that the caller must give back through CdTtCurrentRelease.
int JgCdTtRegenOff = 0;

namespace {

// JgTt made the table of body in the active bin: kept when it holds it,
// else read anew and put in place of the former one.
int MakeCurrent(JsObjHandle* body) {
  if (!JgOm || !JgOm->activeBin) return DbErrLog(kDbErrNullArg, "CdTtRegen: no active document");
  const char* binName = JgOm->activeBin->name;
  if (JgTt && JgTtIdx == body->idx && std::strcmp(JgTtBin, binName) == 0) return 0;
  JsApplTopTable* held = nullptr;
  if (JkMemAlloc(sizeof(JsApplTopTable), &held) != 0) return 1;
  *held = JsApplTopTable{};
  try {
    // The new table is read before CdTtClear runs, so a failed read leaves the former table and
    // its key in place. When the clear is refused, the new table is discarded instead.
    if (CdTtFromBrep(body, 0, 0, held, nullptr) != 0 || CdTtClear() != 0) {
      JkTopTabDel(held);
      JkMemFree(&held);
      return 1;
    }
  } catch (...) {
    JkTopTabDel(held);
    JkMemFree(&held);
    throw;
  }
  JgTt = held;
  JgTtIdx = body->idx;
  JkStrCpy(JgTtBin, binName, sizeof(JgTtBin));
  return 0;
}

}  // namespace

int CdTtRegen(JsObjHandle* object, int) {
  if (!object) return DbErrLog(kDbErrNullArg, "CdTtRegen");
  if (JgCdTtRegenOff) return 0;
  try {
    if (!JgOm || !JgOm->activeBin) return DbErrLog(kDbErrNullArg, "CdTtRegen: no active document");
    JsObjHandle body{-1, nullptr, 0};
    if (CdObjGetBrep(object, &body) != 0) return 1;
    return MakeCurrent(&body);
  } catch (...) {
    return DbErrCaught("CdTtRegen");
  }
}

int CdTtCurrent(int brep, JsApplTopTable** tt) {
  if (!tt) return DbErrLog(kDbErrNullArg, "CdTtCurrent");
  *tt = nullptr;
  try {
    if (!JgOm || !JgOm->activeBin) return DbErrLog(kDbErrNullArg, "CdTtCurrent: no active document");
    JsObjHandle body{brep, nullptr, 0};
    if (OmBinObjClassErr(JgOm->activeBin, &body, kCdClsBrep) != 0) return 1;
    if (MakeCurrent(&body) != 0) return 1;
    *tt = JgTt;
    // Counted only once MakeCurrent has succeeded, so a failed call needs no release.
    ++JgCdTtHeld;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTtCurrent");
  }
}

void CdTtCurrentRelease(JsApplTopTable* tt) {
  // A pointer that is not the shared table leaves the count alone, and the count cannot drop below
  // zero here.
  if (tt && tt == JgTt && JgCdTtHeld > 0) --JgCdTtHeld;
}
