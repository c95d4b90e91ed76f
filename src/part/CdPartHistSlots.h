#pragma once
// The service of another subsystem that the part's history operations call
// before it is built (the feature tests and the components' suppression
// are direct calls): one call table,
// filled by their owners when they arrive (tests fill it with doubles). The
// callers log the missing service (Db 9012) and answer 1 while a slot is
// unset. The backup kind of a part entity is CdPentIsBackupIdx (part/CdPent.h).
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdPartHistCalls {
  // Sketches: deletes a sketch's two tag groups.
  int (*sketchTagDel)(JsObjHandle* sketch, int tags1, int tags2);
};
TARVO_DB_API extern JsCdPartHistCalls JgCdPartHistCalls;
