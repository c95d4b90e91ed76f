#pragma once
// The operations of other subsystems that the part's services and
// traversals call before they exist: one call table, filled by their
// owners when they arrive (tests fill it with doubles). The callers log the missing service (Db 9012) and answer 1
// while a slot is unset.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// Kinds of the PMI manager's member lists a part walks.
constexpr int kCdPmiKindViews = 2;      // its views
constexpr int kCdPmiKindEntities = 63;  // its entities

struct JsCdPartSvcCalls {
  // Assemblies: a component re-evaluates its equation flags.
  int (*compSuppUpd)(JsObjHandle* comp);
};
TARVO_DB_API extern JsCdPartSvcCalls JgCdPartSvcCalls;
