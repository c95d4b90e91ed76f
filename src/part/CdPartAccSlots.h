#pragma once
// The service of this subsystem's later share that the part's accessors
// call before it exists: one call table, filled by its owner when it
// arrives (tests fill it with doubles). A caller logs the
// missing service (Db 9012) and answers 1 while a slot is unset.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdPartAtEntry;

struct JsCdPartAccCalls {
  // Part and brep objects: appends the part's attribute items of a kind to
  // the array (*count entries, grown with JkMemResize).
  int (*partAtAppend)(JsObjHandle* part, int kind, int* count, JsCdPartAtEntry** items);
};
TARVO_DB_API extern JsCdPartAccCalls JgCdPartAccCalls;
