#pragma once
// The services of other subsystems that the part's history, component and
// explicit-data operations call before they are built: one call table,
// filled by their owners when they arrive (tests fill it with doubles). The
// callers log the missing service (Db 9012) and answer 1 while a slot is
// unset. The backup kind of a part entity is CdPentIsBackupIdx (part/CdPent.h).
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdPartHistCalls {
  // Features: non-zero when the history object is a frozen bar.
  int (*pentIsFrozenBar)(int index);
  // Features: non-zero when the part entity holds start data.
  int (*pentIsStartData)(int index);
  // Features: non-zero for a dummy feature.
  int (*isDummyFtr)(JsObjHandle* ftr);
  // Features: non-zero for a hole feature.
  int (*ftrIsHole)(JsObjHandle* ftr);
  // Picking: clears the pick data.
  int (*pickDataClear)();
  // Sketches: deletes a sketch's two tag groups.
  int (*sketchTagDel)(JsObjHandle* sketch, int tags1, int tags2);
  // Assemblies: non-zero when the component is suppressed.
  int (*compIsSuppressed)(JsObjHandle* comp);
};
TARVO_DB_API extern JsCdPartHistCalls JgCdPartHistCalls;
