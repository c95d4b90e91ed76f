// The shared topology table made again from an object's body.
#include "part/CdTtRegen.h"

#include <cstring>

#include "access/CdObjLink.h"
#include "common/DbMsg.h"
#include "common/DbTtShared.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "om/OmGlobals.h"
#include "part/CdTtClear.h"
#include "part/CdTtFromBrep.h"
#include "table/TopTabLife.h"

int JgCdTtRegenOff = 0;

int CdTtRegen(JsObjHandle* object, int) {
  if (!object) return DbErrLog(kDbErrNullArg, "CdTtRegen");
  if (JgCdTtRegenOff) return 0;
  JsApplTopTable* held = nullptr;
  try {
    if (!JgOm || !JgOm->activeBin) return DbErrLog(kDbErrNullArg, "CdTtRegen: no active document");
    const char* binName = JgOm->activeBin->name;
    JsObjHandle body{-1, nullptr, 0};
    if (CdObjGetBrep(object, &body) != 0) return 1;
    if (JgTt && JgTtIdx == body.idx && std::strcmp(JgTtBin, binName) == 0) return 0;
    if (JkMemAlloc(sizeof(JsApplTopTable), &held) != 0) return 1;
    *held = JsApplTopTable{};
    if (CdTtFromBrep(&body, 0, 0, held, nullptr) != 0 || CdTtClear() != 0) {
      JkTopTabDel(held);
      JkMemFree(&held);
      return 1;
    }
    JgTt = held;
    JgTtIdx = body.idx;
    JkStrCpy(JgTtBin, binName, sizeof(JgTtBin));
    return 0;
  } catch (...) {
    if (held) {
      JkTopTabDel(held);
      JkMemFree(&held);
    }
    return DbErrCaught("CdTtRegen");
  }
}
