// The merge of a brep's topology tables and the merge counter.
#include "part/CdTtMerge.h"

#include <cstring>

#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "common/DbTtShared.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "part/CdTtClear.h"

// A merge joins nothing here: it raises the counter for a valid brep and, when final, drops the
// shared table if that table was read from this brep.
int JgCdTtMergeCount = 0;

int CdTtMerge(JsObjHandle* brep, int, int, int, int, int, int final) {
  if (!brep) return DbErrLog(kDbErrNullArg, "CdTtMerge");
  try {
    if (!JgOm || !JgOm->activeBin || OmBinObjClassErr(JgOm->activeBin, brep, kCdClsBrep) != 0) return 1;
    ++JgCdTtMergeCount;
    // An index alone could match a brep of another bin, so the bin name must agree too.
    if (!final || !JgTt || JgTtIdx != brep->idx || std::strcmp(JgTtBin, JgOm->activeBin->name) != 0) return 0;
    return CdTtClear();
  } catch (...) {
    return DbErrCaught("CdTtMerge");
  }
}
