#pragma once
// The services of other subsystems (and of this one's later share) the
// part's accessors call before they exist: one call table, filled by their
// owners when they arrive (tests fill it with doubles). A caller logs the
// missing service (Db 9012) and answers 1 while a slot is unset.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

struct JsCdPartAtEntry;

struct JsCdPartAccCalls {
  // Assemblies: activates the lights of an animation target.
  int (*animLiteAct)(JsObjHandle* anim);
  // Part and brep objects: appends the part's attribute items of a kind to
  // the array (*count entries, grown with JkMemResize).
  int (*partAtAppend)(JsObjHandle* part, int kind, int* count, JsCdPartAtEntry** items);
};
TARVO_DB_API extern JsCdPartAccCalls JgCdPartAccCalls;
