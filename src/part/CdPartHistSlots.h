#pragma once
// The services of other subsystems that the part's history, component and
// explicit-data operations call before they are built (the feature tests
// are direct calls into feature/CdFtr.h): one call table,
// filled by their owners when they arrive (tests fill it with doubles). The
// callers log the missing service (Db 9012) and answer 1 while a slot is
// unset. The backup kind of a part entity is CdPentIsBackupIdx (part/CdPent.h).
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdPartHistCalls {
  // Sketches: deletes a sketch's two tag groups.
  int (*sketchTagDel)(JsObjHandle* sketch, int tags1, int tags2);
  // Assemblies: non-zero when the component is suppressed.
  int (*compIsSuppressed)(JsObjHandle* comp);
};
TARVO_DB_API extern JsCdPartHistCalls JgCdPartHistCalls;
