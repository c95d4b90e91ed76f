#pragma once
// The class filter of the feature list.
#include <cstdint>

#include "DbApi.h"

// The class the feature list shows (65535: every class).
extern TARVO_DB_API uint16_t JgFtrClass;

// Sets JgFtrClass to cls when it is 0, 70, 72, 102, 121 or 192, else 65535.
TARVO_DB_API void CdFtrListClass(uint16_t cls);
