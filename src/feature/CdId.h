#pragma once
// The ids an object carries in its inherited id sub-objects (class 73), one
// per id kind: a drawing entity's region (kind 2) and model entity (kind 3).
#include "DbApi.h"

constexpr int kCdIdKindRegion = 2;  // the region index of a drawing entity
constexpr int kCdIdKindModel = 3;   // the model entity a drawing entity shows
constexpr int kCdIdNone = -1;       // CdIdGet: the object has no id of that kind

// The first word of the object's id sub-object of the kind, in the active
// bin: 0; kCdIdNone without one (the value untouched); 1 when it cannot be
// opened or the arguments are bad.
TARVO_DB_API int CdIdGet(int index, int kind, int* value);
