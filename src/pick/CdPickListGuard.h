#pragma once
// The guard of a core list that a search keeps on every way out: the list,
// a clean-up run on each element before release, and whether the list is
// kept (emptied) or deleted.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"

// Clean-up of one element in place.
using JfPickListClean = void (*)(void* elem);

// A list guard; list and clean may be null.
struct JsPickListGuard {
  JsListObj* list;        // the list held
  JfPickListClean clean;  // run on every element before release, or null
  int32_t keep;           // 1: the list is emptied and kept; 0: deleted
};

// Releases a guard over 16-byte elements: the clean-up on every element,
// then the list emptied when kept, else deleted (guard->list null). 0, or
// 1 (logged) for a null guard or a list of another element size (the list
// is left untouched then).
TARVO_DB_API int CdPickListFree(JsPickListGuard* guard);
// The same for 24-byte elements.
TARVO_DB_API int CdPickListFree2(JsPickListGuard* guard);
